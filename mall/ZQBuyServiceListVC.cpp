/*
 * Lists the mall's products for one city station, paged, as a table in which every product row is
 * preceded by a thin spacer row. viewDidLoad binds the layout, builds the table and the carousel,
 * then sends four requests: the advertisements, page 1 of the products, the station list and the
 * activity check. The three filters CategoryID_, RebatePercent_ and Comment_ go with every page
 * request, and changing any of them reloads page 1. The station is read afresh from the stored
 * session at each request, so a station that the choice screen stores takes effect on the next
 * request.
 */
#include "mall/ZQBuyServiceListVC.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQBuyServiceCell.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQDargImageView.h"
#include "mall/ZQIntroPicturesView.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/ui/NavigationController.h"
#include "quote/ZQCityStationSelVC.h"
#include "shell/KPMenuView.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

#include <algorithm>

namespace {

const ui::Color kServiceListBackground = ui::Color::rgb(238, 238, 238);
const ui::Color kSpacerColor = ui::Color::rgb(214, 214, 214);
const ui::Color kBarTextColor = ui::Color::rgb(83, 83, 83);
using ZQPalette::kOrange;
// The category menu's arrow sits this far below the carousel's bottom edge
// in the window, less what the list has scrolled (counted up to kMenuScrollLimit).
constexpr double kMenuDrop = 102;
constexpr double kMenuScrollLimit = 200;

ZQUserInfoAD& session() { return ZQUserInfoAD::defaultUserInfoAD(); }

// Unset, null or blank: no station or name is stored.
bool isBlank(const core::Value& value) { return core::isEmptyValue(value) || value.text().empty(); }

// The station's id and name of the member when logged in, else of the guest.
const core::Value& storedStationID()
{
    return ZQUserInfoAD::isLogin() ? session().userCityID() : session().localCityID();
}

const core::Value& storedCityName()
{
    return ZQUserInfoAD::isLogin() ? session().userCityName() : session().localCityName();
}

} // namespace

// Binding in the constructor means every outlet is registered before viewDidLoad reads
// adScrollView_ or layoutTable_.
ZQBuyServiceListVC::ZQBuyServiceListVC() : ZQBaseTableViewController("ZQBuyServiceListVC") { bindLayout(); }

void ZQBuyServiceListVC::bindLayout()
{
    outlet("tableView", layoutTable_);
    // The two header views are held strongly, unlike the other outlets, and viewForHeaderInSection
    // hands back this same sortHeaderView_ on every call.
    registerOutlet("adHeaderView", [this](const ui::ViewPtr& view) {
        adHeaderView_ = view;
        return true;
    });
    registerOutlet("sortHeaderView", [this](const ui::ViewPtr& view) {
        sortHeaderView_ = view;
        return true;
    });
    outlet("adScrollView", adScrollView_);
    outlet("sortView", sortView_);
    outlet("discountBtn", discountBtn_);
    outlet("middleBtn", middleBtn_);
    outlet("tuvoBaoBtn", tuvoBaoBtn_);
    action("categoryAction", [this](ui::Control& sender) { categoryAction(sender); });
}

std::string ZQBuyServiceListVC::stationID()
{
    // A member who is logged in but has no stored station falls back to the default id, just as a
    // guest with none does; the guest's station is not consulted in that case.
    const core::Value& stored = storedStationID();
    return isBlank(stored) ? ZQActiviesVC::kDefaultStationID : stored.text();
}

void ZQBuyServiceListVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    setTitle(kTitle);
    stationListHttp_ = StationListHttp::create();
    checkActivityHttp_ = ZQActivityCompatibleHttp::create();
    carousel_ = ZQAdCarousel::create(adScrollView_.lock());
    carousel_->setTapped(whileAlive(&ZQBuyServiceListVC::openAd));
    // This must come before any tableView() call below, which all reach this layout table.
    setTableView(layoutTable_.lock());
    tableView()->setTableHeaderView(adHeaderView_);
    tableView()->registerCell(ZQBuyServiceCell::kIdentifier, [] { return std::make_shared<ZQBuyServiceCell>(); });
    // Spacer cells fill the even rows: the first row and each row just above a product.
    tableView()->registerCell(kSpacerIdentifier, [] {
        auto spacer = std::make_shared<ui::TableViewCell>(ui::TableViewCell::Style::Default, kSpacerIdentifier);
        spacer->setBackgroundColor(kSpacerColor);
        spacer->contentView().setBackgroundColor(kSpacerColor);
        spacer->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        return spacer;
    });
    setPageKeys("content.list", "content.count");
    // styleViews needs the table set above. Both bar buttons call placeBarButtons, and each call
    // places only the buttons that exist so far, so the call from addNavgationStationChange is the
    // one that places both.
    styleViews();
    addIntroButton();
    requestAds();
    loadPage(paging().firstPage());
    addNavgationStationChange();
    obtainCityName();
    requestCheckActivity();
    setHeader(std::make_shared<ui::RefreshHeader>());
    setFooter(std::make_shared<ui::LoadMoreFooter>());
}

void ZQBuyServiceListVC::styleViews()
{
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    auto& table = *tableView();
    table.setBackgroundColor(kServiceListBackground);
    table.setRowHeight(ZQBuyServiceCell::kHeight);
    table.setTableFooterView(std::make_shared<ui::View>());
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    adScrollView()->setPagingEnabled(true);
    adScrollView()->setShowsHorizontalScrollIndicator(false);
}

void ZQBuyServiceListVC::viewDidAppear(bool animated)
{
    ZQBaseTableViewController::viewDidAppear(animated);
    // The tab bar shows on the mall, however it was opened.
    hidesBottomBarWhenPushed = false;
}

void ZQBuyServiceListVC::viewDidLayoutSubviews()
{
    ZQBaseTableViewController::viewDidLayoutSubviews();
    if (carousel_) {
        carousel_->layoutPageControl();
    }
    // This is computed once, on the first layout with a header: a 200-point header gives 302.
    // After that, scrollViewDidScroll keeps it up to date.
    if (menuHeight_ == 0 && adHeaderView_) {
        menuHeight_ = adHeaderView_->frame().height() + kMenuDrop;
    }
    // This is recomputed on every layout, at 17/24 of the screen width: a 375-point screen gives
    // 15.625 × 17 = 265.625.
    menuWidth_ = (ZQUtils::GetScreeWidth() / 24) * 17;
}

// The navigation buttons.

void ZQBuyServiceListVC::addNavgationStationChange()
{
    const core::Value& stored = storedCityName();
    // cityBtnText_ is also handed to each opened detail as its city name, so it follows the last
    // rebuild of the button.
    cityBtnText_ = isBlank(stored) ? ZQActiviesVC::kDefaultCityName : stored.text();
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 50, 30));
    button->setTitle(cityBtnText_, ui::ControlState::Normal);
    button->setImage(ui::Image::named("jiantou_xiao.png"), ui::ControlState::Normal);
    // The title moves 22 points left and the image 38 points right, so the arrow sits after the
    // text inside the 50-point button.
    button->setTitleEdgeInsets({0, -22, 0, 22});
    button->setImageEdgeInsets({0, 38, 0, -38});
    button->setTitleFont(ui::Font::system(15));
    button->setTitleColor(kBarTextColor, ui::ControlState::Normal);
    addAction(*button, &ZQBuyServiceListVC::stationAction);
    cityButton_ = button;
    placeBarButtons();
}

void ZQBuyServiceListVC::addIntroButton()
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 60, 30));
    button->setTitle("产品介绍", ui::ControlState::Normal);
    button->setTitleFont(ui::Font::system(13));
    button->setBackgroundColor(ui::Color::clear());
    button->setTitleColor(kBarTextColor, ui::ControlState::Normal);
    addAction(*button, &ZQBuyServiceListVC::showBigActivityPics);
    introButton_ = button;
    placeBarButtons();
}

bool ZQBuyServiceListVC::isPushedOverAnother()
{
    auto* navigation = navigationController();
    // With no navigation controller or an empty stack, the answer is false and the buttons take
    // the root layout.
    return navigation && !navigation->viewControllers().empty() && navigation->viewControllers().front().get() != this;
}

void ZQBuyServiceListVC::placeBarButtons()
{
    // The bar's items own the buttons: hold them while the items change.
    const auto city = cityButton_.lock();
    const auto intro = introButton_.lock();
    auto& item = navigationItem();
    if (!isPushedOverAnother()) {
        if (city) {
            item.setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(city));
        }
        if (intro) {
            item.setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(intro));
        }
        return;
    }
    // Pushed over another screen the back arrow keeps the left: the city
    // button stands on the right, before "产品介绍".
    auto both = std::make_shared<ui::View>();
    double x = 0;
    // The buttons are placed side by side in order: a 50-point city button and a 60-point intro
    // button give a container 110 points wide, with intro starting at x = 50. removeFromSuperview
    // takes a button out of any container built by an earlier call.
    for (const auto& button : {city, intro}) {
        if (!button) {
            continue;
        }
        button->removeFromSuperview();
        button->setFrame({x, 0, button->frame().width(), button->frame().height()});
        both->addSubview(button);
        x += button->frame().width();
    }
    both->setFrame({0, 0, x, 30});
    item.setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(both));
}

void ZQBuyServiceListVC::stationAction()
{
    // Taps that arrive while the list is not the front screen are ignored, so no second choice
    // screen is pushed.
    if (!isInFront()) {
        return;
    }
    auto choice = std::make_shared<ZQCityStationSelVC>();
    choice->hidesBottomBarWhenPushed = true;
    choice->setCityBlock(whileAlive(&ZQBuyServiceListVC::cityChosen));
    pushNewViewController(choice);
}

void ZQBuyServiceListVC::cityChosen(const std::string& name, const std::string&)
{
    // An empty name means nothing was chosen. The station id passed in is unused, because
    // stationID() reads the stored one.
    if (name.empty()) {
        return;
    }
    // The choice screen has stored the station for the member or the guest.
    addNavgationStationChange();
    // Only the products reload here; the advertisements keep the old station until the next
    // pull-down.
    reload();
}

// The products.

void ZQBuyServiceListVC::loadPage(int page)
{
    // A new request object is built for each page, with every value sent as text, the page number
    // included.
    auto http = ProductListHttp::create();
    auto& sent = *http->parameter();
    sent.setCategoryID(core::Value(CategoryID_));
    sent.setRebatePercent(core::Value(RebatePercent_));
    sent.setComment(core::Value(Comment_));
    sent.setCityStationID(core::Value(stationID()));
    sent.setPage(core::Value(std::to_string(page)));
    requestPage(http, page, "加载中...");
}

void ZQBuyServiceListVC::reload() { loadPage(paging().firstPage()); }

void ZQBuyServiceListVC::pageTaken(ZQPaging&, const ZQResultModel& answer)
{
    const auto* products = dynamic_cast<const ProductListData*>(&answer);
    // An answer that is not a product list, or that carries no category list, leaves the earlier
    // categories in place for the menu and the pictures.
    if (products && products->categories().isList()) {
        categories_ = modelsOf<OakCategorie>(products->categories());
    }
}

void ZQBuyServiceListVC::showRows()
{
    ZQBaseTableViewController::showRows();
    // A later page that came back empty leaves the products listed as they are.
    tableView()->setHidden(dataSource()->empty());
}

void ZQBuyServiceListVC::refreshViewBeginRefreshing(ui::RefreshView& refreshView)
{
    if (&refreshView == header().get()) {
        reload();
        requestAds();
        addNavgationStationChange();
    } else if (&refreshView == footer().get()) {
        // When no page remains, the footer hides and nothing is sent.
        if (const auto page = paging().nextPage()) {
            loadPage(*page);
        } else {
            footer()->setHidden(true);
        }
    }
    endRefreshing();
}

// Two table rows map to each product: rows 0 and 1 both give product 0, and rows 2 and 3 give
// product 1.
std::shared_ptr<OakProductInfo> ZQBuyServiceListVC::productAt(int row) { return rowAt<OakProductInfo>({0, row / 2}); }

int ZQBuyServiceListVC::numberOfRowsInSection(ui::TableView&, int)
{
    // For example, 3 products give 6 rows: spacer, product, spacer, product, spacer, product.
    return static_cast<int>(dataSource()->size() * 2);
}

ui::TableViewCellPtr ZQBuyServiceListVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.row % 2 == 0) {
        return table.dequeueReusableCellWithIdentifier(kSpacerIdentifier);
    }
    auto cell = std::static_pointer_cast<ZQBuyServiceCell>(
        table.dequeueReusableCellWithIdentifier(ZQBuyServiceCell::kIdentifier));
    cell->showProduct(*productAt(path.row));
    return cell;
}

std::optional<double> ZQBuyServiceListVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    return path.row % 2 == 0 ? kSpacerHeight : ZQBuyServiceCell::kHeight;
}

std::optional<double> ZQBuyServiceListVC::heightForHeaderInSection(ui::TableView&, int) { return kSortHeaderHeight; }

ui::ViewPtr ZQBuyServiceListVC::viewForHeaderInSection(ui::TableView& table, int)
{
    if (dataSource()->empty()) {
        // With no products, a clear view of the same height stands in, so the sort bar is hidden
        // while the spacing stays.
        auto empty = std::make_shared<ui::View>(ui::Rect(0, 0, table.frame().width(), kSortHeaderHeight));
        empty->setBackgroundColor(ui::Color::clear());
        return empty;
    }
    return sortHeaderView_;
}

void ZQBuyServiceListVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    // The row is checked against the products through the same halving that productAt uses.
    if (!isInFront() || path.row < 0 || static_cast<std::size_t>(path.row / 2) >= dataSource()->size()) {
        return;
    }
    auto detail = std::make_shared<ZQBuyServiceDetailVC>();
    detail->hidesBottomBarWhenPushed = true;
    detail->ProductID = core::Value(productAt(path.row)->ProductID().text());
    detail->cityName = core::Value(cityBtnText_);
    // The detail gets the station as it is stored at the time of the tap.
    detail->cityStaionID = core::Value(stationID());
    pushNewViewController(detail);
}

void ZQBuyServiceListVC::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (&scrollView != tableView().get() || !adHeaderView_) {
        return;
    }
    // Only the upper end is capped. With a 200-point header, an offset of 50 gives 252 and an
    // offset of 300 gives 102, while a pull-down offset of -40 gives 342.
    const double scrolled = std::min(scrollView.contentOffset().y, kMenuScrollLimit);
    menuHeight_ = adHeaderView_->frame().height() + kMenuDrop - scrolled;
}

// The sort bar and the category menu.

void ZQBuyServiceListVC::categoryAction(ui::Control& sender)
{
    switch (sender.tag()) {
    // The two sort filters always flip together, as RebatePercent_ "1" with Comment_ "0" or the
    // reverse. A page reloads only when the order really changes, so a first tap on discount after
    // the defaults sends nothing.
    case kDiscountTag:
        middleBtn()->setSelected(false);
        discountBtn()->setSelected(true);
        tuvoBaoBtn()->setSelected(true);
        if (RebatePercent_ == "0") {
            Comment_ = "0";
            RebatePercent_ = "1";
            reload();
        }
        return;
    case kMiddleTag:
        middleBtn()->setSelected(true);
        tuvoBaoBtn()->setSelected(true);
        discountBtn()->setSelected(false);
        if (Comment_ == "0") {
            RebatePercent_ = "0";
            Comment_ = "1";
            reload();
        }
        return;
    case kCategoryTag:
        // The category button only opens the menu; a reload waits for a row to be chosen.
        tuvoBaoBtn()->setSelected(true);
        menuShow();
        return;
    default: return;
    }
}

KPMenuView* ZQBuyServiceListVC::menuView() const { return menuView_.lock().get(); }

void ZQBuyServiceListVC::menuShow()
{
    // Without categories from a product-list answer, the menu does not open.
    if (categories_.empty()) {
        return;
    }
    std::vector<std::string> names;
    for (const auto& category : categories_) {
        names.push_back(category->CategoryName().text());
    }
    auto menu = KPMenuView::initWithPoint(menuAnchor(), std::move(names), std::nullopt);
    // The rows stand for the categories as they were when the menu opened.
    menu->setSelectRowAtIndex(weak_from_this(), [this, shown = categories_](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < shown.size()) {
            chooseCategory(shown[static_cast<std::size_t>(index)]);
        }
    });
    menu->show();
    menuView_ = menu;
}

void ZQBuyServiceListVC::chooseCategory(const std::shared_ptr<OakCategorie>& category)
{
    // The name is set for the Selected state, which each sort-bar tap turns on. The sort filters
    // are kept, and only the category changes.
    tuvoBaoBtn()->setTitle(category->CategoryName().text(), ui::ControlState::Selected);
    tuvoBaoBtn()->setTintColor(kOrange);
    CategoryID_ = category->CategoryID().text();
    reload();
}

void ZQBuyServiceListVC::showBigActivityPics()
{
    std::vector<std::string> pictures;
    // Pictures are gathered from every category whose id equals the current CategoryID_. If none
    // matches, or the matches carry no pictures, the message is shown instead.
    for (const auto& category : categories_) {
        if (category->CategoryID().text() != CategoryID_) {
            continue;
        }
        for (const auto& picture : modelsOf<CategoryPopImg>(category->CategoryPopImg())) {
            pictures.push_back(ZQUtils::pictureAddress(picture->path().text()));
        }
    }
    if (pictures.empty()) {
        showText("没有更多产品介绍");
        return;
    }
    ZQIntroPicturesView::show(pictures);
}

// The advertisements.

void ZQBuyServiceListVC::requestAds()
{
    auto http = ZQAdHttp::create();
    http->parameter()->setPosition(core::Value("shop"));
    http->parameter()->setCityStationID(core::Value(stationID()));
    // Because the answer's end also ends the pull-down header, a refresh that started the request
    // ends its spinner here too.
    send(http, {.valid = [this](ZQAdHttp& answered) { showAds(*answered.resultModel()); },
                .ended = [this] { header()->endRefreshing(); }});
}

void ZQBuyServiceListVC::showAds(const ZQAdData& answer)
{
    auto ads = modelsOf<AdsData>(answer.ads());
    // An empty answer keeps the carousel and ads_ as they were.
    if (ads.empty()) {
        return;
    }
    std::vector<std::string> pictures;
    for (const auto& ad : ads) {
        pictures.push_back(ZQUtils::pictureAddress(ad->Img().text()));
    }
    // ads_ is replaced together with the carousel's pictures, so a carousel page index in openAd
    // is also an index into ads_.
    ads_ = std::move(ads);
    carousel_->showPictures(pictures, *adHeaderView_);
}

void ZQBuyServiceListVC::openAd(int page)
{
    if (!isInFront() || page < 0 || static_cast<std::size_t>(page) >= ads_.size()) {
        return;
    }
    auto web = ZQWebViewCtrl::advertisementPage(ads_[static_cast<std::size_t>(page)]->RedirectUrl().text());
    // An advertisement for which no page is built opens nothing.
    if (!web) {
        return;
    }
    web->setHeadline("");
    pushNewViewController(web);
}

// The member's station.

void ZQBuyServiceListVC::obtainCityName()
{
    stationListHttp_->parameter()->setToken(session().userZQToken());
    send(stationListHttp_, {.valid = [this](StationListHttp& answered) { showStations(*answered.resultModel()); }});
}

void ZQBuyServiceListVC::showStations(const StationList& answer)
{
    const std::string& member = answer.memberStationID().text();
    const auto stations = modelsOf<Station>(answer.stations());
    const bool known = std::any_of(stations.begin(), stations.end(), [&member](const auto& station) {
        return station->CityStationID().text() == member;
    });
    // The member's station must be non-empty and among the stations listed. Even then, the button
    // text comes from the stored name, and the products are not reloaded.
    if (member.empty() || !known) {
        return;
    }
    addNavgationStationChange();
    requestAds();
}

// The activity.

void ZQBuyServiceListVC::requestCheckActivity()
{
    send(checkActivityHttp_,
         {.valid = [this](ZQActivityCompatibleHttp& answered) { showActivity(*answered.resultModel()); },
          .ended = [this] { header()->endRefreshing(); }});
}

void ZQBuyServiceListVC::showActivity(const ZQActivityCompatibleData& answer)
{
    // These two values are kept from every answer, so enterEvent hands the latest ones on.
    hasActivity_ = answer.HasActivity().text();
    webUrlString_ = answer.Url().text();
    // A badge is added only while the activity flag is 1 and no badge is alive, so repeated checks
    // never stack badges.
    if (answer.HasActivity().intValue() != 1 || badge_.lock()) {
        return;
    }
    auto badge = ZQDargImageView::activityBadge(whileAlive(&ZQBuyServiceListVC::enterEvent));
    view()->addSubview(badge);
    badge_ = badge;
}

void ZQBuyServiceListVC::enterEvent()
{
    if (!isInFront()) {
        return;
    }
    auto activity = std::make_shared<ZQActiviesVC>();
    activity->hidesBottomBarWhenPushed = true;
    activity->setWebString(webUrlString_);
    activity->setHasActivity(hasActivity_);
    const core::Value& id = storedStationID();
    // The id and the name come as a pair: a blank stored id gives both defaults, so the default
    // name is never paired with a stored id.
    if (isBlank(id)) {
        activity->setCityStaionID(ZQActiviesVC::kDefaultStationID);
        activity->setCityName(ZQActiviesVC::kDefaultCityName);
    } else {
        activity->setCityStaionID(id.text());
        activity->setCityName(storedCityName().text());
    }
    pushNewViewController(activity);
}
