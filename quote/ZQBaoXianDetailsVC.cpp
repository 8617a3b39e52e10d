/*
 * Shows one insurer's quote in detail. viewDidLoad builds the table and sends ZQInsurDetailHttp.
 * answered() then fills a price box (siteLable) and reloads a table with sections for own items,
 * the gift pack, four kinds of cover and the insurer's gifts. The own items the user picks live in
 * choice_, which is built from InsuranceIDAry; each pick or header check recomputes the price box
 * and reloads the table. Folding keeps two states: isSelected_ alone opens the own items section,
 * while every other section is open unless numArray_ holds it.
 */
#include "quote/ZQBaoXianDetailsVC.h"

#include "api/InsurancesText.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "order/ZQBaoXianHeaderVC.h"
#include "order/ZQWriteInformationVC.h"
#include "order/ZQWriteOrdersVC.h"
#include "platform/ui/GestureRecognizer.h"
#include "quote/ZQBaoXianDetailsCell.h"
#include "quote/ZQInsuranceTypeCell.h"
#include "quote/ZQPriceDetailCell.h"
#include "quote/ZQPriceDetailHeader.h"
#include "quote/ZQQuotePrice.h"
#include "quote/ZQSeviceVC.h"
#include "shell/ZQLoginVC.h"
#include "shell/ZQNavigationController.h"

#include <array>
#include <cstdio>

namespace {

const ui::Color kScreenBackground = ui::Color::rgb(242, 242, 242);
const ui::Color kTableBackground = ui::Color::rgb(240, 241, 241);
const ui::Color kDarkText = ui::Color::rgb(51, 51, 51);
const ui::Color kGreyText = ui::Color::rgb(103, 103, 103);
constexpr const char* kGiftPackCell = "ZQInsuranceTypeCellIdentfier";
constexpr const char* kCoverCell = "ZQBaoXianDetailsCellIdentfier";
constexpr const char* kOwnPrice = "途沃车险价";
constexpr double kPanelTop = 50;

// The headers' titles of sections 1 to 6.
constexpr std::array<const char*, ZQBaoXianDetailsVC::kSections> kSectionTitles{
    "", "途沃车险礼包", "基础险", "附加险", "不计免赔", "强制险", "保险公司礼品"};

// "¥%.1f/年" of the gift's price.
std::string yearlyPrice(float price)
{
    // 64 bytes hold the sign, the price with one decimal and the yearly mark; 12.34 shows as 12.3.
    char text[64];
    std::snprintf(text, sizeof text, "¥%.1f/年", static_cast<double>(price));
    return text;
}

// Anything but a list counts as 0 elements, so a missing gift list gives no rows.
std::size_t sizeOf(const core::Value& list) { return list.isList() ? list.list()->size() : 0; }

} // namespace

ZQBaoXianDetailsVC::ZQBaoXianDetailsVC() : ZQViewController("ZQBaoXianDetailsVC") { bindLayout(); }

ZQBaoXianDetailsVC::~ZQBaoXianDetailsVC() = default;

void ZQBaoXianDetailsVC::bindLayout()
{
    outlet("quoteBtn", quoteBtn_);
    outlet("serviceBtn", serviceBtn_);
    outlet("priceView", priceView_);
    outlet("oakNameLB", oakNameLB_);
    outlet("oakPriceLB", oakPriceLB_);
    outlet("secondNameLB", secondNameLB_);
    outlet("secondPriceLB", secondPriceLB_);
    outlet("thirdNameLB", thirdNameLB_);
    outlet("thirdPriceLB", thirdPriceLB_);
    outlet("tableView", tableView_);
    action("titleBtnClick", [this](ui::Control& sender) { titleBtnClick(sender); });
}

void ZQBaoXianDetailsVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    insurDetailHttp_ = ZQInsurDetailHttp::create();
    seviceVC_ = std::make_shared<ZQSeviceVC>();
    seviceVC_->InsuranceCompanyID = InsuranceCompanyID;
    // The lists must exist before choice_ is built from InsuranceIDAry and before requestData
    // reads insuranceAry.
    if (!InsuranceIDAry) {
        InsuranceIDAry = core::makeList();
    }
    if (!cellSelectedIDAry) {
        cellSelectedIDAry = core::makeList();
    }
    if (!insuranceAry) {
        insuranceAry = core::makeList();
    }
    // Both flags start false, so each load of the screen may unfold the own items once.
    oneBool_ = false;
    isSelected_ = false;
    choice_.emplace(InsuranceIDAry);

    setTitle(titleText);
    view()->setBackgroundColor(kScreenBackground);
    quoteBtn()->setSelected(true);
    edgesForExtendedLayout = ui::EdgeNone;
    // The table and the request object exist before the request, whose answer reloads the table.
    buildTable();
    addNavigationButton();
    requestData();
}

void ZQBaoXianDetailsVC::buildTable()
{
    auto* table = tableView();
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setRowHeight(44);
    table->setTableFooterView(std::make_shared<ui::View>());
    table->setBackgroundColor(kTableBackground);
    // An empty set leaves every section but the own items open.
    numArray_.clear();
    ZQPriceDetailCell::registerIn(*table, ZQPriceDetailCell::kIdentifier, weak_from_this(),
                                  whileAlive(&ZQBaoXianDetailsVC::clickCell));
    table->registerCell(kGiftPackCell, [] {
        auto cell = std::make_shared<ZQInsuranceTypeCell>(kGiftPackCell);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        return cell;
    });
    table->registerCell(kCoverCell, [] { return std::make_shared<ZQBaoXianDetailsCell>(kCoverCell); });
}

void ZQBaoXianDetailsVC::addNavigationButton()
{
    setRightFlowButton("我要投保", 60, kDarkText, &ZQBaoXianDetailsVC::executeRightAction);
}

// The request and its answer.

void ZQBaoXianDetailsVC::requestData()
{
    auto& para = *insurDetailHttp_->parameter();
    para.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    para.setCity(City);
    para.setInsuranceCompanyID(InsuranceCompanyID);
    para.setPrice(Price);
    // The chosen insurances go as one text built from insuranceAry.
    para.setInsurances(core::Value(insurancesText(core::Value(insuranceAry))));
    send(insurDetailHttp_, {.spinner = "加载中...",
                            .valid = [this](ZQInsurDetailHttp&) { answered(); },
                            .invalid = [this](ZQInsurDetailHttp&) { tableView()->reloadData(); }});
}

void ZQBaoXianDetailsVC::answered()
{
    const auto items = ownItemPrices();
    // choice_ sees the answer's own items and prices first, so the erase that follows keeps in
    // cellSelectedIDAry only the ids it still counts as chosen.
    choice_->priceHandedOver(items);
    std::erase_if(cellSelectedIDAry->items(), [this](const core::Value& id) { return !choice_->isChosen(id.text()); });
    siteLable();
    setTitle(insurDetailHttp_->resultModel()->InsuranceCompany()->InsuranceCompanyField().text());
    unfoldForHandedOverItems();
    tableView()->reloadData();
}

void ZQBaoXianDetailsVC::unfoldForHandedOverItems()
{
    // This runs at most once per load, and only while nothing has been opened or folded yet: it
    // stops if the own items are already open, a header has been folded, no handed-over id is left
    // chosen, or there is no own item.
    if (oneBool_ || isSelected_ || !numArray_.empty() || cellSelectedIDAry->empty() || ownItemList().empty()) {
        return;
    }
    oneBool_ = true;
    isSelected_ = true;
    // OwnItems also goes into numArray_, where a later tap on its header flips it.
    numArray_.insert(OwnItems);
}

std::vector<std::shared_ptr<TuvocheInsureData>> ZQBaoXianDetailsVC::ownItemList() const
{
    return modelsOf<TuvocheInsureData>(insurDetailHttp_->resultModel()->OakInsurance()->Insurance());
}

std::vector<ZQOwnItemChoice::Item> ZQBaoXianDetailsVC::ownItemPrices() const
{
    std::vector<ZQOwnItemChoice::Item> items;
    for (const auto& item : ownItemList()) {
        // The items keep the order of ownItemList, so a row index picks the same item in both.
        items.emplace_back(item->InsuranceID().text(), item->Price());
    }
    return items;
}

bool ZQBaoXianDetailsVC::hasProvider() const
{
    // Without a company in OakInsurance, the own items header gets a height of 0 and no view.
    return !core::isEmptyValue(insurDetailHttp_->resultModel()->OakInsurance()->InsuranceCompany());
}

core::Value ZQBaoXianDetailsVC::coversOf(int section) const
{
    const auto& covers = *insurDetailHttp_->resultModel()->InsuranceType();
    switch (section) {
    case BaseCovers: return covers.BaseInsurance();
    case ExtraCovers: return covers.ExtraInsurance();
    case NoEvenCovers: return covers.NoEven();
    case StrictCovers: return covers.StrictInsurance();
    // Any other section has no covers: an unset value, which gives no models.
    default: return {};
    }
}

core::Value ZQBaoXianDetailsVC::insurerGifts() const
{
    return insurDetailHttp_->resultModel()->InsuranceCompany()->Gift();
}

// The price box.

void ZQBaoXianDetailsVC::siteLable()
{
    const auto& insurer = *insurDetailHttp_->resultModel()->InsuranceCompany();
    const std::string name = insurer.InsuranceCompanyField().text();
    // Each call sets both lines anew, so when no chosen item replaces a cover any more, the
    // insurer's own name and prices come back.
    const float total = insurer.TotalPrice().floatValue();
    oakNameLB()->setText(name);
    oakPriceLB()->setText(yuanText(total));
    secondNameLB()->setText(insurer.Topic().text());
    secondPriceLB()->setAttributedText(drawLineToLabelText(yuanText(insurer.MarketPrice().floatValue())));
    secondNameLB()->setTextColor(kGreyText);
    secondPriceLB()->setTextColor(kGreyText);

    std::vector<ZQCoverPrice> extras;
    bool replaced = false;
    // replaced turns true as soon as any extra cover's InsuranceID is one that choice_ counts as
    // chosen.
    for (const auto& cover : modelsOf<ZQDataModel>(coversOf(ExtraCovers))) {
        const std::string id = cover->valueForKey("InsuranceID").text();
        extras.push_back({id, cover->valueForKey("Price")});
        replaced = replaced || choice_->isChosen(id);
    }
    // pelKoroPrice_ is worked out on every call, even when the price box does not show it.
    pelKoroPrice_ = priceWithOwnItems(total, choice_->priceDic(), extras, false);
    if (!replaced) {
        return;
    }
    // With a cover replaced, the top line shows the own-price title and pelKoroPrice_, and the
    // second line shows the insurer's name with its total struck through.
    oakPriceLB()->setText(yuanText(pelKoroPrice_));
    oakNameLB()->setText(kOwnPrice);
    secondPriceLB()->setAttributedText(drawLineToLabelText(yuanText(total)));
    secondNameLB()->setText(name);
}

// Choosing own items.

void ZQBaoXianDetailsVC::clickCell(ZQPriceDetailCell& cell)
{
    const auto path = tableView()->indexPathForCell(cell);
    const auto items = ownItemPrices();
    // A cell that is no longer in the table, or a row past the items, does nothing.
    if (!path || path->row >= static_cast<int>(items.size())) {
        return;
    }
    const auto& item = items[static_cast<std::size_t>(path->row)];
    // The item's id leaves cellSelectedIDAry whichever way the toggle goes, so it no longer counts
    // as handed over.
    std::erase_if(cellSelectedIDAry->items(), [&item](const core::Value& id) { return id.text() == item.first; });
    choice_->toggle(item, items.size());
    siteLable();
    tableView()->reloadData();
}

void ZQBaoXianDetailsVC::selectHeader()
{
    // The header's check clears every choice and handed-over id when isHederBool holds; otherwise
    // it chooses every own item and opens the section if it was closed.
    if (choice_->isHederBool()) {
        choice_->clear();
        cellSelectedIDAry->clear();
    } else {
        choice_->chooseAll(ownItemPrices());
        if (!isSelected_) {
            isSelected_ = true;
            numArray_.insert(OwnItems);
        }
    }
    siteLable();
    tableView()->reloadData();
}

void ZQBaoXianDetailsVC::clickHeader(int section)
{
    if (section == OwnItems) {
        // For the own items, only isSelected_ decides whether the section is open; the numArray_
        // flip below does not change that.
        isSelected_ = !isSelected_;
    }
    flipFold(section);
    tableView()->reloadSections({section});
}

void ZQBaoXianDetailsVC::flipFold(int section)
{
    // erase returns how many it removed: a folded section opens, and an open one folds.
    if (!numArray_.erase(section)) {
        numArray_.insert(section);
    }
}

bool ZQBaoXianDetailsVC::isUnfolded(int section) const
{
    return section == OwnItems ? isSelected_ : !numArray_.contains(section);
}

// The table.

int ZQBaoXianDetailsVC::numberOfSectionsInTableView(ui::TableView&) { return kSections; }

int ZQBaoXianDetailsVC::rowsOf(int section) const
{
    const auto& answer = *insurDetailHttp_->resultModel();
    switch (section) {
    case OwnItems: return static_cast<int>(ownItemList().size());
    // Rows of models are counted from the models their cells draw: an
    // element that is not an object gets no row.
    case GiftPack: return static_cast<int>(modelsOf<GiftData>(answer.OakInsurance()->Gift()).size());
    // Every element of the insurer's gift list gets a row, whether or not it is a text.
    case InsurerGifts: return static_cast<int>(sizeOf(insurerGifts()));
    default: return static_cast<int>(modelsOf<ZQDataModel>(coversOf(section)).size());
    }
}

int ZQBaoXianDetailsVC::numberOfRowsInSection(ui::TableView&, int section)
{
    // A folded section has 0 rows but keeps its header.
    return isUnfolded(section) ? rowsOf(section) : 0;
}

ui::TableViewCellPtr ZQBaoXianDetailsVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    switch (indexPath.section) {
    case OwnItems: return ownItemCell(tableView, indexPath);
    case GiftPack: return giftPackCell(tableView, indexPath);
    // Covers and the insurer's gifts both use the cover cell.
    default: return coverCell(tableView, indexPath);
    }
}

ui::TableViewCellPtr ZQBaoXianDetailsVC::ownItemCell(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<ZQPriceDetailCell>(
        tableView.dequeueReusableCell(ZQPriceDetailCell::kIdentifier, indexPath));
    const auto items = ownItemList();
    // Without a cell, or for a row past the items, the cell goes back as dequeued.
    if (!cell || indexPath.row >= static_cast<int>(items.size())) {
        return cell;
    }
    const auto& item = *items[static_cast<std::size_t>(indexPath.row)];
    cell->show(item.Name().text(), item.Price().stringValue(), item.Description().text(),
               item.InsuranceName().stringValue(), item.InsurancePrice().stringValue(),
               choice_->isChosen(item.InsuranceID().text()));
    return cell;
}

ui::TableViewCellPtr ZQBaoXianDetailsVC::giftPackCell(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<ZQInsuranceTypeCell>(tableView.dequeueReusableCell(kGiftPackCell, indexPath));
    const auto gifts = modelsOf<GiftData>(insurDetailHttp_->resultModel()->OakInsurance()->Gift());
    if (!cell) {
        return cell;
    }
    if (indexPath.row >= static_cast<int>(gifts.size())) {
        // A reused row never keeps another gift's texts.
        cell->userNameLB()->setText({});
        cell->textLB()->setText({});
        return cell;
    }
    const auto& gift = *gifts[static_cast<std::size_t>(indexPath.row)];
    cell->userNameLB()->setText(gift.GiftName().text());
    cell->textLB()->setText(yearlyPrice(gift.Price().floatValue()));
    cell->textLB()->setTextColor(kDarkText);
    return cell;
}

ui::TableViewCellPtr ZQBaoXianDetailsVC::coverCell(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<ZQBaoXianDetailsCell>(tableView.dequeueReusableCell(kCoverCell, indexPath));
    if (!cell) {
        return cell;
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The insurer's gifts are plain texts, not models: they show no price and are never struck
    // through.
    if (indexPath.section == InsurerGifts) {
        const auto gifts = insurerGifts();
        // A gift that is not a text shows nothing.
        cell->show(row < sizeOf(gifts) ? gifts.list()->at(row).text() : std::string(), {}, false);
        return cell;
    }
    const auto covers = modelsOf<ZQDataModel>(coversOf(indexPath.section));
    if (row >= covers.size()) {
        // A reused row never keeps another cover's texts.
        cell->show({}, {}, false);
        return cell;
    }
    const auto& cover = *covers[row];
    // Only extra covers can be replaced, as in siteLable.
    const bool replaced =
        indexPath.section == ExtraCovers && choice_->isChosen(cover.valueForKey("InsuranceID").text());
    cell->show(cover.valueForKey("Name").text(), yuanText(cover.valueForKey("Price").floatValue()), replaced);
    return cell;
}

std::optional<double> ZQBaoXianDetailsVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // Own item rows use their cell's own height; every other row uses kRowHeight.
    return indexPath.section == OwnItems ? ZQPriceDetailCell::kHeight : kRowHeight;
}

std::optional<double> ZQBaoXianDetailsVC::heightForHeaderInSection(ui::TableView&, int section)
{
    if (section == OwnItems) {
        return hasProvider() ? ZQPriceDetailHeader::kHeight : 0;
    }
    // A section with no rows gets a header height of 0.
    return rowsOf(section) > 0 ? kHeaderHeight : 0;
}

ui::ViewPtr ZQBaoXianDetailsVC::viewForHeaderInSection(ui::TableView&, int section)
{
    if (section == OwnItems) {
        return hasProvider() ? ownItemHeader() : nullptr;
    }
    auto header = std::make_shared<ZQBaoXianHeaderVC>();
    // The titles are indexed by section number.
    header->nameLB()->setText(kSectionTitles[static_cast<std::size_t>(section)]);
    if (section == GiftPack) {
        header->grayLB()->setText("买车险立即送");
    }
    header->showUnfolded(isUnfolded(section));
    header->setTag(section);
    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [fold = whileAlive(&ZQBaoXianDetailsVC::clickHeader), section](ui::GestureRecognizer&) { fold(section); }));
    return header;
}

ui::ViewPtr ZQBaoXianDetailsVC::ownItemHeader()
{
    const auto& own = *insurDetailHttp_->resultModel()->OakInsurance();
    auto header = std::make_shared<ZQPriceDetailHeader>();
    header->show(own.InsuranceCompany().stringValue(),
                 "购买立返积分" + std::to_string(own.RebatePercent().intValue()) + "%",
                 ZQPriceDetailHeader::tagsOf(own.Perporty1(), own.Perporty2(), own.Perporty3()), choice_->isHederBool(),
                 isSelected_);
    header->setTag(OwnItems);
    // The check button chooses or clears the items, while a tap elsewhere on the header folds the
    // section.
    addAction(*header->selectedBtn(), &ZQBaoXianDetailsVC::selectHeader);
    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [fold = whileAlive(&ZQBaoXianDetailsVC::clickHeader)](ui::GestureRecognizer&) { fold(OwnItems); }));
    return header;
}

// Rows that open the mall.

void ZQBaoXianDetailsVC::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Only own item and gift pack rows open a product; covers and the insurer's gifts are only
    // deselected.
    if (indexPath.section == OwnItems) {
        const auto items = ownItemList();
        if (row < items.size()) {
            openProduct(items[row]->ProductID());
        }
    } else if (indexPath.section == GiftPack) {
        const auto gifts = modelsOf<GiftData>(insurDetailHttp_->resultModel()->OakInsurance()->Gift());
        if (row < gifts.size()) {
            openProduct(gifts[row]->ProductID());
        }
    }
}

void ZQBaoXianDetailsVC::openProduct(const core::Value& productID)
{
    // The product is pushed only while this screen is in front.
    if (!isInFront()) {
        return;
    }
    auto product = std::make_shared<ZQBuyServiceDetailVC>();
    product->hidesBottomBarWhenPushed = true;
    product->ProductID = productID;
    product->cityStaionID = City;
    product->cityName = cityName;
    pushNewViewController(product);
}

// The two tabs.

void ZQBaoXianDetailsVC::titleBtnClick(ui::Control& sender)
{
    auto& tapped = static_cast<ui::Button&>(sender);
    // Tapping the tab already selected does nothing, so the panel is never added twice.
    if (tapped.isSelected()) {
        return;
    }
    if (tapped.tag() == kServiceTab) {
        serviceBtn()->setSelected(true);
        quoteBtn()->setSelected(false);
        auto* panel = seviceVC_->view();
        // The panel starts kPanelTop below the top and is as tall as the view.
        panel->setFrame({0, kPanelTop, view()->frame().width(), view()->frame().height()});
        view()->addSubview(panel->sharedSelf());
    } else if (tapped.tag() == kQuoteTab) {
        quoteBtn()->setSelected(true);
        serviceBtn()->setSelected(false);
        seviceVC_->view()->removeFromSuperview();
    }
}

// The hand-over to order writing.

void ZQBaoXianDetailsVC::executeRightAction()
{
    if (!isInFront()) {
        return;
    }
    // Without a login, the login screen is presented and there is no hand-over here afterwards.
    if (!ZQUserInfoAD::isLogin()) {
        presentViewController(std::make_shared<ZQNavigationController>(std::make_shared<ZQLoginVC>()), true);
        return;
    }
    handOver();
}

void ZQBaoXianDetailsVC::handOver()
{
    // tiaozhuantype leads to order writing; otherwise the hand-over goes to information writing in
    // kHandOverMode. Both get the same city, price, insurer and lists.
    if (tiaozhuantype) {
        auto orders = std::make_shared<ZQWriteOrdersVC>();
        orders->City = City;
        orders->Price = Price;
        orders->InsuranceCompanyID = InsuranceCompanyID;
        orders->insuranceAry = insuranceAry;
        orders->cityName = cityName;
        orders->InsuranceIDArray = InsuranceIDAry;
        pushNewViewController(orders);
        return;
    }
    auto information = std::make_shared<ZQWriteInformationVC>();
    information->paritiy = core::Value(kHandOverMode);
    information->City = City;
    information->Price = Price;
    information->cityName = cityName;
    information->InsuranceCompanyID = InsuranceCompanyID;
    information->insuranceAry = insuranceAry;
    information->InsuranceIDArray = InsuranceIDAry;
    pushNewViewController(information);
}
