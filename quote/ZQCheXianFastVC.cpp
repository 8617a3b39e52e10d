/*
 * Builds the quick-quote screen from its layout. A carousel of banner ads sits in the table's
 * header view. The quote form (city button, price field) and the coverage chooser are shared
 * through form_ and chooser_, and every table callback is forwarded to the chooser. viewDidLoad
 * sends four requests: coverages, ads, cities and activity; each one ends the pull-down header,
 * and a pull-down repeats only the coverage request. An activity answer stores its flag and
 * address, adds a draggable badge, and may open the activity page once. insetListForBadge keeps
 * the list's last rows scrollable past the badge.
 */
#include "quote/ZQCheXianFastVC.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQDargImageView.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/ui/NavigationController.h"
#include "quote/ZQCheXianJQVC.h"
#include "quote/ZQPriceDetailVC.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

#include <algorithm>

namespace {

using ZQPalette::kListBackground;
using ZQPalette::kOrange;

} // namespace

ZQCheXianFastVC::ZQCheXianFastVC() : ZQViewController("ZQCheXianFastVC") { bindLayout(); }

void ZQCheXianFastVC::bindLayout()
{
    // The header view is kept with a strong pointer, because the table takes it as its header only
    // later, in styleViews.
    registerOutlet("headView", [this](const ui::ViewPtr& view) {
        headView_ = view;
        return true;
    });
    outlet("adScrollView", adScrollView_);
    outlet("inputPriceTF", inputPriceTF_);
    outlet("cityBtn", cityBtn_);
    outlet("quotedPriceBtn", quotedPriceBtn_);
    outlet("baseTable", baseTable_);
    // Layout actions are held by the screen weakly: `this` is alive when they run.
    action("pickeSelect", [this](ui::Control& sender) { pickeSelect(static_cast<ui::Button&>(sender)); });
    action("quotedPriceAction", [this](ui::Control&) { quotedPriceAction(); });
}

void ZQCheXianFastVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    view()->setBackgroundColor(kListBackground);
    // The chooser and form are made first: the form needs the chooser, and the requests and table
    // callbacks below use both.
    makeChooser();
    adHttp_ = ZQAdHttp::create();
    checkActivityHttp_ = ZQActivityCompatibleHttp::create();
    carousel_ = ZQAdCarousel::create(adScrollView_.lock());
    // whileAlive wraps the tap, so a tap after the screen is gone does not reach openAd.
    carousel_->setTapped(whileAlive(&ZQCheXianFastVC::openAd));
    header_ = std::make_shared<ui::RefreshHeader>();
    setTitle(kTitle);
    styleViews();

    requestInsuranceTaype();
    requestAds();
    requestCities();
    requestCheckActivity();

    // The header gets its delegate and scroll view only after the requests are sent.
    header_->setDelegate(as<ui::RefreshViewDelegate>());
    header_->setScrollView(baseTable_.lock());
    // The chooser drives section 0 of the base table.
    chooser_->attachTable(baseTable_.lock(), 0);
}

void ZQCheXianFastVC::makeChooser()
{
    chooser_ = ZQCoverageChooser::create(ZQCoverageChooserPolicy::quickQuote());
    chooser_->pickerSelectorInit(*view());
    form_ = ZQQuoteForm::create(cityBtn_, inputPriceTF_, chooser_);
}

void ZQCheXianFastVC::styleViews()
{
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    quotedPriceBtn()->layer().setCornerRadius(3);
    adScrollView()->setPagingEnabled(true);
    adScrollView()->setShowsHorizontalScrollIndicator(false);

    auto* table = baseTable();
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setTableFooterView(std::make_shared<ui::View>());
    table->setTableHeaderView(headView_);
    table->setSectionFooterHeight(ZQCoverageChooser::kSectionFooterHeight);
    table->setBackgroundColor(kListBackground);
}

void ZQCheXianFastVC::viewDidLayoutSubviews()
{
    ZQViewController::viewDidLayoutSubviews();
    // Layout can run before viewDidLoad has made the carousel, hence the check.
    if (carousel_) {
        carousel_->layoutPageControl();
    }
    // Frames change on layout, so the inset is worked out again from the new ones.
    insetListForBadge();
}

// Requests: each answer ends the pull-down header; the base shows the
// spinner and the failures' toasts.

void ZQCheXianFastVC::requestInsuranceTaype()
{
    // The endpoint is made once and reused on every pull-down. The token is read again for each
    // request.
    if (!carInsuranceHttp_) {
        carInsuranceHttp_ = ZQFastedHttp::create();
    }
    carInsuranceHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(carInsuranceHttp_, {.spinner = "加载中...",
                             .valid = [this](ZQFastedHttp& answered) {
                                 chooser_->fill(answered.resultModel()->Insturances());
                             },
                             .ended = [this] { header_->endRefreshing(); }});
}

void ZQCheXianFastVC::requestAds()
{
    // Only the "banner" ad position is asked for.
    adHttp_->parameter()->setPosition(core::Value("banner"));
    send(adHttp_, {.valid = [this](ZQAdHttp& answered) { showAds(*answered.resultModel()); },
                   .ended = [this] { header_->endRefreshing(); }});
}

void ZQCheXianFastVC::showAds(const ZQAdData& answer)
{
    std::vector<std::string> pictures;
    for (const auto& ad : modelsOf<AdsData>(answer.ads())) {
        pictures.push_back(ZQUtils::pictureAddress(ad->Img().text()));
    }
    // When no picture comes back, the carousel keeps what it already shows.
    if (!pictures.empty()) {
        carousel_->showPictures(pictures, *headView_);
    }
}

void ZQCheXianFastVC::requestCities()
{
    // Only the header is ended here; the city answer is handled by the form's endpoint.
    send(form_->citiesHttp(), {.ended = [this] { header_->endRefreshing(); }});
}

void ZQCheXianFastVC::requestCheckActivity()
{
    send(checkActivityHttp_, {.valid = [this](ZQActivityCompatibleHttp& answered) {
                                  showActivity(*answered.resultModel());
                              },
                              .ended = [this] { header_->endRefreshing(); }});
}

void ZQCheXianFastVC::showActivity(const ZQActivityCompatibleData& answer)
{
    // Flag and address are stored before the check, so an answer without an activity still
    // replaces them.
    hasActivity_ = answer.HasActivity().text();
    webUrlString_ = answer.Url().text();
    if (answer.HasActivity().intValue() != 1) {
        return;
    }
    addBadge();
    const auto& session = ZQUserInfoAD::defaultUserInfoAD();
    // The activity opens by itself only when the session's checked value is not 1 and no activity
    // address is stored yet. loadWebView stores one, so a later answer does not open it again.
    if (session.userChecked().intValue() != 1 && core::isEmptyValue(session.activityUrl())) {
        loadWebView(webUrlString_);
    }
}

void ZQCheXianFastVC::refreshViewBeginRefreshing(ui::RefreshView& refreshView)
{
    requestInsuranceTaype();
    // Ads, cities and the activity are not requested again on a pull-down.
    refreshView.endRefreshing();
}

// The coverage table: one section, the chooser's.

int ZQCheXianFastVC::numberOfRowsInSection(ui::TableView&, int) { return chooser_->numberOfRows(); }

ui::TableViewCellPtr ZQCheXianFastVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    return chooser_->cellForRow(tableView, indexPath.row);
}

std::optional<double> ZQCheXianFastVC::heightForHeaderInSection(ui::TableView&, int)
{
    return ZQCoverageChooser::kSectionHeaderHeight;
}

ui::ViewPtr ZQCheXianFastVC::viewForHeaderInSection(ui::TableView& tableView, int)
{
    return chooser_->sectionHeaderView(tableView.frame().width());
}

std::optional<double> ZQCheXianFastVC::heightForFooterInSection(ui::TableView&, int)
{
    return ZQCoverageChooser::kSectionFooterHeight;
}

ui::ViewPtr ZQCheXianFastVC::viewForFooterInSection(ui::TableView& tableView, int)
{
    return chooser_->sectionFooterView(tableView.frame().width());
}

// The quote form.

void ZQCheXianFastVC::pickeSelect(ui::Button& sender) { form_->pickeSelect(sender); }

// The lift is the same 126 points, whatever the field or keyboard position.
double ZQCheXianFastVC::keyboardLift(const ui::View&, double) { return kKeyboardLift; }

void ZQCheXianFastVC::quotedPriceAction() { form_->openQuote(*this); }

// The advertisement and the activity.

void ZQCheXianFastVC::openAd(int page)
{
    // The ads are read again from the last ad answer, so the carousel's page number indexes that
    // answer's list. Out-of-range pages are ignored.
    const auto ads = modelsOf<AdsData>(adHttp_->resultModel()->ads());
    if (page < 0 || page >= static_cast<int>(ads.size())) {
        return;
    }
    inputPriceTF()->resignFirstResponder();
    auto web = ZQWebViewCtrl::advertisementPage(ads[static_cast<std::size_t>(page)]->RedirectUrl().text());
    // advertisementPage can return nothing; then no page is pushed.
    if (web) {
        pushNewViewController(web);
    }
}

void ZQCheXianFastVC::addBadge()
{
    // At most one badge exists while the current one is alive. A repeated activity answer adds no
    // second badge.
    if (badge_.lock()) {
        return;
    }
    // The badge's tap also goes through whileAlive.
    auto badge = ZQDargImageView::activityBadge(whileAlive(&ZQCheXianFastVC::enterEvent));
    view()->addSubview(badge);
    badge_ = badge;
    insetListForBadge();
}

void ZQCheXianFastVC::insetListForBadge()
{
    auto* table = baseTable();
    if (!badge_.lock() || !table) {
        return;
    }
    // The badge's frame and the list's are both in the screen's view.
    ui::EdgeInsets inset = table->contentInset();
    // The bottom inset is the part of the list below the badge's frame top, never negative. For
    // example, a list ending at 600 and a badge at y 520 give an inset of 80; a badge at y 650
    // gives 0.
    const double covered = std::max(0.0, table->frame().maxY() - ZQDargImageView::activityBadgeFrame().y());
    // An unchanged inset is not set again.
    if (covered == inset.bottom) {
        return;
    }
    const bool shrinks = covered < inset.bottom;
    inset.bottom = covered;
    table->setContentInset(inset);
    if (shrinks) {
        // settle is called only when the inset shrinks.
        table->settle();
    }
}

void ZQCheXianFastVC::enterEvent()
{
    inputPriceTF()->resignFirstResponder();
    // Opens the address from the last activity answer.
    openActivity(webUrlString_);
}

void ZQCheXianFastVC::loadWebView(const std::string& address)
{
    // Storing the address in the session is what keeps showActivity from opening the activity by
    // itself again.
    ZQUserInfoAD::defaultUserInfoAD().setActivityUrl(core::Value(address));
    openActivity(address);
}

void ZQCheXianFastVC::openActivity(const std::string& address)
{
    auto activity = std::make_shared<ZQActiviesVC>();
    activity->setWebString(address);
    // The activity page receives the raw HasActivity text from the last answer.
    activity->setHasActivity(hasActivity_);
    activity->hidesBottomBarWhenPushed = true;
    pushNewViewController(activity);
}

// The workbench button.

void ZQCheXianFastVC::siteNavigation()
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 50, 50));
    button->setTitle("工作台", ui::ControlState::Normal);
    button->setTitleFont(ui::Font::system(15));
    button->setTitleColor(kOrange, ui::ControlState::Normal);
    // The action fires on touch down, not when the finger lifts.
    addAction(*button, &ZQCheXianFastVC::setRightAction, ui::TouchDown);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

void ZQCheXianFastVC::setRightAction()
{
    inputPriceTF()->resignFirstResponder();
    // A member who is not logged in gets the login screen, presented in its own navigation
    // controller, instead of the workbench.
    if (ZQUserInfoAD::isLogin()) {
        auto workbench = std::make_shared<ZQCheXianJQVC>();
        workbench->hidesBottomBarWhenPushed = true;
        pushNewViewController(workbench);
        return;
    }
    presentViewController(std::make_shared<ZQNavigationController>(std::make_shared<ZQLoginVC>()), true);
}
