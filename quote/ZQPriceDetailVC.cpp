/*
 * Shows the quote list as two table sections: the own items of the answer, then its insurers. Each
 * request tags its answer with the sort tab current when it was sent, and only an answer for the
 * current tab replaces insurQuoteHttp_, which every table callback reads. choice_ records the
 * chosen own items; drawInsurer passes their prices to priceWithOwnItems, so each insurer's price
 * changes as boxes are ticked. The own section has rows only while the header is unfolded and the
 * answer names a provider.
 */
#include "quote/ZQPriceDetailVC.h"

#include "api/InsurancesText.h"
#include "api/ZQUserInfoAD.h"
#include "mall/ZQBuyServiceDetailVC.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "quote/ZQBaoXianDetailsVC.h"
#include "quote/ZQOtherCheXianCell.h"
#include "quote/ZQPriceDetailCell.h"
#include "quote/ZQPriceDetailHeader.h"
#include "quote/ZQQuotePrice.h"
#include "quote/ZQQuoteTag.h"
#include "shell/ZQPalette.h"

#include <algorithm>
#include <array>

namespace {

using ZQPalette::kListBackground;
// Reuse identifier of the insurer rows, registered in buildTable.
constexpr const char* kInsurerCell = "cell2";
constexpr double kInsurerRowHeight = 105;
constexpr double kInsurerHeaderHeight = 5;

// A tag of an insurer row: shown only with a text.
std::optional<std::string> shownText(const core::Value& value)
{
    // Unlike the header's tagsOf, only the text is tested here; a value whose text is empty hides
    // its tag.
    return value.text().empty() ? std::nullopt : std::optional<std::string>(value.text());
}

std::vector<ZQCoverPrice> coverPrices(const InsuranceCompanyData& insurer)
{
    std::vector<ZQCoverPrice> covers;
    for (const auto& cover : modelsOf<PriceDetailData>(insurer.PriceDetail())) {
        // Pairs each cover's id text with its price, in answer order, for priceWithOwnItems to set
        // against the chosen own items.
        covers.push_back({cover->InsuranceID().text(), cover->Price()});
    }
    return covers;
}

// Of the flags discount, gift and rebate, the pictures of those set.
std::vector<std::string> badgePictures(const InsuranceCompanyData& insurer)
{
    std::vector<std::string> pictures;
    const std::array<std::pair<const core::Value*, const char*>, 3> badges{{
        {&insurer.IsDiscount(), "zhe.png"},
        {&insurer.IsGift(), "li.png"},
        {&insurer.IsRebate(), "fan.png"},
    }};
    for (const auto& [flag, picture] : badges) {
        // Only the exact text "1" sets a badge; any other text, empty included, leaves it out, and
        // the discount, gift, rebate order is kept.
        if (flag->text() == "1") {
            pictures.emplace_back(picture);
        }
    }
    return pictures;
}

} // namespace

// Outlets and actions are bound at construction, so they exist before viewDidLoad uses them.
ZQPriceDetailVC::ZQPriceDetailVC() : ZQViewController("ZQPriceDetailVC") { bindLayout(); }

void ZQPriceDetailVC::bindLayout()
{
    outlet("discountBtn", discountBtn_);
    outlet("reputationBtn", reputationBtn_);
    outlet("payBtn", payBtn_);
    outlet("serviceBtn", serviceBtn_);
    outlet("baseTable", baseTable_);
    action("discountAction", [this](ui::Control&) { discountAction(); });
    action("reputationAction", [this](ui::Control&) { reputationAction(); });
    action("payAction", [this](ui::Control&) { payAction(); });
    action("serviceAction", [this](ui::Control&) { serviceAction(); });
}

void ZQPriceDetailVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    // A fresh, unanswered endpoint is set before the table is built, so insurQuoteHttp_ is not
    // null when insurers() and ownItems() dereference it before the first answer.
    insurQuoteHttp_ = ZQInsurQuoteHttp::create();
    // Done before the first request, which sends insuranceAry as text.
    coveragesAsDictionaries();
    // The tab is set before the request because the request tags its answer with whichType_; the
    // first answer, sent with Cate, is kept as tab 1.
    whichType_ = 1;
    requestInsuranceData(Cate);

    setTitle(kTitle);
    if (auto* navigation = navigationController()) {
        navigation->navigationBar().setTranslucent(false);
    }
    view()->setBackgroundColor(kListBackground);
    buildTable();

    // The pull-to-refresh header is attached to the table; a pull calls
    // refreshViewBeginRefreshing.
    header_ = std::make_shared<ui::RefreshHeader>();
    header_->setDelegate(as<ui::RefreshViewDelegate>());
    header_->setScrollView(baseTable_.lock());
}

void ZQPriceDetailVC::buildTable()
{
    auto* table = baseTable();
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setBackgroundColor(kListBackground);
    ZQPriceDetailCell::registerIn(*table, ZQPriceDetailCell::kIdentifier, weak_from_this(),
                                  whileAlive(&ZQPriceDetailVC::clickCell));
    table->registerCell(kInsurerCell, [] { return std::make_shared<ZQOtherCheXianCell>(kInsurerCell); });
}

// Requests.

void ZQPriceDetailVC::requestInsuranceData(const core::Value& cate)
{
    // Each request gets its own endpoint; the table keeps showing the last accepted answer until a
    // newer one for the current tab arrives.
    auto http = ZQInsurQuoteHttp::create();
    auto& para = *http->parameter();
    para.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    para.setCity(City);
    para.setPrice(Price);
    para.setCate(cate);
    para.setInsurances(core::Value(insurancesText(core::Value(insuranceAry))));
    // The tab is captured by value at send time, and answered compares it with the tab that is
    // current when the answer comes back.
    send(http, {.spinner = "加载中...",
                .valid = [this, tab = whichType_](ZQInsurQuoteHttp& answer) { answered(answer, tab); },
                .ended = [this] { header_->endRefreshing(); }});
}

void ZQPriceDetailVC::answered(ZQInsurQuoteHttp& answer, int tab)
{
    // If tab 2 was sent and the user switched to tab 3 before it answered, whichType_ is 3 and the
    // answer for 2 is dropped.
    if (tab != whichType_) {
        return;
    }
    // The answering endpoint itself becomes the one shown, so later table callbacks read this
    // answer.
    insurQuoteHttp_ = std::static_pointer_cast<ZQInsurQuoteHttp>(answer.shared_from_this());
    baseTable()->reloadData();
}

void ZQPriceDetailVC::refreshViewBeginRefreshing(ui::RefreshView& refreshView)
{
    // The current tab's number is sent as text, so tab 3 asks with cate "3".
    requestInsuranceData(core::Value(std::to_string(whichType_)));
    refreshView.endRefreshing();
}

// The sort tabs.

void ZQPriceDetailVC::discountAction() { chooseTab(1); }
void ZQPriceDetailVC::reputationAction() { chooseTab(2); }
void ZQPriceDetailVC::payAction() { chooseTab(3); }
void ZQPriceDetailVC::serviceAction() { chooseTab(4); }

void ZQPriceDetailVC::chooseTab(int tab)
{
    const std::array<ui::Button*, 4> tabs{discountBtn(), reputationBtn(), payBtn(), serviceBtn()};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Button i is ticked when i + 1 equals the tab, so tab 3 ticks payBtn only.
        tabs[i]->setSelected(static_cast<int>(i) + 1 == tab);
    }
    // Tapping the tab already shown updates the buttons but sends no request.
    if (whichType_ == tab) {
        return;
    }
    whichType_ = tab;
    // The tab number is also the sort code sent as cate.
    requestInsuranceData(core::Value(std::to_string(tab)));
}

// The answer.

std::shared_ptr<OakInsuranceData> ZQPriceDetailVC::ownItems() const
{
    // Can be null when the answer has no own items; ownItemList and hasProvider check for that.
    return insurQuoteHttp_->resultModel()->OakInsurance();
}

std::vector<std::shared_ptr<InsuranceData>> ZQPriceDetailVC::ownItemList() const
{
    auto own = ownItems();
    return own ? modelsOf<InsuranceData>(own->Insurance()) : std::vector<std::shared_ptr<InsuranceData>>{};
}

std::vector<std::shared_ptr<InsuranceCompanyData>> ZQPriceDetailVC::insurers() const
{
    return modelsOf<InsuranceCompanyData>(insurQuoteHttp_->resultModel()->InsuranceCompany());
}

bool ZQPriceDetailVC::hasProvider() const
{
    auto own = ownItems();
    // Gates both the own-item header and its rows: without a provider the section has no rows and
    // a header of height 0.
    return own && !core::isEmptyValue(own->InsuranceCompany());
}

// Choosing own items.

void ZQPriceDetailVC::clickCell(ZQPriceDetailCell& cell)
{
    const auto path = baseTable()->indexPathForCell(cell);
    const auto items = ownItemList();
    // A cell the table no longer places, or a row beyond a newer, shorter answer, is ignored.
    if (!path || path->row >= static_cast<int>(items.size())) {
        return;
    }
    const auto& item = *items[static_cast<std::size_t>(path->row)];
    // The answer's item count is passed so the select-all box follows; the reload redraws the
    // boxes and also the insurer prices, which depend on the choice.
    choice_.toggle({item.InsuranceID().text(), item.Price()}, items.size());
    baseTable()->reloadData();
}

void ZQPriceDetailVC::selectHeader()
{
    // When every item is chosen, the box clears the choice; otherwise it chooses all in answer
    // order and unfolds the rows so they show. Clearing leaves the fold state as it is.
    if (choice_.isHederBool()) {
        choice_.clear();
    } else {
        std::vector<ZQOwnItemChoice::Item> all;
        for (const auto& item : ownItemList()) {
            all.emplace_back(item->InsuranceID().text(), item->Price());
        }
        choice_.chooseAll(all);
        isSelected_ = true;
    }
    baseTable()->reloadData();
}

void ZQPriceDetailVC::clickHeader()
{
    // isSelected_ is the fold state: true shows the own rows.
    isSelected_ = !isSelected_;
    baseTable()->reloadData();
}

// The table: the own items, then the insurers.

int ZQPriceDetailVC::numberOfSectionsInTableView(ui::TableView&) { return 2; }

int ZQPriceDetailVC::numberOfRowsInSection(ui::TableView&, int section)
{
    if (section == kOwnItemSection) {
        // With 4 own items this gives 0 rows while folded or without a provider, and 4 once
        // unfolded.
        return isSelected_ && hasProvider() ? static_cast<int>(ownItemList().size()) : 0;
    }
    return static_cast<int>(insurers().size());
}

ui::TableViewCellPtr ZQPriceDetailVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    return indexPath.section == kOwnItemSection ? ownItemCell(tableView, indexPath) : insurerCell(tableView, indexPath);
}

ui::TableViewCellPtr ZQPriceDetailVC::ownItemCell(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<ZQPriceDetailCell>(
        tableView.dequeueReusableCell(ZQPriceDetailCell::kIdentifier, indexPath));
    const auto items = ownItemList();
    // A cell of the wrong type comes back as null and is returned as is; a row beyond the current
    // list is returned undrawn.
    if (!cell || indexPath.row >= static_cast<int>(items.size())) {
        return cell;
    }
    const auto& item = *items[static_cast<std::size_t>(indexPath.row)];
    // The last two texts name the insurer's cover this item replaces and that cover's price, shown
    // struck through.
    cell->show(item.Name().text(), item.Price().stringValue(), item.Description().text(),
               item.InsuranceName().stringValue(), item.OriginPrice().stringValue(),
               choice_.isChosen(item.InsuranceID().text()));
    return cell;
}

ui::TableViewCellPtr ZQPriceDetailVC::insurerCell(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<ZQOtherCheXianCell>(tableView.dequeueReusableCell(kInsurerCell, indexPath));
    const auto list = insurers();
    if (!cell || indexPath.row >= static_cast<int>(list.size())) {
        return cell;
    }
    drawInsurer(*cell, *list[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void ZQPriceDetailVC::drawInsurer(ZQOtherCheXianCell& cell, const InsuranceCompanyData& insurer)
{
    cell.chexianNameLB()->setText(insurer.InsuranceCompany().text());
    // A rebate of 5 reads "返积分5%".
    cell.rebatesLB()->setText("返积分" + insurer.RebatePercent().stringValue() + "%");

    const float base = insurer.Price().floatValue();
    float insurPrice = base;
    cell.originPriceLB()->setAttributedText(drawLineToLabelText(yuanText(base)));
    cell.originPriceLB()->setHidden(true);
    // The struck-through base price shows only while at least one own item is chosen, and only
    // then does the price shown include the own items.
    if (choice_.cellNum() >= 1) {
        cell.originPriceLB()->setHidden(false);
        insurPrice = priceWithOwnItems(base, choice_.priceDic(), coverPrices(insurer), true);
    }
    cell.priceLB()->setText(yuanText(insurPrice));

    showQuoteTag(cell.allCountryBtn(), shownText(insurer.Perporty1()));
    showQuoteTag(cell.localBtn(), shownText(insurer.Perporty2()));
    showQuoteTag(cell.thirdBtn(), shownText(insurer.Perporty3()));
    // Star counts outside 0 to kStars are clamped: -1 lights none, kStars + 2 lights kStars.
    const auto stars = std::clamp<std::int64_t>(insurer.Star().intValue(), 0, ZQOtherCheXianCell::kStars);
    cell.lightStars(static_cast<int>(stars));
    cell.showBadges(badgePictures(insurer));
}

std::optional<double> ZQPriceDetailVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    return indexPath.section == kOwnItemSection ? ZQPriceDetailCell::kHeight : kInsurerRowHeight;
}

std::optional<double> ZQPriceDetailVC::heightForHeaderInSection(ui::TableView&, int section)
{
    if (section == kOwnItemSection) {
        // Height 0 hides the own header when no provider is named.
        return hasProvider() ? ZQPriceDetailHeader::kHeight : 0;
    }
    return kInsurerHeaderHeight;
}

ui::ViewPtr ZQPriceDetailVC::viewForHeaderInSection(ui::TableView& tableView, int section)
{
    // The insurer section, and the own section without a provider, get a plain spacer in the list
    // background color.
    if (section != kOwnItemSection || !hasProvider()) {
        auto plain = std::make_shared<ui::View>(ui::Rect(0, 0, tableView.frame().width(), kInsurerHeaderHeight));
        plain->setBackgroundColor(kListBackground);
        return plain;
    }
    const auto own = ownItems();
    // A new header is built on each call, with its own box action and tap recognizer, and is drawn
    // from the current choice and fold state.
    auto header = std::make_shared<ZQPriceDetailHeader>();
    header->show(own->InsuranceCompany().stringValue(), "购买立返积分" + own->RebatePercent().stringValue() + "%",
                 ZQPriceDetailHeader::tagsOf(own->Perporty1(), own->Perporty2(), own->Perporty3()),
                 choice_.isHederBool(), isSelected_);
    // The box goes to selectHeader; a tap anywhere else on the header folds or unfolds through
    // clickHeader, wrapped with whileAlive like the row action in buildTable.
    addAction(*header->selectedBtn(), &ZQPriceDetailVC::selectHeader);
    header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [fold = whileAlive(&ZQPriceDetailVC::clickHeader)](ui::GestureRecognizer&) { fold(); }));
    return header;
}

// Opening the next screen.

void ZQPriceDetailVC::didSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // Taps open nothing unless this screen is in front.
    if (!isInFront()) {
        return;
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Indexes are checked against the current lists, which a newer answer may have shortened.
    if (indexPath.section == kOwnItemSection) {
        const auto items = ownItemList();
        if (row < items.size()) {
            openProduct(*items[row]);
        }
        return;
    }
    const auto list = insurers();
    if (row < list.size()) {
        openInsurer(*list[row]);
    }
}

void ZQPriceDetailVC::openProduct(const InsuranceData& item)
{
    auto product = std::make_shared<ZQBuyServiceDetailVC>();
    // The product screen gets the item's product id and the city id and name.
    product->ProductID = item.ProductID();
    product->cityStaionID = City;
    product->cityName = cityName;
    pushNewViewController(product);
}

void ZQPriceDetailVC::openInsurer(const InsuranceCompanyData& insurer)
{
    auto detail = std::make_shared<ZQBaoXianDetailsVC>();
    // The quote data is handed over first; the fields set after it are the insurer's title and id.
    handOverTo(*detail);
    detail->titleText = insurer.InsuranceCompany().text();
    detail->InsuranceCompanyID = insurer.InsuranceCompanyID();
    // Both id fields get a list made from the chosen ids in the order they were chosen.
    detail->InsuranceIDAry = core::makeList(InsuranceIDAry()->items());
    detail->cellSelectedIDAry = core::makeList(InsuranceIDAry()->items());
    detail->hidesBottomBarWhenPushed = true;
    pushNewViewController(detail);
}
