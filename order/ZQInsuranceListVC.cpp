#include "order/ZQInsuranceListVC.h"

#include "api/ZQUserInfoAD.h"
#include "order/ZQOrderDetailCall.h"
#include "platform/ui/BorderLine.h"
#include "shell/ZQPalette.h"

#include <cstdio>

namespace {

using Row = ZQInsuranceListVC::Row;

using ZQPalette::kDark;
using ZQPalette::kGrey;
using ZQPalette::kOrange;
constexpr const char* kHeadingCell = "ZQInsuranceListHeading";
constexpr double kHairline = 0.3;

// A price as "¥%.2f" of the text read as a number (¥0.00 when it is none).
std::string yuan(const core::Value& price)
{
    char text[64];
    std::snprintf(text, sizeof text, "¥%.2f", price.doubleValue());
    return text;
}

// The items of a list of the answer (each with Name and Price) as rows.
std::vector<Row> itemRows(const core::Value& list)
{
    std::vector<Row> rows;
    const auto items = list.list();
    if (!items) {
        return rows;
    }
    for (const auto& item : items->items()) {
        const auto element = item.as<ZQDataModel>();
        if (!element) {
            rows.push_back({Row::Kind::Item, "", yuan(core::Value())});
            continue;
        }
        rows.push_back({Row::Kind::Item, element->valueForKey("Name").text(), yuan(element->valueForKey("Price"))});
    }
    return rows;
}

// A section of its heading rows followed by its items, or none without items.
std::vector<Row> section(std::vector<Row> headings, std::vector<Row> items)
{
    if (items.empty()) {
        return {};
    }
    headings.insert(headings.end(), items.begin(), items.end());
    return headings;
}

} // namespace

ZQInsuranceListVC::ZQInsuranceListVC() : ZQViewController("ZQInsuranceListVC")
{
    outlet("baseTable", baseTable_);
    outlet("totalPriceLB", totalPriceLB_);
    outlet("leftLB", leftLB_);
}

ZQInsuranceListVC::~ZQInsuranceListVC()
{
    if (auto table = baseTable_.lock()) {
        table->setDelegate({});
        table->setDataSource({});
    }
}

void ZQInsuranceListVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    insuranceListHttp_ = ZQInsuranceListHttp::create();
    setTitle("保险清单");
    auto& table = *baseTable();
    table.setDataSource(as<ui::TableViewDataSource>());
    table.setDelegate(as<ui::TableViewDelegate>());
    table.setShowsVerticalScrollIndicator(false);
    table.setTableFooterView(std::make_shared<ui::View>());
    table.registerCell(ZQOrderDetailCall::kIdentifier, [] { return std::make_shared<ZQOrderDetailCall>(); });
    table.registerCell(kHeadingCell, [] { return std::make_shared<ZQOrderDetailCall>(kHeadingCell); });

    auto& sent = *insuranceListHttp_->parameter();
    sent.setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    sent.setSafeOrderID(core::Value(safeOrderID_));
    send(insuranceListHttp_, {.valid = [this](ZQInsuranceListHttp& answered) { listAnswered(*answered.resultModel()); },
                              .invalid = [this](ZQInsuranceListHttp&) { hideList(); },
                              .failed = [this](const net::Error&) { hideList(); }});
}

void ZQInsuranceListVC::listAnswered(const ZQInsuranceListData& answer)
{
    totalPriceLB()->setText(yuan(answer.Price()));
    const bool ownPackage = !answer.OakPrice().text().empty();
    const bool insurer = !answer.InsurancePrice().text().empty();
    if (ownPackage) {
        sections_[OwnPackage] = section({{Row::Kind::Heading, answer.OakName().text(), yuan(answer.OakPrice())}},
                                        itemRows(answer.OakProductArr()));
    }
    const auto types = answer.InsuranceType();
    const auto listOf = [&types](const char* key) { return types ? types->valueForKey(key) : core::Value(); };
    if (insurer) {
        sections_[Insurer] =
            section({{Row::Kind::Heading, answer.InsuranceCompany().text(), yuan(answer.InsurancePrice())},
                     {Row::Kind::SubHeading, "基础险", ""}},
                    itemRows(listOf("BaseInsurance")));
    }
    sections_[Extra] = section({{Row::Kind::SubHeading, "附加险", ""}}, itemRows(listOf("ExtraInsurance")));
    sections_[NoEven] = section({{Row::Kind::SubHeading, "不计免赔", ""}}, itemRows(listOf("NoEven")));
    sections_[Strict] = section({{Row::Kind::SubHeading, "强制险", ""}}, itemRows(listOf("StrictInsurance")));
    // The package's strip shows with its price even without items.
    hasContent_[OwnPackage] = ownPackage;
    for (int index = Insurer; index < kSectionCount; ++index) {
        hasContent_[static_cast<std::size_t>(index)] = !sections_[static_cast<std::size_t>(index)].empty();
    }
    baseTable()->reloadData();
}

void ZQInsuranceListVC::hideList()
{
    leftLB()->setHidden(true);
    baseTable()->setHidden(true);
    baseTable()->reloadData();
}

const std::vector<Row>& ZQInsuranceListVC::rowsOf(int section) const
{
    static const std::vector<Row> none;
    return section >= 0 && section < kSectionCount ? sections_[static_cast<std::size_t>(section)] : none;
}

int ZQInsuranceListVC::numberOfSectionsInTableView(ui::TableView&) { return kSectionCount; }

int ZQInsuranceListVC::numberOfRowsInSection(ui::TableView&, int section)
{
    return static_cast<int>(rowsOf(section).size());
}

ui::TableViewCellPtr ZQInsuranceListVC::cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path)
{
    const auto& rows = rowsOf(path.section);
    const Row row = static_cast<std::size_t>(path.row) < rows.size() ? rows[static_cast<std::size_t>(path.row)] : Row{};
    const bool heading = row.kind != Row::Kind::Item;
    auto cell = std::static_pointer_cast<ZQOrderDetailCall>(
        table.dequeueReusableCellWithIdentifier(heading ? kHeadingCell : ZQOrderDetailCall::kIdentifier));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->textLB()->setText(row.label);
    cell->detailLB()->setText(row.value);
    switch (row.kind) {
    case Row::Kind::Heading:
        cell->textLB()->setFont(ui::Font::boldSystem(16));
        cell->textLB()->setTextColor(kOrange);
        cell->detailLB()->setTextColor(kOrange);
        break;
    case Row::Kind::SubHeading:
        cell->textLB()->setFont(ui::Font::system(15));
        cell->textLB()->setTextColor(kDark);
        break;
    case Row::Kind::Item:
        cell->textLB()->setTextColor(kGrey);
        cell->detailLB()->setTextColor(kGrey);
        break;
    }
    return cell;
}

std::optional<double> ZQInsuranceListVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return kRowHeight; }

std::optional<double> ZQInsuranceListVC::heightForHeaderInSection(ui::TableView&, int section)
{
    const bool content = section >= 0 && section < kSectionCount && hasContent_[static_cast<std::size_t>(section)];
    return content ? kHeaderHeight : 0;
}

ui::ViewPtr ZQInsuranceListVC::viewForHeaderInSection(ui::TableView& table, int section)
{
    auto strip = std::make_shared<ui::View>(ui::Rect(0, 0, table.frame().width(), kHeaderHeight));
    strip->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    if (section != OwnPackage) {
        ui::addBorderLine(*strip, ui::Edge::Top, kHairline, ui::Color::lightGray());
    }
    ui::addBorderLine(*strip, ui::Edge::Bottom, kHairline, ui::Color::lightGray());
    return strip;
}
