#pragma once

#include "api/endpoints/ZQPointsExpenstHttp.h"
#include "platform/ui/TableView.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <string>

// The points the member spent, page by page, one row per record: its
// title partly masked, the points and the date. It starts again from page
// 1 each time the points screen shows it.
class ZQPointsExpenstVC : public ZQBaseTableViewController {
public:
    static constexpr const char* kCellIdentifier = "ZQPointsExpenseCell";
    static constexpr double kRowHeight = 70;

    ZQPointsExpenstVC();
    [[nodiscard]] std::string className() const override { return "ZQPointsExpenstVC"; }

    // The title as the list shows it: "****" in place of the four
    // characters that stand eighth to fifth from its end. A title of fewer
    // than 8 characters shows as "1234567890" does.
    [[nodiscard]] static std::string maskedTitle(const std::string& title);

    void viewDidLoad() override;
    void loadPage(int page) override;
    // The list emptied and asked for from page 1.
    void reloadFromFirstPage();

    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

private:
    std::weak_ptr<ui::TableView> baseTable_;
};
