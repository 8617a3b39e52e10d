/*
 * Lists the user's gifts page by page, one table section per gift. Row 0 of each section is a
 * spacer and row 1 is the gift. Gifts with a code use ZQPresentCell and all others use
 * ZQOrderFinshActiviCell. Headers and spacer heights depend on the gift's kind, and a section's
 * footer shows the usage guide while its number is in onArray_. Header taps, the top band and row
 * taps call toggleGuide, requestShow or shareCode, and the copy band copies the code. Each toggle
 * reloads the whole table so every view reflects onArray_.
 */
#include "mall/ZQPresentVC.h"

#include "mall/ZQPresentCell.h"
#include "mall/ZQShareItems.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQOrderFinshActiviCell.h"
#include "order/ZQOrderRouting.h"
#include "platform/core/Settings.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextMeasure.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

using ZQPalette::kBackground;
using ZQPalette::kOrange;
// The state tag's colour for an unused gift; any used gift takes orange.
const ui::Color kUnusedTag = ui::Color::rgb(140, 201, 238);
// Only status 0 counts as unused; every other value is treated as used.
constexpr int kUnused = 0;
// The usage guide in the section's footer.
constexpr double kGuideX = 8;
constexpr double kGuideY = 6;
constexpr double kGuideMinHeight = 40;
constexpr double kGuideFooterHeight = 50;

double screenWidth() { return ZQUtils::GetScreeWidth(); }

ui::Font guideFont() { return ui::Font::system(14); }

} // namespace

ZQPresentVC::ZQPresentVC() : ZQBaseTableViewController("ZQPresentVC") { outlet("customTableView", customTableView_); }

void ZQPresentVC::viewDidLoad()
{
    ZQBaseTableViewController::viewDidLoad();
    view()->setBackgroundColor(kBackground);
    setTitle("我的礼品");
    edgesForExtendedLayout = ui::EdgeNone;
    auto table = customTableView_.lock();
    setTableView(table);
    table->setTableFooterView(std::make_shared<ui::View>());
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    // The bands' actions get the controller as a weak target and reach it through the captured
    // this.
    table->registerCell(ZQPresentCell::kIdentifier, [weak = weak_from_this(), this] {
        auto cell = std::make_shared<ZQPresentCell>();
        cell->setBtn()->addTarget(
            weak, [this](ui::Control& band) { setAction(band); }, ui::TouchUpInside);
        cell->copyBtn()->addTarget(
            weak, [this](ui::Control& band) { fuziAction(band); }, ui::TouchUpInside);
        return cell;
    });
    table->registerCell(ZQOrderFinshActiviCell::kIdentifier, [] { return std::make_shared<ZQOrderFinshActiviCell>(); });
    // The row-0 spacer, coloured like the background.
    registerSpacerCell(*table, kSpacerCell, kBackground);
    setFooter(std::make_shared<ui::LoadMoreFooter>());
    setHeader(std::make_shared<ui::RefreshHeader>());
    setPageKeys("list", "count");
    footer()->setHidden(true);
    // The footer stays hidden for the first request.
    loadPage(paging().firstPage());
    sharePanel_.addShareView();
    setRightFlowButton("使用说明", 70, kOrange, &ZQPresentVC::setRightAction);
}

void ZQPresentVC::loadPage(int page)
{
    auto http = ZQGiftListHttp::create();
    http->parameter()->setToken(token());
    // The page goes out as a string value.
    http->parameter()->setPage(core::Value(std::to_string(page)));
    requestPage(http, page);
}

void ZQPresentVC::showRows()
{
    ZQBaseTableViewController::showRows();
    // An empty result leaves the table as it was; nothing here hides it again.
    if (!dataSource()->empty()) {
        customTableView()->setHidden(false);
    }
}

// The gifts.

std::shared_ptr<GiftListData> ZQPresentVC::giftAt(int section) { return rowAt<GiftListData>({section, 1}); }

const core::Value& ZQPresentVC::rowValueAt(ui::IndexPath path)
{
    // Every row of a section shows that section's gift.
    return ZQBaseTableViewController::rowValueAt({0, path.section});
}

bool ZQPresentVC::hasCode(const GiftListData& gift)
{
    // A code that is an empty value or empty text counts as absent.
    return !core::isEmptyValue(gift.ExchangeCode()) && !gift.ExchangeCode().text().empty();
}

ZQPresentVC::Kind ZQPresentVC::kindOf(const GiftListData& gift)
{
    // This is the same rule as ZQPresentCell's activity test, so both kinds stay in step.
    if (gift.ActivityID().intValue() < 1) {
        return Kind::OrderGift;
    }
    return hasCode(gift) ? Kind::ActivityGiftWithCode : Kind::PlainActivityGift;
}

int ZQPresentVC::numberOfSectionsInTableView(ui::TableView&) { return static_cast<int>(dataSource()->size()); }

int ZQPresentVC::numberOfRowsInSection(ui::TableView&, int) { return 2; }

ui::TableViewCellPtr ZQPresentVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    if (path.row == 0) {
        // Row 0 is always the spacer, whatever the gift.
        return table.dequeueReusableCellWithIdentifier(kSpacerCell);
    }
    const auto gift = giftAt(path.section);
    // Gifts without a code use the simpler cell, with false as its third argument.
    if (!hasCode(*gift)) {
        auto cell = std::static_pointer_cast<ZQOrderFinshActiviCell>(
            table.dequeueReusableCellWithIdentifier(ZQOrderFinshActiviCell::kIdentifier));
        cell->show(gift->GiftTitle().text(), gift->GiftDetail().text(), false);
        return cell;
    }
    auto cell =
        std::static_pointer_cast<ZQPresentCell>(table.dequeueReusableCellWithIdentifier(ZQPresentCell::kIdentifier));
    cell->showGift(*gift, path.section, onArray_.contains(path.section));
    return cell;
}

std::optional<double> ZQPresentVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    const auto gift = giftAt(path.section);
    if (path.row == 0) {
        // Only order gifts show the spacer; for activity gifts it is 0 high.
        return kindOf(*gift) == Kind::OrderGift ? kThinHeaderHeight : 0;
    }
    // The heights follow the same hasCode choice as cellForRowAtIndexPath.
    return hasCode(*gift) ? ZQPresentCell::heightFor(*gift) : ZQOrderFinshActiviCell::kHeight;
}

std::optional<double> ZQPresentVC::heightForHeaderInSection(ui::TableView&, int section)
{
    // Only a plain activity gift gets the taller header, with its company, state tag and "如何使用".
    return kindOf(*giftAt(section)) == Kind::PlainActivityGift ? kActivityHeaderHeight : kThinHeaderHeight;
}

ui::ViewPtr ZQPresentVC::viewForHeaderInSection(ui::TableView&, int section)
{
    const auto gift = giftAt(section);
    auto header = std::make_shared<ZQBaoXianHeaderVC>();
    header->setTag(section);
    header->setClipsToBounds(true);
    // For other kinds the arrows are hidden and no tap is added, so the header cannot toggle the
    // guide.
    if (kindOf(*gift) != Kind::PlainActivityGift) {
        header->jiantouImage()->setHidden(true);
        header->jiatouXiaImage()->setHidden(true);
        header->grayLB()->setTextColor(kOrange);
        return header;
    }
    header->nameLB()->setText(gift->Company().text());
    header->nameLB()->setTextColor(ui::Color::rgb(51, 51, 51));
    auto& state = *header->huodonLB();
    const bool unused = gift->Status().intValue() == kUnused;
    const ui::Color colour = unused ? kUnusedTag : kOrange;
    state.setText(unused ? "未使用" : "已使用");
    state.setTextColor(colour);
    state.layer().setBorderWidth(1);
    state.layer().setBorderColor(colour);
    state.layer().setCornerRadius(3);
    // At width 375 the label runs from x 280 to 350.
    auto how = std::make_shared<ui::Label>(ui::Rect(screenWidth() - 95, 15, 70, 25));
    how->setText("如何使用");
    how->setFont(ui::Font::system(14));
    how->setTextColor(ui::Color::rgb(5, 40, 61));
    header->addSubview(how);
    // The header is rebuilt on every reload, so it shows the current open or closed state.
    header->showUnfolded(onArray_.contains(section));
    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [toggle = whileAlive(&ZQPresentVC::huodongAction), section](ui::GestureRecognizer&) { toggle(section); }));
    return header;
}

double ZQPresentVC::guideHeight(const GiftListData& gift)
{
    // The guide wraps 8 points in from each side, for example 359 wide on a 375 screen.
    const double width = screenWidth() - 2 * kGuideX;
    return ui::textmeasure::boundingSize(gift.GiftGuide().text(), guideFont(), {width, 0}).height;
}

std::optional<double> ZQPresentVC::heightForFooterInSection(ui::TableView&, int section)
{
    if (!onArray_.contains(section)) {
        return 0;
    }
    const double guide = guideHeight(*giftAt(section));
    // A guide measuring 60 gives a footer of 80, and any guide up to 40 gives 50. A closed section
    // gets 0 and no footer view.
    return guide > kGuideMinHeight ? guide + 20 : kGuideFooterHeight;
}

ui::ViewPtr ZQPresentVC::viewForFooterInSection(ui::TableView& table, int section)
{
    if (!onArray_.contains(section)) {
        return nullptr;
    }
    const auto gift = giftAt(section);
    const double width = screenWidth();
    // The label is at least 40 high. For example, a guide of 30 gets a 40-high label starting at y
    // 6 in a 50-high footer.
    const double height = std::max(guideHeight(*gift), kGuideMinHeight);
    // The view takes its height from heightForFooterInSection, so the two always agree.
    auto footer = std::make_shared<ui::View>(ui::Rect(0, 0, width, *heightForFooterInSection(table, section)));
    footer->setBackgroundColor(ui::Color::white());
    auto guide = std::make_shared<ui::Label>(ui::Rect(kGuideX, kGuideY, width - 2 * kGuideX, height));
    guide->setFont(guideFont());
    guide->setTextColor(ui::Color::rgb(103, 103, 103));
    guide->setNumberOfLines(0);
    guide->setText(gift->GiftGuide().text());
    footer->addSubview(guide);
    // A 1-point line across the footer's top, starting at x 8 and stopping 16 points short of the
    // right edge.
    auto line = std::make_shared<ui::View>(ui::Rect(kGuideX, 0, width - 24, 1));
    line->setBackgroundColor(ui::Color::rgb(199, 199, 199));
    footer->addSubview(line);
    return footer;
}

// Taps.

void ZQPresentVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    const auto gift = giftAt(path.section);
    // Only a code not used yet is worth sharing.
    if (kindOf(*gift) != Kind::OrderGift || gift->Status().intValue() != kUnused || !hasCode(*gift)) {
        return;
    }
    shareCode(*gift);
}

void ZQPresentVC::shareCode(const GiftListData& gift)
{
    const auto& settings = core::Settings::current();
    // The QQ text is derived from this same chat text.
    const std::string weixinCount =
        ZQShareItems::codeText(gift.GiftTitle().text(), gift.Price().stringValue(), gift.ExchangeCode().text());
    // The chat names the rules on the second mobile web site, the text
    // message the main web site.
    sharePanel_.setItems(ZQShareItems::redemptionCode(weixinCount, ZQShareItems::codeQQText(weixinCount),
                                                      settings.resolvedSecondWebHost() + "#/convert",
                                                      settings.resolvedMainWebHost()));
    sharePanel_.showShareView();
}

void ZQPresentVC::setAction(ui::Control& sender)
{
    const int section = sender.tag();
    // A tag outside the loaded list, such as from a reused cell after the list shrank, is ignored.
    if (section < 0 || static_cast<std::size_t>(section) >= dataSource()->size()) {
        return;
    }
    const auto gift = giftAt(section);
    // For an order gift the top band opens its order; for any other gift it toggles the guide.
    if (kindOf(*gift) == Kind::OrderGift) {
        requestShow(gift->OrderID().text());
        return;
    }
    toggleGuide(section);
}

void ZQPresentVC::huodongAction(int section) { toggleGuide(section); }

void ZQPresentVC::toggleGuide(int section)
{
    // erase returns 0 when the section was closed, so the section is then added. This gives one
    // toggle per call.
    if (!onArray_.erase(section)) {
        onArray_.insert(section);
    }
    // The whole table is reloaded so the header, the cell's arrows and the footer all change
    // together.
    customTableView()->reloadData();
}

void ZQPresentVC::fuziAction(ui::Control& sender)
{
    const int section = sender.tag();
    if (section < 0 || static_cast<std::size_t>(section) >= dataSource()->size()) {
        return;
    }
    const auto gift = giftAt(section);
    // The same conditions as sharing apply, so an order gift is refused here even with a code.
    if (kindOf(*gift) == Kind::OrderGift || gift->Status().intValue() != kUnused || !hasCode(*gift)) {
        return;
    }
    ui::Pasteboard::general().setString(gift->ExchangeCode().text());
    showText("复制成功");
}

void ZQPresentVC::requestShow(const std::string& safeOrderID)
{
    // When the controller is not in front, the tap does nothing.
    if (!isInFront()) {
        return;
    }
    // ZQOrderRouting builds both the endpoint and the request for the order number.
    auto lookup = ZQOrderRouting::lookup(*this, safeOrderID);
    send(lookup.endpoint, std::move(lookup.request));
}

void ZQPresentVC::setRightAction()
{
    if (!isInFront()) {
        return;
    }
    auto rules = std::make_shared<ZQWebViewCtrl>();
    // The same rules page that shareCode names for the chat.
    rules->setUrl(core::Settings::current().resolvedSecondWebHost() + "#/convert");
    rules->setHeadline("兑换码使用规则");
    rules->hidesBottomBarWhenPushed = true;
    pushNewViewController(std::move(rules));
}

void ZQPresentVC::clearKeyboard()
{
    ZQBaseTableViewController::clearKeyboard();
    // The share panel is also put away wherever the keyboard is cleared.
    sharePanel_.hideShareView();
}
