#pragma once

#include "mall/ZQSharePanel.h"
#include "order/ZQPaymentMark.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "shell/ZQWebPageVC.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZQPayDoneVC;

// The in-app web page: one address under a title, an optional share
// button, and "tq" links (tq:order or tq://order) that open the app's own
// screens. After every load the page hears the member's session token
// (getInfoDetail; only a page of the maker's web hosts gets it, every other
// page what a logged-out member gets) and that it runs in the app (isApp).
//
// Openers set the fields before pushing it (or presenting it from a push,
// shareBaidu, whose arrow then closes the presentation). An address that
// is not http or https is not loaded.
//
// A bank payment's page stays on the bank page hosts that the settings
// name: a link or redirect elsewhere loads nothing and opens the payment
// result's failure form with kUntrustedBankPage; "pay-success" counts only
// from a page that came from those hosts. Its success, or the page left
// before it, ends the payment for the order screens (ZQPaymentResultWatch).
// Until then the page holds the payment's mark (holdPayment), so that no
// other payment starts while it is in the window, shown or covered.
class ZQWebViewCtrl : public ZQWebPageVC {
public:
    static constexpr const char* kUntrustedBankPage = "银行支付页面地址有误，请重新支付";

    ZQWebViewCtrl();
    [[nodiscard]] std::string className() const override { return "ZQWebViewCtrl"; }

    // The page an advertisement's tap opens: its address, shareable, titled
    // by the page, hiding the tab bar; none for an address that is not a
    // web address (an advertisement into the app opens nothing).
    [[nodiscard]] static std::shared_ptr<ZQWebViewCtrl> advertisementPage(const std::string& address);

    // The address loaded when the view loads, also the link that is shared.
    [[nodiscard]] const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    // The title until a page's title replaces it.
    [[nodiscard]] const std::string& headline() const { return headline_; }
    void setHeadline(std::string headline) { headline_ = std::move(headline); }
    // NO puts the share button "分享" into the navigation bar.
    [[nodiscard]] bool shareHide() const { return shareHide_; }
    void setShareHide(bool hide) { shareHide_ = hide; }
    // YES takes the page's title after each load.
    [[nodiscard]] bool shareBool() const { return shareBool_; }
    void setShareBool(bool share) { shareBool_ = share; }
    // Handed to the payment result by "pay-success".
    [[nodiscard]] const std::string& orderID() const { return orderID_; }
    void setOrderID(std::string id) { orderID_ = std::move(id); }
    [[nodiscard]] const std::string& UnitePayID() const { return unitePayID_; }
    void setUnitePayID(std::string id) { unitePayID_ = std::move(id); }
    [[nodiscard]] bool isOrderPay() const { return isOrderPay_; }
    void setIsOrderPay(bool orderPay) { isOrderPay_ = orderPay; }
    [[nodiscard]] bool isStore() const { return isStore_; }
    void setIsStore(bool store) { isStore_ = store; }
    // The payment component opened the page for a bank payment: only then
    // does "pay-success" open the payment result.
    [[nodiscard]] bool bankPayment() const { return bankPayment_; }
    void setBankPayment(bool bank) { bankPayment_ = bank; }
    // The mark of the bank payment under way: held until the bank's page
    // says the payment is done or the page is left.
    void holdPayment(ZQPaymentMark::Held mark) { paymentUnderWay_ = std::move(mark); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A bank payment's page left before its success: the payment has ended.
    void viewDidDisappear(bool animated) override;
    // A tap outside the share panel closes it.
    void clearKeyboard() override;
    // The share button: opens the share panel.
    void rightNavAction();

    [[nodiscard]] ZQSharePanel& sharePanel() { return sharePanel_; }
    [[nodiscard]] ui::ActivityIndicatorView* activityIndicatorView() const { return spinner_.lock().get(); }

    // The "tq" command a link names: its command and its parts after it;
    // nothing for any other link or one whose escapes cannot be decoded.
    struct Command {
        std::string name;
        std::vector<std::string> arguments;
    };
    [[nodiscard]] static std::optional<Command> commandOf(const std::string& url);

protected:
    bool shouldOpenLink(const web::UrlRequest& request, web::NavigationType type) override;
    void pageDidStartLoad() override;
    void pageDidLoad() override;

private:
    void addShareBtn();
    void run(const Command& command);
    // The bank payment's page would leave the bank: the failure form instead.
    void refuseBankPage();
    // The bank payment's result page, with the order's values.
    std::shared_ptr<ZQPayDoneVC> openBankResult(bool paid);
    void open(ui::ViewControllerPtr screen, bool hidesBottomBar);

    std::string url_;
    std::string headline_;
    bool shareHide_ = true;
    bool shareBool_ = false;
    std::string orderID_;
    std::string unitePayID_;
    bool isOrderPay_ = false;
    bool isStore_ = false;
    bool bankPayment_ = false;
    // The bank's page has said the payment is done.
    bool bankSaidPaid_ = false;
    ZQPaymentMark::Held paymentUnderWay_;
    ZQSharePanel sharePanel_{*this};
    std::weak_ptr<ui::ActivityIndicatorView> spinner_;
};
