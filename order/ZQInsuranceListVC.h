#pragma once

#include "api/endpoints/ZQInsuranceListHttp.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/ZQViewController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// "保险清单": what one insurance order covers, item by item with its price,
// in five sections (the app's own package, the insurer with its base
// covers, the additional, the no-deductible and the compulsory covers),
// and the order's total. Prices read as numbers and show as "¥%.2f".
class ZQInsuranceListVC : public ZQViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum Section { OwnPackage = 0, Insurer = 1, Extra = 2, NoEven = 3, Strict = 4, kSectionCount = 5 };

    static constexpr double kRowHeight = 44;
    static constexpr double kHeaderHeight = 7;

    // One row: a heading (a section's title, an insurer or the package with
    // its price) or an item with its price.
    struct Row {
        enum class Kind { Heading, SubHeading, Item };
        Kind kind = Kind::Item;
        std::string label;
        std::string value;
    };

    ZQInsuranceListVC();
    ~ZQInsuranceListVC() override;
    [[nodiscard]] std::string className() const override { return "ZQInsuranceListVC"; }

    void viewDidLoad() override;

    // The order whose list is shown.
    [[nodiscard]] const std::string& safeOrderID() const { return safeOrderID_; }
    void setSafeOrderID(std::string id) { safeOrderID_ = std::move(id); }

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& table) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& table, int section) override;

    [[nodiscard]] ui::TableView* baseTable() const { return baseTable_.lock().get(); }
    [[nodiscard]] ui::Label* totalPriceLB() const { return totalPriceLB_.lock().get(); }
    [[nodiscard]] ui::Label* leftLB() const { return leftLB_.lock().get(); }
    [[nodiscard]] const std::vector<Row>& rowsOf(int section) const;

private:
    void listAnswered(const ZQInsuranceListData& answer);
    // No list to show: only the toast explains.
    void hideList();

    std::string safeOrderID_;
    std::shared_ptr<ZQInsuranceListHttp> insuranceListHttp_;
    std::array<std::vector<Row>, kSectionCount> sections_;
    std::array<bool, kSectionCount> hasContent_{};
    std::weak_ptr<ui::TableView> baseTable_;
    std::weak_ptr<ui::Label> totalPriceLB_;
    std::weak_ptr<ui::Label> leftLB_;
};
