#pragma once

#include "api/endpoints/ZQAddGuessStarGiftHttp.h"
#include "mall/ZQSharePanel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Value.h"
#include "shell/ZQWebPageVC.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The activity web page (a promotion, a lottery, a prize draw) with its
// script bridge. The page may call, as globals of its script:
//
//   loginArea()           the login screen for a guest; a member's page
//                         gets the token as the call's answer
//   shareFunc(json)       the share data ("title", "imgurl", "content",
//                         "url", "ActivityID"), then the share panel
//   insruanceDetail(id)   the activity quick quote, for the insurer if given
//   showShopGood(id)      the mall product in the opener's city station
//   orderPay()            the member's orders
//   callPhone()           the customer-service call, asked first
//   closeWin()            closes the page
//   isApp()               answers "1"
//   isToken()             the session token, or "undefined"
//   getOrderID()          the order the opener named, or "undefined"
//
// The token and the order id go only to pages of the maker's web hosts or
// of the activity host; any other page reads "undefined". After each load
// the page hears isActivity('<hasActivity>') ('(null)' when the opener set
// none) and the screen takes the page's title. Each button of the share
// panel first reports the share to the service ("加载中..."), then shares
// at once. While the screen is on screen, "activityVcReload" (posted a
// second after a login) reloads the page.
class ZQActiviesVC : public ZQWebPageVC {
public:
    // The share panel of this screen is this high.
    static constexpr double kSharePanelHeight = 140;
    // What the page reads in place of a token or an order id it may not have.
    static constexpr const char* kUndefined = "undefined";
    // The mall's city and station when none is stored: Hangzhou's.
    static constexpr const char* kDefaultStationID = "1";
    static constexpr const char* kDefaultCityName = "杭州";

    ZQActiviesVC();
    ~ZQActiviesVC() override;
    [[nodiscard]] std::string className() const override { return "ZQActiviesVC"; }

    // The activity page's address, loaded when the view loads; also
    // chooses the default share picture and link.
    [[nodiscard]] const std::string& webString() const { return webString_; }
    void setWebString(std::string address) { webString_ = std::move(address); }
    // Handed to the page's `isActivity` after each load.
    [[nodiscard]] const std::string& hasActivity() const { return hasActivity_; }
    void setHasActivity(std::string flag) { hasActivity_ = std::move(flag); }
    // The city station handed to the product that `showShopGood` opens
    // ("1" and "杭州" when the opener set none).
    [[nodiscard]] const std::string& cityStaionID() const { return cityStaionID_; }
    void setCityStaionID(std::string id) { cityStaionID_ = std::move(id); }
    [[nodiscard]] const std::string& cityName() const { return cityName_; }
    void setCityName(std::string name) { cityName_ = std::move(name); }
    // The paid order that the page reads through `getOrderID`.
    [[nodiscard]] const std::string& orderID() const { return orderID_; }
    void setOrderID(std::string id) { orderID_ = std::move(id); }

    // What the page's last `shareFunc` handed over, defaults filled in.
    [[nodiscard]] const std::string& shareTitle() const { return shareTitle_; }
    [[nodiscard]] const std::string& imageUrlString() const { return imageUrlString_; }
    [[nodiscard]] const std::string& shareContentString() const { return shareContentString_; }
    [[nodiscard]] const std::string& shareUrlString() const { return shareUrlString_; }
    [[nodiscard]] const std::string& activityID() const { return activityID_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A tap outside the share panel closes it.
    void clearKeyboard() override;
    // Reloads the page shown.
    void reloadWebview();

    [[nodiscard]] ZQSharePanel& sharePanel() { return sharePanel_; }

    // The address of a page of the activity host ("/active/...").
    [[nodiscard]] static std::string activityPage(const std::string& path);
    // The address the page loads for a `webString`: the text with only what
    // an address cannot hold escaped (escapes already written stay); empty
    // when that is no http or https address, and the page loads nothing.
    [[nodiscard]] static std::string pageAddress(const std::string& webString);
    // Whether the page may read the member's token and order id: an http or
    // https page of the maker's web hosts or of the activity host.
    [[nodiscard]] static bool isTrustedPage(const std::string& url);

protected:
    void pageDidLoad() override;

private:
    using Arguments = std::vector<core::Value>;

    void addBridge();
    core::Value loginArea(const Arguments& args);
    core::Value shareFunc(const Arguments& args);
    core::Value insruanceDetail(const Arguments& args);
    core::Value showShopGood(const Arguments& args);
    core::Value orderPay(const Arguments& args);
    core::Value callPhone(const Arguments& args);
    core::Value closeWin(const Arguments& args);
    core::Value isApp(const Arguments& args);
    core::Value isToken(const Arguments& args);
    core::Value getOrderID(const Arguments& args);

    // The value only when the page calling is a trusted one, else
    // "undefined"; "undefined" for an empty value too.
    [[nodiscard]] core::Value forThisPage(const std::string& value) const;
    // Pushes the screen over the page, unless something already covers it.
    void open(ui::ViewControllerPtr screen);
    // The share data of the page's JSON text, with the defaults.
    void takeShareData(const core::Value& json);
    void showShareView();
    // Reports the share to the service before it goes.
    void request();

    std::string webString_;
    std::string hasActivity_;
    std::string orderID_;
    std::string cityStaionID_;
    std::string cityName_;
    std::string shareTitle_;
    std::string imageUrlString_;
    std::string shareContentString_;
    std::string shareUrlString_;
    std::string activityID_;
    std::shared_ptr<ZQAddGuessStarGiftHttp> addGuessStarGiftHttp_;
    ZQSharePanel sharePanel_{*this, kSharePanelHeight};
    std::optional<core::NotificationCenter::Token> reloadObserver_;
};
