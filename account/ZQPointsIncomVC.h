#pragma once

#include "api/endpoints/ZQPointsIncomeHttp.h"
#include "platform/ui/TableView.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <string>

// The points the member earned, page by page: one section per record
// under a header with its title, time, points, total and a badge, "我"
// for the member's own record and "友" for a friend's. A tap on an own
// record's header opens it onto its detail rows (the coverages and their
// points) and closes the one open before: at most one is open, remembered
// by its index also across a pull-down.
class ZQPointsIncomVC : public ZQBaseTableViewController {
public:
    static constexpr const char* kCellIdentifier = "ZQPointsIncomCellIdentfier";
    static constexpr double kHeaderHeight = 70;
    static constexpr double kDetailRowHeight = 28;

    ZQPointsIncomVC();
    [[nodiscard]] std::string className() const override { return "ZQPointsIncomVC"; }

    void viewDidLoad() override;
    void loadPage(int page) override;
    // Opens the tapped section, or closes it when it is the open one.
    void clickAction(int section);

    [[nodiscard]] bool isOpen(int section) const { return isSelected_ && currentClickSection_ == section; }

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;

private:
    [[nodiscard]] std::shared_ptr<ScoreData> record(int section) { return rowAt<ScoreData>({0, section}); }

    std::weak_ptr<ui::TableView> baseTable_;
    bool isSelected_ = false;
    int currentClickSection_ = 0;
};
