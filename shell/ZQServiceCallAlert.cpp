/*
 * Keeps one customer-service call alert at a time. A function-local weak pointer records the alert
 * last shown, so isUp() stays true while something else, the window, still owns it, and show()
 * returns at once then.
 */
#include "shell/ZQServiceCallAlert.h"

#include "platform/core/Settings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

namespace {

// The alert up now: the window holds it while it shows or waits in line.
std::weak_ptr<ui::AlertView>& upNow()
{
    static std::weak_ptr<ui::AlertView> alert;
    return alert;
}

} // namespace

bool ZQServiceCallAlert::isUp() { return !upNow().expired(); }

void ZQServiceCallAlert::show(core::Owner owner)
{
    if (isUp()) {
        return;
    }
    const std::string phone = core::Settings::current().servicePhone;
    auto alert = std::make_shared<ui::AlertView>("提示", "是否拨打" + phone, std::weak_ptr<ui::AlertViewDelegate>(),
                                                 "取消", std::vector<std::string>{"确定"});
    // The handler captures the number read now, so a later change in settings does not change what
    // this alert dials. Index 1 is the first of the other buttons, "确定".
    alert->setClickHandler(std::move(owner), [phone](ui::AlertView&, int index) {
        if (index == 1) {
            ui::Application::shared().openURL("tel://" + phone);
        }
    });
    alert->show();
    // Stored only after show(); the weak pointer itself keeps nothing alive.
    upNow() = alert;
}
