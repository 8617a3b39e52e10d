#pragma once

#include "platform/ui/Button.h"
#include "shell/ZQBaseTableViewController.h"

#include <memory>
#include <string>

// The root screen of the "我的" tab. For now its entries to the account
// screens built so far: the avatar opens the profile and the row
// "保单邮件地址" the mailing addresses. The member summary, the other
// rows, the login it asks for and its reloads come with the rest of the tab.
class ZQSetingVC : public ZQBaseTableViewController {
public:
    ZQSetingVC();
    [[nodiscard]] std::string className() const override { return "ZQSetingVC"; }

    void viewDidLoad() override;

    // The avatar: the profile.
    void setMessageAction();

    [[nodiscard]] int numberOfRowsInSection(ui::TableView& table, int section) override;
    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    [[nodiscard]] ui::Button* avatarBtn() const { return avatarBtn_.lock().get(); }

private:
    // Pushed with the tab bar hidden.
    void openHidingTabs(ui::ViewControllerPtr screen);

    std::weak_ptr<ui::View> headerView_;
    std::weak_ptr<ui::Button> avatarBtn_;
};
