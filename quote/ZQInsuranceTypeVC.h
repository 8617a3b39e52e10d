#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <string>

// The coverage plan page "选择险种": a sample policy (city and start dates)
// and its basic and add-on coverages, three plan buttons, and "下一步",
// which opens the quote list for a quote that goes straight to the order
// form.
class ZQInsuranceTypeVC : public ZQViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kTitle = "选择险种";
    static constexpr int kCheapPlan = 101;
    static constexpr int kExpensivePlan = 102;
    static constexpr int kDiyPlan = 103;

    ZQInsuranceTypeVC();
    [[nodiscard]] std::string className() const override { return "ZQInsuranceTypeVC"; }

    void viewDidLoad() override;

    // A plan button: the plan chosen.
    void setBtnClick(ui::Button& sender);
    // "下一步".
    void setRightAction();

    [[nodiscard]] int numberOfSectionsInTableView(ui::TableView& tableView) override;
    [[nodiscard]] int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    [[nodiscard]] ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }
    [[nodiscard]] ui::View* headerView() const { return headerView_.lock().get(); }
    [[nodiscard]] ui::View* footerView() const { return footerView_.get(); }
    [[nodiscard]] ui::Button* cheapBtn() const { return cheapBtn_.lock().get(); }
    [[nodiscard]] ui::Button* expensiveBtn() const { return expensiveBtn_.lock().get(); }
    [[nodiscard]] ui::Button* diyBtn() const { return diyBtn_.lock().get(); }

private:
    static constexpr double kRowHeight = 40;

    void addNavigationButton();

    std::weak_ptr<ui::TableView> tableView_;
    std::weak_ptr<ui::View> headerView_;
    ui::ViewPtr footerView_;
    std::weak_ptr<ui::Button> cheapBtn_;
    std::weak_ptr<ui::Button> expensiveBtn_;
    std::weak_ptr<ui::Button> diyBtn_;
};
