/*
 * Shows a paid order in one table of five sections: prize, redemption codes, address, premium and
 * gifts. viewDidLoad wires the table to this object, registers its cell kinds and sends the order
 * request once. When the answer is valid, the activity and prize flags are set from it, and
 * setUserInfo fills the row lists and reloads. Every table callback reads the answer through
 * order() and these lists. Row taps share a code or the prize through two separate share panels,
 * or push another screen. huodongBool_ decides whether the prize's usage guide hangs under the
 * prize section as its footer. Back depends on how the screen was opened: presented, reached from
 * the payment result, or pushed.
 */
#include "order/ZQOrderFinishDetailVC.h"

#include "account/ZQMyLocationCell.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQActiviesVC.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "mall/ZQPresentVC.h"
#include "mall/ZQShareItems.h"
#include "mall/ZQWebViewCtrl.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQInsuranceListVC.h"
#include "order/ZQOrderDetailCall.h"
#include "order/ZQOrderFinshActiviCell.h"
#include "order/ZQOrderFinshDetailCell.h"
#include "order/ZQOrderListVC.h"
#include "order/ZQOrderRows.h"
#include "platform/core/Settings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

namespace {

using ZQPalette::kDark;
using ZQPalette::kOrange;
// The grey of value text, and the colour of an unused prize's state label and border.
const ui::Color kValue = ui::Color::rgb(103, 103, 103);
const ui::Color kNotUsed = ui::Color::rgb(140, 201, 238);
using ZQPalette::kListBackground;
// kGuideHeight is the height of the usage-guide footer. The other three are row heights used by
// heightForRowAtIndexPath.
constexpr double kGapHeight = 5;
constexpr double kAddressHeight = 85;
constexpr double kPremiumHeight = 45;
constexpr double kGuideHeight = 60;

// Every value shown or shared goes through this, so the answer's values are turned into text in
// one place.
std::string textOf(const core::Value& value) { return ZQOrderRows::textOf(value); }

// The redemption rules on the second mobile web site.
std::string codeRulesAddress() { return core::Settings::current().resolvedSecondWebHost() + "#/convert"; }

// The share text of a redemption code, without its closing address and help line.
std::string codeStem(const ProductlistData& product)
{
    // Worked example: name "A", price "99" and code "X" give "A ¥99元/年的兑换码是X,…请前往". shareCode then
    // appends the rules address and the help line to make the long text.
    return textOf(product.ProductName()) + " ¥" + textOf(product.Price()) + "元/年的兑换码是" +
           textOf(product.ExchangeCode()) +
           ",服务内容是代办车辆维修、事故理赔，请到途沃驾伴app上兑换该服务。如需查看兑换码使用流程，请前往";
}

// Reads the service phone from the current settings on each call.
std::string helpLine() { return "。如需帮助，请拨打" + core::Settings::current().servicePhone; }

// The system font of 13 on a 320-point screen.
void fitNarrowScreen(ui::Label& label)
{
    // Only an exact width of 320 changes the font; every other width keeps the label's own font.
    if (ZQUtils::GetScreeWidth() == 320) {
        label.setFont(ui::Font::system(13));
    }
}

} // namespace

// Binds the outlets by name. The footer outlet stays weak until viewDidLoad takes a strong hold on
// it.
ZQOrderFinishDetailVC::ZQOrderFinishDetailVC() : ZQOrderLookupVC("ZQOrderFinishDetailVC")
{
    outlet("tableView", tableView_);
    outlet("statusLB", statusLB_);
    outlet("footView", footOutlet_);
}

// The table can outlive this object, so both links back to this object are cleared first.
ZQOrderFinishDetailVC::~ZQOrderFinishDetailVC()
{
    if (auto table = tableView_.lock()) {
        table->setDelegate({});
        table->setDataSource({});
    }
}

void ZQOrderFinishDetailVC::viewDidLoad()
{
    ZQOrderLookupVC::viewDidLoad();
    setTitle("订单详情");
    // The flags start false on each load, so before the answer the prize section has no rows, no
    // header and no footer.
    ceisiBool_ = false;
    choujiangBool_ = false;
    huodongBool_ = false;
    view()->setBackgroundColor(kListBackground);
    orderShowHttp_ = ZQOrderShowHttp::create();
    // Takes a strong reference before the removal, so the view survives leaving its place. It can
    // then be returned as the prize section's footer, and it is unhidden for that use only.
    footView_ = footOutlet_.lock();
    if (footView_) {
        footView_->removeFromSuperview();
        footView_->setHidden(false);
    }
    // The table outlet must be bound by this point, because it is dereferenced without a check.
    auto& table = *tableView();
    table.setBackgroundColor(kListBackground);
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
    // This is the default row height. heightForRowAtIndexPath returns a height for every section,
    // which replaces it.
    table.setRowHeight(kRowHeight);
    table.setTableFooterView(std::make_shared<ui::View>());
    table.registerCell(ZQOrderFinshActiviCell::kIdentifier, [] { return std::make_shared<ZQOrderFinshActiviCell>(); });
    table.registerCell(ZQOrderFinshDetailCell::kIdentifier, [] { return std::make_shared<ZQOrderFinshDetailCell>(); });
    table.registerCell(ZQMyLocationCell::kIdentifier,
                       [] { return std::make_shared<ZQMyLocationCell>(ZQMyLocationCell::kIdentifier); });
    table.registerCell(ZQOrderDetailCall::kIdentifier, [] { return std::make_shared<ZQOrderDetailCall>(); });
    table.registerCell(ZQOrderRows::kGiftCell, ZQOrderRows::makeGiftCell);
    // With no answer yet, the table shows one address row, no premium rows and, with no gifts,
    // four sections.
    table.reloadData();
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    shareView_.addShareView();
    huodonShareView_.addShareView();
    // This screen always shows the paid state.
    statusLB()->setText(" 已付款 ");
    statusLB()->setTextColor(ui::Color::rgb(137, 202, 158));
    request();

    // The right bar button calls customer service. Its accessibility identifier names it for
    // lookups.
    auto call = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 25, 50));
    call->setImage(ui::Image::named("yuye"), ui::ControlState::Normal);
    call->setAccessibilityIdentifier("callNumber");
    addAction(*call, &ZQOrderFinishDetailVC::setRightAction);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(call));
    auto back = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 10, 50));
    back->setImage(ui::Image::named("jiantou"), ui::ControlState::Normal);
    addAction(*back, &ZQOrderFinishDetailVC::setbtnAction);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
}

void ZQOrderFinishDetailVC::request()
{
    // std::exchange stores true and returns the old value. The first call sees false and sends;
    // every later call returns here.
    if (std::exchange(requested_, true)) {
        return;
    }
    auto& sent = *orderShowHttp_->parameter();
    sent.setSafeOrderID(core::Value(safeOrderID()));
    sent.setNew(core::Value("1"));
    sent.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    // Runs only for an answer the send path accepts. ShowActivity and IsPrize count as true for
    // any non-zero integer, so an IsPrize of "1" adds the prize row.
    send(orderShowHttp_, {.spinner = "加载中...", .valid = [this](ZQOrderShowHttp&) {
                              ceisiBool_ = order().ShowActivity().intValue() != 0;
                              choujiangBool_ = order().IsPrize().intValue() != 0;
                              setUserInfo();
                          }});
}

void ZQOrderFinishDetailVC::setUserInfo()
{
    // The labels and values come back as parallel lists. premiumCell indexes both with the same
    // row, so they must stay the same length.
    auto rows = ZQOrderRows::premiumRows(order(), "被保人");
    userInfoArray_ = std::move(rows.labels);
    userMessageArray_ = std::move(rows.values);
    userGiftArray_.clear();
    // An item that is not a GiftsData becomes an empty one. The row count then matches the
    // answer's list and each gift keeps its position.
    if (const auto gifts = order().Gift().list()) {
        for (const auto& item : gifts->items()) {
            auto gift = item.as<GiftsData>();
            userGiftArray_.push_back(gift ? gift : GiftsData::create());
        }
    }
    tableView()->reloadData();
}

bool ZQOrderFinishDetailVC::hasOwnPackage() const { return ZQOrderRows::hasOwnPackage(order()); }

// Falls back to an empty prize, so callers can always dereference the result.
std::shared_ptr<PrizeData> ZQOrderFinishDetailVC::prize() const
{
    auto prize = order().Prize();
    return prize ? prize : PrizeData::create();
}

bool ZQOrderFinishDetailVC::prizeHasCode() const
{
    const auto& code = prize()->ExchangeCode();
    // Both checks must pass: a missing or null code fails the first, and a code that renders as
    // empty text fails the second.
    return !core::isEmptyValue(code) && !textOf(code).empty();
}

int ZQOrderFinishDetailVC::productCount() const
{
    const auto products = order().ProductList().list();
    return products ? static_cast<int>(products->size()) : 0;
}

std::shared_ptr<ProductlistData> ZQOrderFinishDetailVC::productAt(int row) const
{
    const auto products = order().ProductList().list();
    // A row outside the list, or an item that is not a product, yields an empty product instead of
    // a null.
    auto product = products && row >= 0 && row < static_cast<int>(products->size())
                       ? products->items()[static_cast<std::size_t>(row)].as<ProductlistData>()
                       : nullptr;
    return product ? product : ProductlistData::create();
}

// Without gifts the gift section, index 4, is left out entirely.
int ZQOrderFinishDetailVC::numberOfSectionsInTableView(ui::TableView&) { return hasGifts() ? 5 : 4; }

int ZQOrderFinishDetailVC::numberOfRowsInSection(ui::TableView&, int section)
{
    switch (section) {
    // The prize row exists only when the order won a prize. The activity alone appears only as a
    // header.
    case kPrizeSection: return choujiangBool_ ? 1 : 0;
    case kCodeSection: return productCount();
    case kAddressSection: return 1;
    case kPremiumSection: return static_cast<int>(userInfoArray_.size());
    // Row 0 is the gift-package row, followed by one row per gift; two gifts give three rows.
    case kGiftSection: return hasGifts() ? 1 + static_cast<int>(userGiftArray_.size()) : 0;
    default: return 0;
    }
}

ui::TableViewCellPtr ZQOrderFinishDetailVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    switch (path.section) {
    case kPrizeSection: return prizeCell(table);
    case kCodeSection: return codeCell(table, *productAt(path.row));
    case kAddressSection: return addressCell(table);
    case kPremiumSection: return premiumCell(table, path.row);
    // Only the gift section reaches this default.
    default: return giftCell(table, path.row);
    }
}

ui::TableViewCellPtr ZQOrderFinishDetailVC::prizeCell(ui::TableView& table)
{
    const auto won = prize();
    // A prize with a code is shown in the same cell as a redemption code, otherwise in the
    // activity cell. heightForRowAtIndexPath makes the same choice, so height and cell agree.
    if (prizeHasCode()) {
        auto cell = std::static_pointer_cast<ZQOrderFinshDetailCell>(
            table.dequeueReusableCellWithIdentifier(ZQOrderFinshDetailCell::kIdentifier));
        cell->showCode({textOf(won->GiftTitle()), textOf(won->Price()), textOf(won->ExchangeCode()),
                        textOf(won->GiftDetail()), textOf(won->ExpireTime()), won->Status()});
        return cell;
    }
    auto cell = std::static_pointer_cast<ZQOrderFinshActiviCell>(
        table.dequeueReusableCellWithIdentifier(ZQOrderFinshActiviCell::kIdentifier));
    cell->show(textOf(won->GiftTitle()), textOf(won->GiftDetail()), true);
    return cell;
}

ui::TableViewCellPtr ZQOrderFinishDetailVC::codeCell(ui::TableView& table, const ProductlistData& product)
{
    auto cell = std::static_pointer_cast<ZQOrderFinshDetailCell>(
        table.dequeueReusableCellWithIdentifier(ZQOrderFinshDetailCell::kIdentifier));
    // The product's PropertyName fills the detail slot where a prize uses its GiftDetail.
    cell->showCode({textOf(product.ProductName()), textOf(product.Price()), textOf(product.ExchangeCode()),
                    textOf(product.PropertyName()), textOf(product.ExpireTime()), product.Status()});
    return cell;
}

ui::TableViewCellPtr ZQOrderFinishDetailVC::addressCell(ui::TableView& table)
{
    auto cell = std::static_pointer_cast<ZQMyLocationCell>(
        table.dequeueReusableCellWithIdentifier(ZQMyLocationCell::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const auto address = order().Address();
    // A missing address leaves all three labels empty.
    cell->locationLabel()->setText(address ? textOf(address->Addr()) : std::string());
    cell->nameLabel()->setText(address ? textOf(address->Receiver()) : std::string());
    cell->phoneLabel()->setText(address ? textOf(address->Mobile()) : std::string());
    // The cell's arrow and its default-address marks are all hidden on this screen.
    cell->jiantouImage()->setHidden(true);
    cell->defaultLB()->setHidden(true);
    cell->morenLB()->setHidden(true);
    return cell;
}

ui::TableViewCellPtr ZQOrderFinishDetailVC::premiumCell(ui::TableView& table, int row)
{
    auto cell = std::static_pointer_cast<ZQOrderDetailCall>(
        table.dequeueReusableCellWithIdentifier(ZQOrderDetailCall::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const auto index = static_cast<std::size_t>(row);
    cell->textLB()->setText(userInfoArray_.at(index));
    cell->detailLB()->setText(userMessageArray_.at(index));
    // With the app's own package, only rows 0 and 1 show their values in orange.
    cell->detailLB()->setTextColor(hasOwnPackage() && row < 2 ? kOrange : kValue);
    return cell;
}

ui::TableViewCellPtr ZQOrderFinishDetailVC::giftCell(ui::TableView& table, int row)
{
    auto cell =
        std::static_pointer_cast<ZQOrderDetailCall>(table.dequeueReusableCellWithIdentifier(ZQOrderRows::kGiftCell));
    // Row 0 is the package row; a gift row maps to userGiftArray_[row − 1].
    if (row == 0) {
        cell->textLB()->setText(kGiftPackTitle);
        cell->detailLB()->setText("去领取");
        cell->detailLB()->setTextColor(kDark);
        return cell;
    }
    const auto& gift = *userGiftArray_.at(static_cast<std::size_t>(row - 1));
    cell->textLB()->setText(textOf(gift.GiftName()));
    cell->detailLB()->setText("¥" + textOf(gift.Price()) + "/年");
    cell->detailLB()->setTextColor(kValue);
    return cell;
}

std::optional<double> ZQOrderFinishDetailVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath path)
{
    switch (path.section) {
    // Mirrors prizeCell's choice between the two cells.
    case kPrizeSection: return prizeHasCode() ? ZQOrderFinshDetailCell::kHeight : ZQOrderFinshActiviCell::kHeight;
    case kCodeSection: return ZQOrderFinshDetailCell::kHeight;
    case kAddressSection: return kAddressHeight;
    default: return kPremiumHeight;
    }
}

std::optional<double> ZQOrderFinishDetailVC::heightForHeaderInSection(ui::TableView&, int section)
{
    switch (section) {
    // The header appears for either flag. viewForHeaderInSection prefers the prize header when
    // both are set.
    case kPrizeSection: return ceisiBool_ || choujiangBool_ ? kHeaderHeight : 0;
    case kCodeSection: return productCount() > 0 ? kHeaderHeight : 0;
    case kPremiumSection: return kHeaderHeight;
    // The address and gift sections get a 5-point gap with no view in it.
    default: return kGapHeight;
    }
}

std::optional<double> ZQOrderFinishDetailVC::heightForFooterInSection(ui::TableView&, int section)
{
    // The footer exists only while the usage guide is open.
    return section == kPrizeSection && huodongBool_ ? kGuideHeight : 0;
}

ui::ViewPtr ZQOrderFinishDetailVC::viewForFooterInSection(ui::TableView&, int section)
{
    return section == kPrizeSection && huodongBool_ ? footView_ : nullptr;
}

ui::ViewPtr ZQOrderFinishDetailVC::viewForHeaderInSection(ui::TableView&, int section)
{
    switch (section) {
    case kPrizeSection:
        if (choujiangBool_) {
            return prizeHeader();
        }
        return ceisiBool_ ? activityHeader() : nullptr;
    case kCodeSection: return productCount() > 0 ? codeHeader() : nullptr;
    case kPremiumSection: return premiumHeader();
    default: return nullptr;
    }
}

std::shared_ptr<ZQBaoXianHeaderVC> ZQOrderFinishDetailVC::header()
{
    // Each call builds a new header, so headers are never shared between sections.
    auto made = std::make_shared<ZQBaoXianHeaderVC>();
    made->grayLB()->setTextColor(kOrange);
    return made;
}

void ZQOrderFinishDetailVC::onHeaderTap(ZQBaoXianHeaderVC& header, void (ZQOrderFinishDetailVC::*action)())
{
    // The tap runs `action` on this screen through the wrapper returned by whileAlive.
    header.addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([run = whileAlive(action)](ui::GestureRecognizer&) { run(); }));
}

void ZQOrderFinishDetailVC::addHeaderButton(ZQBaoXianHeaderVC& header, const std::string& title, double rightInset,
                                            void (ZQOrderFinishDetailVC::*action)())
{
    // The button's left edge sits `rightInset` points from the screen's right edge. With an inset
    // of 95 on a 320-point screen, x is 225 and the button is 70 wide.
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom,
                                               ui::Rect(ZQUtils::GetScreeWidth() - rightInset, 15, 70, 25));
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(kOrange, ui::ControlState::Normal);
    button->setTitleFont(ui::Font::system(14));
    addAction(*button, action);
    header.addSubview(button);
}

ui::ViewPtr ZQOrderFinishDetailVC::activityHeader()
{
    auto made = header();
    made->nameLB()->setText(textOf(order().ActivityText()));
    made->nameLB()->setTextColor(kOrange);
    fitNarrowScreen(*made->nameLB());
    // The activity header always shows the folded state.
    made->showUnfolded(false);
    onHeaderTap(*made, &ZQOrderFinishDetailVC::choujiangAction);
    return made;
}

ui::ViewPtr ZQOrderFinishDetailVC::prizeHeader()
{
    const auto won = prize();
    auto made = header();
    made->nameLB()->setText(textOf(won->Company()));
    made->nameLB()->setTextColor(kDark);
    fitNarrowScreen(*made->nameLB());
    auto& state = *made->huodonLB();
    // A Status of 0 means unused. Any other value is shown as used, in orange.
    const bool notUsed = won->Status().intValue() == 0;
    state.setText(notUsed ? "未使用" : "已使用");
    state.setTextColor(notUsed ? kNotUsed : kOrange);
    state.layer().setBorderWidth(1);
    state.layer().setCornerRadius(3);
    state.layer().setBorderColor(notUsed ? kNotUsed : kOrange);
    addHeaderButton(*made, "如何使用", 95, &ZQOrderFinishDetailVC::huodongAction);
    // The arrow follows whether the usage guide is open.
    made->showUnfolded(huodongBool_);
    return made;
}

ui::ViewPtr ZQOrderFinishDetailVC::codeHeader()
{
    auto made = header();
    made->nameLB()->setText("途沃车险兑换码");
    made->nameLB()->setTextColor(kDark);
    made->hideArrows();
    addHeaderButton(*made, "如何使用?", 80, &ZQOrderFinishDetailVC::setBtnAction);
    return made;
}

ui::ViewPtr ZQOrderFinishDetailVC::premiumHeader()
{
    auto made = header();
    made->nameLB()->setText("合计");
    made->nameLB()->setTextColor(kOrange);
    const auto& total = order().Price();
    // Only a positive total is shown as the answer's text. Zero, a negative value or a non-numeric
    // value all show "¥ 0".
    made->grayLB()->setText(total.doubleValue() > 0 ? "¥" + textOf(total) : "¥ 0");
    made->showUnfolded(false);
    onHeaderTap(*made, &ZQOrderFinishDetailVC::tapAction);
    return made;
}

void ZQOrderFinishDetailVC::didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    table.deselectRowAtIndexPath(path, true);
    switch (path.section) {
    case kPrizeSection:
        // Opens the prize's share panel and marks the prize as what is shared. This does not
        // reload the table, so the guide footer changes only at the next reload.
        showhuodonView();
        huodongBool_ = true;
        return;
    case kCodeSection: {
        const auto product = productAt(path.row);
        // Only unused codes can be shared; a tap on a used code does nothing.
        if (product->Status().intValue() == ZQOrderFinshDetailCell::kNotUsed) {
            shareCode(*product);
        }
        return;
    }
    case kGiftSection:
        if (path.row == 0) {
            openGiftList();
        } else {
            // Maps the tapped row to its gift, skipping the package row.
            openGift(path.row - 1);
        }
        return;
    default: return;
    }
}

void ZQOrderFinishDetailVC::shareCode(const ProductlistData& product)
{
    // Keeps the short text and the full text with the rules address and help line. showShareView
    // reads both, and clearing huodongBool_ marks a code, not the prize, as what is shared.
    weixinCount_ = codeStem(product);
    count_ = weixinCount_ + codeRulesAddress() + helpLine();
    showShareView();
    huodongBool_ = false;
}

void ZQOrderFinishDetailVC::openGiftList()
{
    // Pushes only while this screen is in front.
    if (!isInFront()) {
        return;
    }
    auto gifts = std::make_shared<ZQPresentVC>();
    gifts->hidesBottomBarWhenPushed = true;
    pushNewViewController(gifts);
}

void ZQOrderFinishDetailVC::openGift(int index)
{
    // Ignores an index outside the gift list.
    if (!isInFront() || index < 0 || index >= static_cast<int>(userGiftArray_.size())) {
        return;
    }
    pushNewViewController(ZQOrderRows::giftProduct(*userGiftArray_[static_cast<std::size_t>(index)]));
}

void ZQOrderFinishDetailVC::choujiangAction()
{
    if (!isInFront()) {
        return;
    }
    auto activity = std::make_shared<ZQActiviesVC>();
    activity->setWebString(textOf(order().ActivityUrl()));
    activity->setOrderID(safeOrderID());
    activity->hidesBottomBarWhenPushed = true;
    pushNewViewController(activity);
}

void ZQOrderFinishDetailVC::huodongAction()
{
    // The reload updates both the guide footer and the prize header's arrow.
    huodongBool_ = !huodongBool_;
    tableView()->reloadData();
}

void ZQOrderFinishDetailVC::setBtnAction()
{
    if (!isInFront()) {
        return;
    }
    auto rules = std::make_shared<ZQWebViewCtrl>();
    rules->setUrl(codeRulesAddress());
    rules->setHeadline(kCodeRulesTitle);
    rules->hidesBottomBarWhenPushed = true;
    pushNewViewController(rules);
}

void ZQOrderFinishDetailVC::tapAction()
{
    if (!isInFront()) {
        return;
    }
    auto list = std::make_shared<ZQInsuranceListVC>();
    list->setSafeOrderID(safeOrderID());
    pushNewViewController(list);
}

// Places the call by loading a tel: address in a web view.
void ZQOrderFinishDetailVC::setRightAction() { callThroughWebView("tel:" + core::Settings::current().servicePhone); }

void ZQOrderFinishDetailVC::showShareView()
{
    const std::string page = codeRulesAddress();
    // The rules page is passed as both page arguments of the share items.
    shareView_.setItems(ZQShareItems::redemptionCode(weixinCount_, count_, page, page));
    shareView_.showShareView();
}

void ZQOrderFinishDetailVC::showhuodonView()
{
    const auto shared = order().SharePrize();
    // Without share data from the answer, the panel gets empty texts.
    const auto& content = shared ? *shared : *SharePrizeData::create();
    huodonShareView_.setItems(ZQShareItems::orderPrize(textOf(content.title()), textOf(content.content()),
                                                       textOf(content.link()), textOf(content.img())));
    huodonShareView_.showShareView();
}

void ZQOrderFinishDetailVC::hideShareView()
{
    shareView_.hideShareView();
    huodonShareView_.hideShareView();
}

void ZQOrderFinishDetailVC::clearKeyboard()
{
    // The base behaviour runs first, then both share panels close.
    ZQOrderLookupVC::clearKeyboard();
    hideShareView();
}

void ZQOrderFinishDetailVC::setbtnAction()
{
    // Back is ignored until the view has appeared.
    if (!viewDidApper()) {
        return;
    }
    // A screen presented from a notification is closed rather than popped.
    if (shareBaidu()) {
        dismissViewControllerAnimated(true);
        return;
    }
    if (isPayDoneVC) {
        backPastPayment();
        return;
    }
    if (auto* navigation = navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void ZQOrderFinishDetailVC::backPastPayment()
{
    auto* navigation = navigationController();
    if (!navigation) {
        return;
    }
    // Scans the stack from the bottom and pops to the first order list it finds.
    for (const auto& screen : navigation->viewControllers()) {
        if (dynamic_cast<ZQOrderListVC*>(screen.get())) {
            navigation->popToViewController(screen.get(), true);
            return;
        }
    }
    // With no order list, it closes the presentation the stack is in. Only when the stack is not
    // presented does it pop to the root.
    if (navigation->presentingViewController()) {
        navigation->dismissViewControllerAnimated(true);
        return;
    }
    navigation->popToRootViewControllerAnimated(true);
}
