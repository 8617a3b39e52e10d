/*
 * Shows a fixed four-section table filled from constant sample data. Section 0 has three policy
 * rows, sections 1 and 2 each have a heading row plus five coverages, and section 3 is empty.
 * Outlets and the plan action are bound by layout name in the constructor, and viewDidLoad wires
 * the table and styles the buttons. The three plan buttons keep one plan selected by tag, and the
 * right bar button pushes the price detail screen.
 */
#include "quote/ZQInsuranceTypeVC.h"

#include "quote/ZQCheXianTypeCell.h"
#include "quote/ZQInsuranceTypeCell.h"
#include "quote/ZQPriceDetailVC.h"
#include "shell/ZQPalette.h"

#include <array>
#include <utility>

namespace {

using ZQPalette::kOrange;
const ui::Color kSectionGrey = ui::Color::rgb(240, 241, 241);
constexpr const char* kPolicyCell = "ZQInsuranceTypeCellIdentfier";
constexpr const char* kCoverageCell = "ZQCheXianTypeCellIdentfier";
constexpr int kPolicySection = 0;
constexpr int kLastSection = 3;

// The sample policy: title and value.
const std::array<std::pair<const char*, const char*>, 3> kPolicy{{
    {"投保公司", "浙江 杭州"},
    {"交强险起期", "2015-09-07"},
    {"商业险起期", "2015-09-07"},
}};

// The coverages of sections 1 and 2, each under its heading row.
const std::array<std::array<const char*, 6>, 2> kCoverages{{
    {"基础险", "车损险", "三者险", "司机险", "乘客险", "盗抢险"},
    {"附加险", "玻璃险", "涉水险", "划痕线", "自燃险", "指定装修"},
}};

} // namespace

ZQInsuranceTypeVC::ZQInsuranceTypeVC() : ZQViewController("ZQInsuranceTypeVC")
{
    outlet("tableView", tableView_);
    outlet("headerView", headerView_);
    // The footer is held strongly, unlike the other outlets, because viewDidLoad detaches it from
    // its superview before giving it to the table.
    registerOutlet("footerView", [this](const ui::ViewPtr& view) {
        footerView_ = view;
        return true;
    });
    outlet("cheapBtn", cheapBtn_);
    outlet("expensiveBtn", expensiveBtn_);
    outlet("diyBtn", diyBtn_);
    action("setBtnClick", [this](ui::Control& sender) { setBtnClick(static_cast<ui::Button&>(sender)); });
}

void ZQInsuranceTypeVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    setTitle(kTitle);
    addNavigationButton();
    auto* table = tableView();
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setRowHeight(kRowHeight);
    // Detached first so the view moves from the layout into the table's footer slot; a missing
    // footer is passed on as it is.
    if (footerView_) {
        footerView_->removeFromSuperview();
    }
    table->setTableFooterView(footerView_);
    table->registerCell(kPolicyCell, [] { return std::make_shared<ZQInsuranceTypeCell>(kPolicyCell); });
    table->registerCell(kCoverageCell, [] { return std::make_shared<ZQCheXianTypeCell>(kCoverageCell); });
    edgesForExtendedLayout = ui::EdgeNone;
    // Cheap is the starting plan. The expensive button gets an orange border, matching the orange
    // fill setBtnClick gives it when it is chosen.
    cheapBtn()->setSelected(true);
    expensiveBtn()->layer().setBorderWidth(1);
    expensiveBtn()->layer().setBorderColor(kOrange);
    table->reloadData();
}

void ZQInsuranceTypeVC::addNavigationButton()
{
    setRightFlowButton("下一步", 60, ui::Color::rgb(51, 51, 51), &ZQInsuranceTypeVC::setRightAction);
}

void ZQInsuranceTypeVC::setBtnClick(ui::Button& sender)
{
    // Touching the plan already chosen changes nothing, and a tag outside 101 to 103 is ignored.
    // Once cheap is selected at load, exactly one button stays selected.
    if (sender.isSelected()) {
        return;
    }
    const int plan = sender.tag();
    if (plan != kCheapPlan && plan != kExpensivePlan && plan != kDiyPlan) {
        return;
    }
    cheapBtn()->setSelected(plan == kCheapPlan);
    expensiveBtn()->setSelected(plan == kExpensivePlan);
    diyBtn()->setSelected(plan == kDiyPlan);
    // Only the expensive button changes fill. For example, tag 102 selects it and fills it orange,
    // and a later 101 turns it white again.
    expensiveBtn()->setBackgroundColor(plan == kExpensivePlan ? kOrange : ui::Color::white());
}

void ZQInsuranceTypeVC::setRightAction()
{
    // A tap arriving while another screen is on top pushes nothing.
    if (!isInFront()) {
        return;
    }
    auto quote = std::make_shared<ZQPriceDetailVC>();
    quote->tiaozhuantype = true;
    pushNewViewController(quote);
}

// The table: the policy, the basic and the add-on coverages, an empty last section.

int ZQInsuranceTypeVC::numberOfSectionsInTableView(ui::TableView&) { return kLastSection + 1; }

int ZQInsuranceTypeVC::numberOfRowsInSection(ui::TableView&, int section)
{
    // Section 0 has three rows, sections 1 and 2 have six each, and section 3 or any higher
    // section has none.
    if (section == kPolicySection) {
        return static_cast<int>(kPolicy.size());
    }
    return section < kLastSection ? static_cast<int>(kCoverages[0].size()) : 0;
}

ui::TableViewCellPtr ZQInsuranceTypeVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    // Section 0 takes policy cells. Any other section is read as a coverage section, indexing
    // kCoverages by section minus 1, which the row counts keep at 1 or 2.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == kPolicySection) {
        auto cell =
            std::dynamic_pointer_cast<ZQInsuranceTypeCell>(tableView.dequeueReusableCell(kPolicyCell, indexPath));
        // A failed cast or a row beyond the sample returns the cell unfilled.
        if (cell && row < kPolicy.size()) {
            cell->userNameLB()->setText(kPolicy[row].first);
            cell->textLB()->setText(kPolicy[row].second);
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<ZQCheXianTypeCell>(tableView.dequeueReusableCell(kCoverageCell, indexPath));
    const auto& names = kCoverages[static_cast<std::size_t>(indexPath.section - 1)];
    if (!cell || row >= names.size()) {
        return cell;
    }
    cell->typeLB()->setText(names[row]);
    // Visibility is set both ways on every call because cells are reused. Row 0, such as "基础险",
    // hides the arrow, label, button, box and switch. A reused heading cell shown later as "车损险"
    // shows them again.
    const bool heading = row == 0;
    for (ui::View* part : std::array<ui::View*, 5>{cell->jiantouImage(), cell->avoidLB(), cell->priceBtn(),
                                                   cell->selectedBtn(), cell->selecedSwith()}) {
        if (part) {
            part->setHidden(heading);
        }
    }
    return cell;
}

std::optional<double> ZQInsuranceTypeVC::heightForHeaderInSection(ui::TableView&, int section)
{
    // Section 3's header is a 1-point line and the others are 5-point grey gaps;
    // viewForHeaderInSection makes views of the same heights.
    return section == kLastSection ? 1 : 5;
}

ui::ViewPtr ZQInsuranceTypeVC::viewForHeaderInSection(ui::TableView& tableView, int section)
{
    auto header =
        std::make_shared<ui::View>(ui::Rect(0, 0, tableView.frame().width(), section == kLastSection ? 1 : 5));
    header->setBackgroundColor(kSectionGrey);
    return header;
}

void ZQInsuranceTypeVC::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    // Rows lead nowhere; the selection is only animated off.
    tableView.deselectRowAtIndexPath(indexPath, true);
}
