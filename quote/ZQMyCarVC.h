#pragma once

#include "platform/ui/TableView.h"
#include "shell/ZQViewController.h"

#include <memory>
#include <optional>
#include <string>

// "我的车辆": a few car rows, each leading to the car-model list, that a
// swipe deletes for this visit, and "添加车辆", which goes to the first
// tab. Nothing is stored or sent: the rows come back on the next visit.
class ZQMyCarVC : public ZQViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "ZQMyCarCellIdentfier";
    static constexpr int kRows = 5;

    ZQMyCarVC();
    ~ZQMyCarVC() override;
    [[nodiscard]] std::string className() const override { return "ZQMyCarVC"; }

    void viewDidLoad() override;
    // "添加车辆": the first tab.
    void setRightAction();

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] bool canEditRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<std::string> titleForDeleteConfirmationButton(ui::TableView& table,
                                                                              ui::IndexPath path) override;
    void commitEditingStyle(ui::TableView& table, ui::TableViewCell::EditingStyle style, ui::IndexPath path) override;

    [[nodiscard]] ui::TableView* tableView() const { return tableView_.lock().get(); }
    // The rows shown.
    [[nodiscard]] int num() const { return num_; }

private:
    std::weak_ptr<ui::TableView> tableView_;
    int num_ = 0;
};
