/*
 * Builds and drives the agent workbench table. Construction only registers layout outlets and
 * actions; viewDidLoad hands the table to the base, styles the views, creates the endpoints, the
 * coverage chooser and the quote form, then requests the catalogue, figures, cities, first income
 * page and activity. Section 0 is forwarded to the chooser. Later sections come from paging(),
 * which returns the current tab's own ZQPaging, so changing tab_ switches records, page and Cate
 * together. One record section at a time can be open, tracked by isSelected_ and
 * currentClickSection_. Figures kept in the session are shown first and then replaced by each
 * fresh answer, which is stored back.
 */
#include "quote/ZQCheXianJQVC.h"

#include "account/ZQMyPointsVC.h"
#include "account/ZQPointsHeadView.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQDargImageView.h"
#include "platform/ui/NavigationController.h"
#include "quote/ZQCheXianFastVC.h"
#include "quote/ZQCheXianJQCell.h"
#include "quote/ZQMyCarVC.h"
#include "quote/ZQPriceDetailVC.h"
#include "shell/ZQPalette.h"

#include <cstdio>

namespace {

using ZQPalette::kBackground;
using ZQPalette::kOrange;
// Heights for a record's detail rows, for a record section's header, and for section 0's footer
// that holds the quote form.
constexpr double kDetailRowHeight = 30;
constexpr double kRecordHeaderHeight = 70;
constexpr double kFormHeight = 90;
// Figures from this value on show in units of ten thousand (万).
constexpr int kWanFrom = 10001;

// Formats one double into a 64-byte buffer; snprintf cuts longer output, so the result holds at
// most 63 bytes.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The figure in units of ten thousand, divided in single precision as the
// figures have always been shown.
double inWan(const core::Value& figure) { return static_cast<double>(figure.floatValue() / 10000.0f); }

// The grey strips at the sides of the coverage section's header.
ui::ViewPtr strip(ui::Rect frame)
{
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(kBackground);
    return view;
}

} // namespace

// Sets the title on the screen and on its tab item; bindLayout only registers outlets and actions,
// which are first read in viewDidLoad.
ZQCheXianJQVC::ZQCheXianJQVC() : ZQBaseTableViewController("ZQCheXianJQVC")
{
    setTitle(kTitle);
    tabBarItem().setTitle(kTitle);
    bindLayout();
}

// Clears the table's data source and delegate when the table still exists, so it no longer calls
// back into this screen as it is destroyed.
ZQCheXianJQVC::~ZQCheXianJQVC()
{
    if (auto table = tableview_.lock()) {
        table->setDataSource({});
        table->setDelegate({});
    }
}

void ZQCheXianJQVC::bindLayout()
{
    // Held strongly because styleViews installs it as the table's header view.
    registerOutlet("headerView", [this](const ui::ViewPtr& view) {
        headerView_ = view;
        return true;
    });
    // Taken out of the layout's hierarchy but kept by the strong member, so viewForFooterInSection
    // can return it as section 0's footer.
    registerOutlet("ceisiView", [this](const ui::ViewPtr& view) {
        ceisiView_ = view;
        view->removeFromSuperview();
        return true;
    });
    outlet("tableview", tableview_);
    outlet("todayLB", todayLB_);
    outlet("totalLB", totalLB_);
    outlet("monthLB", monthLB_);
    outlet("usefulScoreLB", usefulScoreLB_);
    outlet("monthMoneyLB", monthMoneyLB_);
    outlet("monthSetLB", monthSetLB_);
    outlet("monthFriendLB", monthFriendLB_);
    outlet("yuanBtn", yuanBtn_);
    // Tab and figure buttons go by index 0..2; footerBtnClick maps a sender's tag minus
    // kFirstTabTag to the same index.
    outlet("possessBtn", tabBtns_[0]);
    outlet("completedBtn", tabBtns_[1]);
    outlet("obligationBtn", tabBtns_[2]);
    outlet("monthMoneyCopyLB", copyBtns_[0]);
    outlet("monthSetCopyLB", copyBtns_[1]);
    outlet("monthFriendCopyLB", copyBtns_[2]);
    outlet("goBiJiaBtn", goBiJiaBtn_);
    outlet("cityBtn", cityBtn_);
    outlet("inputPriceTF", inputPriceTF_);
    outlet("moreBtn", moreBtn_);
    // Layout actions are held by the screen weakly: `this` is alive when they run.
    action("goBiJiaAction", [this](ui::Control&) { goBiJiaAction(); });
    action("footerBtnClick", [this](ui::Control& sender) { footerBtnClick(static_cast<ui::Button&>(sender)); });
    action("clickBtnMore", [this](ui::Control& sender) { clickBtnMore(static_cast<ui::Button&>(sender)); });
    action("pointsAction", [this](ui::Control&) { pointsAction(); });
    action("setHistoryAction", [this](ui::Control&) { setHistoryAction(); });
    action("setNoPlateAction", [](ui::Control&) {});
}

// Order matters below: the table must be set before styleViews and makeChooser use it, and the
// chooser and form must exist before the requests that fill or use them.
void ZQCheXianJQVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    if (auto* navigation = navigationController()) {
        navigation->tabBarItem().setTitle(kTitle);
    }
    // Hands the layout's table to the base, which tableView() and the refresh views rely on.
    setTableView(tableview_.lock());
    styleViews();
    carInsuranceHttp_ = ZQFastedHttp::create();
    indexScoreHttp_ = ZQIndexScoreHttp::create();
    checkActivityHttp_ = ZQActivityCompatibleHttp::create();
    // The catalogue answer fills chooser_, and requestCities sends the form's own endpoint, so
    // both must exist before the requests.
    makeChooser();

    requestInsuranceTaype();
    request();
    requestCities();
    // First page of tab 0, the tab that styleViews marks as selected.
    loadPage(paging().firstPage());
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    setHeader(std::make_shared<ui::RefreshHeader>());
    requestCheckActivity();
}

void ZQCheXianJQVC::styleViews()
{
    // The price field takes digits only through a number pad.
    inputPriceTF()->setKeyboardType(ui::KeyboardType::NumberPad);

    auto table = tableview_.lock();
    table->setBackgroundColor(kBackground);
    table->setRowHeight(kRowHeight);
    table->setTableHeaderView(headerView_);
    table->setTableFooterView(std::make_shared<ui::View>());

    // Corner radius half the frame width, so the button is round when its frame is square.
    auto& yuan = *yuanBtn();
    yuan.layer().setCornerRadius(yuan.frame().width() / 2);
    yuan.layer().setBorderColor(kOrange);
    yuan.layer().setBorderWidth(2);
    // Only the middle tab button and its figure button get the orange border; selectTab also fills
    // them orange while tab 1 is shown.
    for (auto* button : {tabBtns_[1].lock().get(), copyBtns_[1].lock().get()}) {
        button->layer().setBorderColor(kOrange);
        button->layer().setBorderWidth(1);
    }
    auto& compare = *goBiJiaBtn_.lock();
    compare.layer().setCornerRadius(4);
    compare.layer().setBorderColor(kOrange);
    compare.layer().setBorderWidth(1);
    // The city button opens the form's city picker; the target is registered with this screen's
    // weak pointer.
    cityBtn()->addTarget(weak_from_this(), [this](ui::Control& sender) { pickeSelect(static_cast<ui::Button&>(sender)); },
                         ui::TouchUpInside);
    // Tab 0 starts selected, matching tab_'s initial value and the page loaded in viewDidLoad.
    tabBtns_[0].lock()->setSelected(true);
    copyBtns_[0].lock()->setSelected(true);

    // The figures of an earlier answer in this run, until the fresh ones come.
    if (const auto& kept = ZQUserInfoAD::defaultUserInfoAD().indexScoreData()) {
        // fresh=false: the total and the percentage show four decimals, and monthMoneyLB is left
        // unchanged.
        showFigures(*kept, false);
    }
}

void ZQCheXianJQVC::makeChooser()
{
    // The chooser follows the workbench policy and builds its picker inside this screen's view;
    // the form shares the city button, price field and chooser.
    chooser_ = ZQCoverageChooser::create(ZQCoverageChooserPolicy::workbench());
    chooser_->pickerSelectorInit(*view());
    form_ = ZQQuoteForm::create(cityBtn_, inputPriceTF_, chooser_);
    // Binds the chooser to section 0, which the table methods below forward to it.
    chooser_->attachTable(tableview_.lock(), 0);
}

// Requests. The catalogue, the figures and the income list end both
// refresh views; the base shows their spinner and the failures' toasts.

void ZQCheXianJQVC::requestInsuranceTaype()
{
    // The token is read from the session on every call, so a pull-down sends the current one.
    carInsuranceHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(carInsuranceHttp_, {.spinner = "加载中...",
                             .valid = [this](ZQFastedHttp& answered) {
                                 // Until the chooser's choice has rows,
                                 // numberOfSectionsInTableView returns 0 and the table shows
                                 // nothing.
                                 chooser_->fill(answered.resultModel()->Insturances());
                             },
                             .ended = [this] { endRefreshing(); }});
}

void ZQCheXianJQVC::request()
{
    indexScoreHttp_->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    send(indexScoreHttp_, {.spinner = "加载中...",
                           .valid = [this](ZQIndexScoreHttp& answered) {
                               // Shows the fresh figures, then stores the model in the session so
                               // styleViews can show it immediately the next time this screen is
                               // built.
                               showFigures(*answered.resultModel(), true);
                               ZQUserInfoAD::defaultUserInfoAD().setIndexScoreData(answered.resultModel());
                           },
                           .ended = [this] { endRefreshing(); }});
}

// The form owns the cities endpoint and its answer; empty options are passed here.
void ZQCheXianJQVC::requestCities() { send(form_->citiesHttp(), {}); }

// Each page asks with an endpoint of its own, so a late answer for another
// tab is filed under the tab that asked for it.
void ZQCheXianJQVC::loadPage(int page)
{
    // A new endpoint per call so each page request gets its own answer. The page is sent as text,
    // and Cate is statusType(): tab_ 0..2 gives "1".."3".
    auto http = ZQIndexIncomeHttp::create();
    auto& parameter = *http->parameter();
    parameter.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    parameter.setPage(core::Value(std::to_string(page)));
    parameter.setCate(core::Value(statusType()));
    requestPage(http, page, "加载中...");
}

void ZQCheXianJQVC::requestCheckActivity()
{
    // Only a failure ends the header here; a valid answer just shows the activity.
    send(checkActivityHttp_, {.valid = [this](ZQActivityCompatibleHttp& answered) {
                                  showActivity(*answered.resultModel());
                              },
                              .failed = [this](const net::Error&) {
                                  if (header()) {
                                      header()->endRefreshing();
                                  }
                              }});
}

// The figures.

void ZQCheXianJQVC::showFigures(const ZQIndexScoreData& figures, bool fresh)
{
    // Example: a total of 25000 is at least kWanFrom, 25000/10000 = 2.5, shown as "2.50万" when
    // fresh and "2.5000万" when kept; a total of 10000 shows as its own text.
    const auto& total = figures.StaticsTotal();
    totalLB()->setTextAlignment(ui::TextAlignment::Center);
    totalLB()->setText(total.intValue() >= kWanFrom ? format(fresh ? "%0.2f万" : "%0.4f万", inWan(total))
                                                    : total.text());
    const auto& today = figures.TodayTotal();
    // Always four decimals with a plus sign: 12000 shows "+1.2000万", and 500 shows "+500".
    todayLB()->setText(today.intValue() >= kWanFrom ? format("+%0.4f万", inWan(today)) : "+" + today.text());
    // Positon is shown as a percentage, with %% printing the sign: 12.5 gives "12.50%" fresh and
    // "12.5000%" kept.
    monthLB()->setText(format(fresh ? "%0.2f%%" : "%0.4f%%", static_cast<double>(figures.Positon().floatValue())));
    usefulScoreLB()->setText("本月可兑换积分:" + figures.UsefulScore().text());
    // The month money label changes only on a fresh answer; kept figures leave whatever the label
    // holds.
    if (fresh) {
        monthMoneyLB()->setText(figures.IncomeMonthTotal().text());
    }
    monthSetLB()->setText(figures.SelfWorkTotal().text());
    monthFriendLB()->setText(figures.AgentWorkTotal().text());
    yuanBtn()->setTitle(figures.selfTotal().text(), ui::ControlState::Normal);
}

// Refreshing: both refresh views end at once; the answers end them again.

void ZQCheXianJQVC::refreshData()
{
    // Does nothing until viewDidLoad has set the header.
    if (header()) {
        header()->beginRefreshing();
    }
}

void ZQCheXianJQVC::pulledDown()
{
    // Reloads the current tab from its first page, together with the catalogue and the figures.
    loadPage(paging().firstPage());
    requestInsuranceTaype();
    request();
    endRefreshing();
}

void ZQCheXianJQVC::pulledUp()
{
    // nextPage is empty when the tab has no further page; then only the refresh views are ended.
    if (const auto page = paging().nextPage()) {
        loadPage(*page);
        requestInsuranceTaype();
        request();
    }
    endRefreshing();
}

// The income tabs.

void ZQCheXianJQVC::footerBtnClick(ui::Button& sender)
{
    // Tags 101..103 give tabs 0..2, so tag 102 gives tab 1. A tap on the already selected tab, or
    // on a button with any other tag, does nothing.
    const int tab = sender.tag() - kFirstTabTag;
    if (sender.isSelected() || tab < 0 || tab >= kTabCount) {
        return;
    }
    selectTab(tab);
}

void ZQCheXianJQVC::selectTab(int tab)
{
    for (int each = 0; each < kTabCount; ++each) {
        const auto index = static_cast<std::size_t>(each);
        tabBtns_[index].lock()->setSelected(each == tab);
        copyBtns_[index].lock()->setSelected(each == tab);
    }
    // Only the middle pair changes fill: orange while tab 1 is shown, the background colour
    // otherwise.
    const ui::Color middle = tab == 1 ? kOrange : kBackground;
    tabBtns_[1].lock()->setBackgroundColor(middle);
    copyBtns_[1].lock()->setBackgroundColor(middle);
    // tab_ changes what paging() and statusType() return, so showCurrentTab works on the new tab's
    // own records.
    tab_ = tab;
    showCurrentTab(AskAgain::NoRows);
}

std::shared_ptr<IncomeListData> ZQCheXianJQVC::recordAt(int section)
{
    // Section s shows row s-1 of the current tab's rows, so section 0 and any section past the
    // last row give null.
    const auto& rows = paging().rows();
    if (section < 1 || static_cast<std::size_t>(section) > rows->size()) {
        return nullptr;
    }
    // A row that is not an IncomeListData yields a new empty record, so callers can still read its
    // fields.
    if (auto record = rows->at(static_cast<std::size_t>(section - 1)).as<IncomeListData>()) {
        return record;
    }
    return IncomeListData::create();
}

void ZQCheXianJQVC::clickAction(ui::Button& sender)
{
    // Tapping the open section closes it; tapping any other section opens that one. Example: with
    // 3 open, tapping 3 gives false, and tapping 5 gives true with current 5.
    isSelected_ = !isSelected_ || sender.tag() != currentClickSection_;
    currentClickSection_ = sender.tag();
    // A full reload redraws the headers' arrows and the row counts of both the old and the new
    // section.
    tableView()->reloadData();
}

// The table: section 0 holds the coverages, each later section a record.

int ZQCheXianJQVC::numberOfSectionsInTableView(ui::TableView&)
{
    // No sections at all while the coverage choice has no rows, so records never show before the
    // catalogue.
    if (chooser_->choice().rowCount() == 0) {
        return 0;
    }
    // One coverage section plus one section per record of the current tab.
    return 1 + static_cast<int>(paging().rows()->size());
}

int ZQCheXianJQVC::numberOfRowsInSection(ui::TableView&, int section)
{
    if (section == 0) {
        return chooser_->numberOfRows();
    }
    const auto record = recordAt(section);
    // A record has rows only while it is the open section and its ScoreDetail is a list.
    if (!record || !isOpen(section) || !record->ScoreDetail().isList()) {
        return 0;
    }
    return static_cast<int>(record->ScoreDetail().list()->size());
}

ui::TableViewCellPtr ZQCheXianJQVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.section == 0) {
        return chooser_->cellForRow(table, path.row);
    }
    // Reuses a detail cell or builds one with the default identifier.
    auto cell = std::dynamic_pointer_cast<ZQCheXianJQCell>(table.dequeueReusableCellWithIdentifier(ZQCheXianJQCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<ZQCheXianJQCell>();
    }
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const auto details = modelsOf<IncomeDetailListData>(recordAt(path.section)->ScoreDetail());
    // The row index is checked against the detail list before its name and score are shown.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < details.size()) {
        const auto& detail = *details[static_cast<std::size_t>(path.row)];
        cell->textLb()->setText(detail.Name().text());
        cell->moneyLB()->setText(detail.Score().text());
    }
    return cell;
}

std::optional<double> ZQCheXianJQVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    // Section 0 rows are 45 high and detail rows are 30.
    return path.section == 0 ? kRowHeight : kDetailRowHeight;
}

std::optional<double> ZQCheXianJQVC::heightForHeaderInSection(ui::TableView&, int section)
{
    return section == 0 ? ZQCoverageChooser::kSectionHeaderHeight : kRecordHeaderHeight;
}

ui::ViewPtr ZQCheXianJQVC::viewForHeaderInSection(ui::TableView& table, int section)
{
    const double width = table.frame().width();
    if (section == 0) {
        auto header = chooser_->sectionHeaderView(width);
        // Grey side strips: the left one covers x 0..6, and for a width of 375 the right one
        // starts at x 369 and is 7 wide.
        header->addSubview(strip({0, 0, 6, ZQCoverageChooser::kSectionHeaderHeight}));
        header->addSubview(strip({width - 6, 0, 7, ZQCoverageChooser::kSectionHeaderHeight}));
        return header;
    }
    const auto record = recordAt(section);
    if (!record) {
        return nullptr;
    }
    auto header = ZQPointsHeadView::headerView(table);
    header->nameLabel().setText(record->Name().text());
    header->timeLabel().setText(record->Instime().text());
    header->pointsLabel().setText("+" + record->Score().text());
    header->countsLabel().setText("合计：" + record->Price().text());
    header->countsLabel().setHidden(false);
    // A closed record shows the side arrow, and the open one shows the down arrow.
    const bool open = isOpen(section);
    header->arrowBtn().setHidden(open);
    header->downArrowImage().setHidden(!open);
    auto& click = header->clickBtn();
    // Earlier targets are cleared first so repeated calls for a header do not stack handlers.
    click.removeAllTargets(ui::TouchUpInside);
    // The header is made tappable only when showSource accepts the record's SourceScore, and it is
    // tagged with its section so clickAction knows which record to toggle.
    if (header->showSource(record->SourceScore().intValue())) {
        click.setTag(section);
        click.setUserInteractionEnabled(true);
        click.addTarget(
            weak_from_this(), [this](ui::Control& sender) { clickAction(static_cast<ui::Button&>(sender)); },
            ui::TouchUpInside);
    }
    return header;
}

std::optional<double> ZQCheXianJQVC::heightForFooterInSection(ui::TableView&, int section)
{
    // Only section 0 has a footer: the 90-high quote form.
    return section == 0 ? kFormHeight : 0;
}

ui::ViewPtr ZQCheXianJQVC::viewForFooterInSection(ui::TableView&, int section)
{
    return section == 0 ? ceisiView_ : nullptr;
}

void ZQCheXianJQVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    // Rows trigger nothing; a tap only flashes the selection.
    table.deselectRowAtIndexPath(path, true);
}

// The coverage list's more button.

void ZQCheXianJQVC::clickBtnMore(ui::Button& sender)
{
    // Toggles between the expanded state ("收起" with an up arrow) and the collapsed state ("更多险种"
    // with a down arrow), then has the chooser reload its rows.
    sender.setSelected(!sender.isSelected());
    if (sender.isSelected()) {
        sender.setTitle("     收起", ui::ControlState::Normal);
        sender.setImage(ui::Image::named("xiangshang.png"), ui::ControlState::Normal);
    } else {
        sender.setTitle("更多险种", ui::ControlState::Normal);
        sender.setImage(ui::Image::named("jiatou_xia.png"), ui::ControlState::Normal);
    }
    chooser_->reloadMore();
}

// The quote form.

void ZQCheXianJQVC::pickeSelect(ui::Button& sender) { form_->pickeSelect(sender); }

// No lift for any field at any keyboard position.
double ZQCheXianJQVC::keyboardLift(const ui::View&, double) { return 0; }

void ZQCheXianJQVC::goBiJiaAction() { form_->openQuote(*this); }

// Leaving the workbench.

void ZQCheXianJQVC::siteRightAction()
{
    // Closes the price keyboard before the quick quote screen is pushed.
    if (auto* field = inputPriceTF()) {
        field->resignFirstResponder();
    }
    auto quickQuote = std::make_shared<ZQCheXianFastVC>();
    quickQuote->hidesBottomBarWhenPushed = true;
    pushNewViewController(quickQuote);
}

void ZQCheXianJQVC::pointsAction()
{
    auto points = std::make_shared<ZQMyPointsVC>();
    points->hidesBottomBarWhenPushed = true;
    pushNewViewController(points);
}

void ZQCheXianJQVC::setHistoryAction()
{
    auto cars = std::make_shared<ZQMyCarVC>();
    cars->hidesBottomBarWhenPushed = true;
    pushNewViewController(cars);
}

// The activity: the workbench leaves the session's activity address alone.

void ZQCheXianJQVC::showActivity(const ZQActivityCompatibleData& answer)
{
    // Both values are stored even without an activity, because openActivity and the badge read
    // them later.
    hasActivity_ = answer.HasActivity().text();
    webUrlString_ = answer.Url().text();
    // Only HasActivity 1 adds the badge; if the session's userChecked is not 1, the activity page
    // also opens at once.
    if (answer.HasActivity().intValue() != 1) {
        return;
    }
    addBadge();
    if (ZQUserInfoAD::defaultUserInfoAD().userChecked().intValue() != 1) {
        openActivity(webUrlString_);
    }
}

void ZQCheXianJQVC::addBadge()
{
    // At most one badge: a live badge_ means one is already in the view.
    if (badge_.lock()) {
        return;
    }
    auto badge = ZQDargImageView::activityBadge(whileAlive(&ZQCheXianJQVC::enterEvent));
    view()->addSubview(badge);
    // Held weakly, as the view hierarchy owns the badge; once the badge is gone, addBadge can add
    // a new one.
    badge_ = badge;
}

void ZQCheXianJQVC::enterEvent() { openActivity(webUrlString_); }

void ZQCheXianJQVC::openActivity(const std::string& address)
{
    // The activity screen gets the stored address and the HasActivity text.
    auto activity = std::make_shared<ZQActiviesVC>();
    activity->setWebString(address);
    activity->setHasActivity(hasActivity_);
    activity->hidesBottomBarWhenPushed = true;
    pushNewViewController(activity);
}
