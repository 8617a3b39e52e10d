/*
 * The service tab's table of two foldable sections, filled from one services request. viewDidLoad
 * wires the table and sends the request, and either answer reloads the table. Rows read the app's
 * services for section 0 and the insurer's for section 1 through serviceAt. Row heights come from
 * laying out a spare sizing cell with the same texts. A tap on a header flips that section's flag
 * and reloads only that section.
 */
#include "quote/ZQSeviceVC.h"

#include "order/ZQBaoXianHeaderVC.h"
#include "platform/ui/GestureRecognizer.h"

namespace {

constexpr const char* kServiceCell = "ServiceCell";
constexpr double kEstimatedRowHeight = 70;

} // namespace

ZQSeviceVC::ZQSeviceVC() : ZQViewController("ZQSeviceVC") { outlet("baseTable", baseTable_); }

void ZQSeviceVC::viewDidLoad()
{
    ZQViewController::viewDidLoad();
    serviceHttp_ = ZQServiceHttp::create();
    // This cell is never shown; heightForRowAtIndexPath lays it out with a row's texts to measure
    // that row's height.
    sizingCell_ = std::make_shared<ZQServiceCell>(kServiceCell);
    auto* table = baseTable();
    table->setDataSource(as<ui::TableViewDataSource>());
    table->setDelegate(as<ui::TableViewDelegate>());
    table->setRowHeight(kEstimatedRowHeight);
    table->setTableFooterView(std::make_shared<ui::View>());
    table->registerCell(kServiceCell, [] { return std::make_shared<ZQServiceCell>(kServiceCell); });
    // Both sections start unfolded each time the view loads.
    headerSelect1_ = true;
    headerSelect2_ = true;
    requestData();
}

void ZQSeviceVC::requestData()
{
    serviceHttp_->parameter()->setInsuranceCompanyID(InsuranceCompanyID);
    // A failed answer reloads too, so the table shows whatever the result model holds, even when
    // it is empty.
    send(serviceHttp_, {.valid = [this](ZQServiceHttp&) { baseTable()->reloadData(); },
                        .invalid = [this](ZQServiceHttp&) { baseTable()->reloadData(); }});
}

std::vector<std::shared_ptr<InsuranceInfoData>> ZQSeviceVC::insurerServices() const
{
    return modelsOf<InsuranceInfoData>(serviceHttp_->resultModel()->InsuranceInfo());
}

void ZQSeviceVC::clickHeader1()
{
    headerSelect1_ = !headerSelect1_;
    // Only this section is reloaded, so the other section keeps its rows and fold state.
    baseTable()->reloadSections({0});
}

void ZQSeviceVC::clickHeader2()
{
    headerSelect2_ = !headerSelect2_;
    baseTable()->reloadSections({1});
}

// The table: the app's services, then the insurer's.

int ZQSeviceVC::numberOfSectionsInTableView(ui::TableView&) { return 2; }

int ZQSeviceVC::numberOfRowsInSection(ui::TableView&, int section)
{
    if (section == 0) {
        // A folded section reports zero rows, which hides its cells while its header stays.
        return headerSelect1_
                   ? static_cast<int>(
                         modelsOf<OakInsuranceServiceData>(serviceHttp_->resultModel()->oakInsurance()).size())
                   : 0;
    }
    return headerSelect2_ ? static_cast<int>(insurerServices().size()) : 0;
}

std::pair<std::string, std::string> ZQSeviceVC::serviceAt(ui::IndexPath indexPath) const
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.section == 0) {
        const auto own = modelsOf<OakInsuranceServiceData>(serviceHttp_->resultModel()->oakInsurance());
        // A row past the list's end, for example after the data changed under a pending layout,
        // gets an empty title and text instead of failing.
        return row < own.size() ? std::pair{own[row]->Title().text(), own[row]->Service().text()}
                                : std::pair<std::string, std::string>{};
    }
    const auto insurer = insurerServices();
    return row < insurer.size() ? std::pair{insurer[row]->Title().text(), insurer[row]->Service().text()}
                                : std::pair<std::string, std::string>{};
}

ui::TableViewCellPtr ZQSeviceVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<ZQServiceCell>(tableView.dequeueReusableCell(kServiceCell, indexPath));
    if (cell) {
        const auto [title, service] = serviceAt(indexPath);
        cell->show(title, service);
    }
    return cell;
}

std::optional<double> ZQSeviceVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    const auto [title, service] = serviceAt(indexPath);
    // The sizing cell runs the same show as the visible cell, so the measured height matches what
    // cellForRowAtIndexPath displays.
    sizingCell_->show(title, service);
    return sizingCell_->frame().height();
}

std::optional<double> ZQSeviceVC::heightForHeaderInSection(ui::TableView&, int section)
{
    // The insurer's header collapses to zero height when the insurer has no services, while the
    // app's header always keeps its height.
    return section == 0 || !insurerServices().empty() ? kHeaderHeight : 0;
}

ui::ViewPtr ZQSeviceVC::viewForHeaderInSection(ui::TableView&, int section)
{
    auto header = std::make_shared<ZQBaoXianHeaderVC>();
    const auto insurer = insurerServices();
    // That zero-height section still gets a bare header, with no name, tag or tap.
    if (section == 1 && insurer.empty()) {
        return header;
    }
    // The insurer's name comes from its first service entry, which the check above guarantees
    // exists.
    header->nameLB()->setText(section == 0 ? kOwnServices : insurer.front()->InsuranceCompany().text());
    header->showUnfolded(section == 0 ? headerSelect1_ : headerSelect2_);
    header->setTag(section);
    // Section 0's header folds the app's services and section 1's header folds the insurer's.
    auto fold = section == 0 ? whileAlive(&ZQSeviceVC::clickHeader1) : whileAlive(&ZQSeviceVC::clickHeader2);
    header->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([fold](ui::GestureRecognizer&) { fold(); }));
    return header;
}
