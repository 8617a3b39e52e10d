#pragma once

#include "api/endpoints/ProductListHttp.h"
#include "api/endpoints/StationListHttp.h"
#include "api/endpoints/ZQActivityCompatibleHttp.h"
#include "api/endpoints/ZQAdHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "quote/ZQAdCarousel.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <string>
#include <vector>

class KPMenuView;
class ZQDargImageView;

// "途沃商城", the root screen of the second tab: the mall's car services
// for the member's (or the guest's) city station, paged, under an
// advertisement carousel and a sort bar (rebate order, second order and
// the category menu). The city button on the left opens the city-station
// choice, "产品介绍" on the right shows the current category's
// introduction pictures, and while an activity runs a badge the user can
// drag about leads to it. A product opens its detail.
class ZQBuyServiceListVC : public ZQBaseTableViewController {
public:
    static constexpr const char* kTitle = "途沃商城";
    static constexpr int kDiscountTag = 101;
    static constexpr int kMiddleTag = 102;
    static constexpr int kCategoryTag = 103;
    static constexpr double kSortHeaderHeight = 48;
    static constexpr double kSpacerHeight = 5;
    static constexpr const char* kSpacerIdentifier = "cellIdentfier";

    ZQBuyServiceListVC();
    [[nodiscard]] std::string className() const override { return "ZQBuyServiceListVC"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The product list ("safe/product/list") for the page, with the
    // filters in force and the station.
    void loadPage(int page) override;
    // The rows; the list hides while it holds no product.
    void showRows() override;
    // Pull-down: page 1 again, the advertisements and the city button;
    // pull-up: the next page while products remain. Both pulls end at once
    // and the request's spinner shows.
    void refreshViewBeginRefreshing(ui::RefreshView& refreshView) override;

    void requestAds();
    // The stations, for the member's own station on the service.
    void obtainCityName();
    void requestCheckActivity();

    // The sort bar's buttons (tags 101 to 103).
    void categoryAction(ui::Control& sender);
    // The category menu under the category button.
    void menuShow();
    // The city button: the city-station choice.
    void stationAction();
    // "产品介绍": the current category's introduction pictures.
    void showBigActivityPics();
    // The activity badge: the activity page.
    void enterEvent();

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

    // The station of the list, the advertisements and the screens opened:
    // the member's when logged in, else the guest's, "1" when none.
    [[nodiscard]] static std::string stationID();

    // The filters in force.
    [[nodiscard]] const std::string& CategoryID() const { return CategoryID_; }
    [[nodiscard]] const std::string& RebatePercent() const { return RebatePercent_; }
    [[nodiscard]] const std::string& Comment() const { return Comment_; }
    // The categories of the last product-list answer that carried them.
    [[nodiscard]] const std::vector<std::shared_ptr<OakCategorie>>& categories() const { return categories_; }
    [[nodiscard]] const std::string& cityBtnText() const { return cityBtnText_; }
    [[nodiscard]] const std::string& hasActivity() const { return hasActivity_; }
    [[nodiscard]] const std::string& webUrlString() const { return webUrlString_; }
    // Where the category menu's arrow points.
    [[nodiscard]] ui::Point menuAnchor() const { return {menuWidth_, menuHeight_}; }
    [[nodiscard]] KPMenuView* menuView() const;

    [[nodiscard]] ui::View* adHeaderView() const { return adHeaderView_.get(); }
    [[nodiscard]] ui::ScrollView* adScrollView() const { return adScrollView_.lock().get(); }
    [[nodiscard]] ui::View* sortHeaderView() const { return sortHeaderView_.get(); }
    [[nodiscard]] ui::Button* discountBtn() const { return discountBtn_.lock().get(); }
    [[nodiscard]] ui::Button* middleBtn() const { return middleBtn_.lock().get(); }
    [[nodiscard]] ui::Button* tuvoBaoBtn() const { return tuvoBaoBtn_.lock().get(); }
    [[nodiscard]] const std::shared_ptr<ZQAdCarousel>& carousel() const { return carousel_; }
    [[nodiscard]] ZQDargImageView* badge() const { return badge_.lock().get(); }

protected:
    void pageTaken(ZQPaging& paging, const ZQResultModel& answer) override;

private:
    void bindLayout();
    void styleViews();
    // The city button (rebuilt each time): the station's name, "杭州" when none.
    void addNavgationStationChange();
    void addIntroButton();
    // The list is not the first screen of its navigation controller (a
    // web page's link pushed it).
    [[nodiscard]] bool isPushedOverAnother();
    // The city button on the left and "产品介绍" on the right; pushed over
    // another screen, both on the right and the back arrow on the left.
    void placeBarButtons();
    // Page 1 again with the filters in force.
    void reload();
    void showAds(const ZQAdData& answer);
    void openAd(int page);
    void showStations(const StationList& answer);
    // The city-station choice's hand-back: the list for the new station.
    void cityChosen(const std::string& name, const std::string& stationID);
    void showActivity(const ZQActivityCompatibleData& answer);
    // The category chosen in the menu: its name on the button, its products.
    void chooseCategory(const std::shared_ptr<OakCategorie>& category);
    // The product shown at a row (a spacer's is the product below it).
    [[nodiscard]] std::shared_ptr<OakProductInfo> productAt(int row);

    std::weak_ptr<ui::TableView> layoutTable_;
    ui::ViewPtr adHeaderView_;
    std::weak_ptr<ui::ScrollView> adScrollView_;
    ui::ViewPtr sortHeaderView_;
    std::weak_ptr<ui::View> sortView_;
    std::weak_ptr<ui::Button> discountBtn_;
    std::weak_ptr<ui::Button> middleBtn_;
    std::weak_ptr<ui::Button> tuvoBaoBtn_;

    // The advertisements laid out in the carousel, in page order.
    std::vector<std::shared_ptr<AdsData>> ads_;
    std::shared_ptr<StationListHttp> stationListHttp_;
    std::shared_ptr<ZQActivityCompatibleHttp> checkActivityHttp_;
    std::shared_ptr<ZQAdCarousel> carousel_;
    std::weak_ptr<ZQDargImageView> badge_;
    std::weak_ptr<KPMenuView> menuView_;

    std::string CategoryID_ = "0";
    std::string RebatePercent_ = "1";
    std::string Comment_ = "0";
    std::vector<std::shared_ptr<OakCategorie>> categories_;
    std::string hasActivity_;
    std::string webUrlString_;
    std::string cityBtnText_;
    std::weak_ptr<ui::Button> cityButton_;
    std::weak_ptr<ui::Button> introButton_;
    double menuWidth_ = 0;
    double menuHeight_ = 0;
};
