#pragma once

#include "api/endpoints/ZQOutLoginHttp.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "shell/ZQMultipleSectionTableViewController.h"

#include <memory>
#include <string>

// "设置": about, the first-launch guide again, feedback and the special
// statement, and the logout button below them. The logout forgets the
// session on the phone as soon as the member confirms it, whatever the
// service answers, and leaves the screen once the service has agreed.
class ZQSettingVC : public ZQMultipleSectionTableViewController {
public:
    static constexpr const char* kCellIdentifier = "MyIdentifier";

    ZQSettingVC();
    [[nodiscard]] std::string className() const override { return "ZQSettingVC"; }

    void viewDidLoad() override;
    void loadDataSource() override;

    // The logout button: asks first.
    void logoutAction();
    // Sends the log-out request with the session token.
    void requestForLogOut();

    [[nodiscard]] ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;
    [[nodiscard]] std::optional<double> heightForHeaderInSection(ui::TableView& table, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath path) override;

    [[nodiscard]] ui::Button* logoutBtn() const { return logoutBtn_.lock().get(); }
    [[nodiscard]] const std::shared_ptr<ZQOutLoginHttp>& outLogHttp() const { return outLogHttp_; }

private:
    void logoutChosen(ui::ActionSheet& sheet, int index);

    std::shared_ptr<ZQOutLoginHttp> outLogHttp_ = ZQOutLoginHttp::create();
    std::weak_ptr<ui::View> footerView_;
    std::weak_ptr<ui::Button> logoutBtn_;
};
