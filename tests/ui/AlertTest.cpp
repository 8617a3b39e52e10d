/*
 * Tests alerts and action sheets through the Driver. Alerts queue and show one at a time, and taps
 * reach the delegate by button index. An open alert keeps taps from the screen beneath it, and a
 * delegate that is gone hears nothing. VersionPrompt records each tap as "title:index". For its
 * own alerts, which are tagged 100, a tap on button 0 shows a follow-up alert.
 */
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

namespace uitest {
namespace {

// A delegate that writes down the taps and, like the version check, may
// show a new alert from a tap.
struct VersionPrompt : ui::AlertViewDelegate, std::enable_shared_from_this<VersionPrompt> {
    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int index) override
    {
        taps.push_back(alert.title() + ":" + std::to_string(index));
        // show() tags every alert it makes with 100, so the one-button follow-up also shows itself
        // again when its button 0 is tapped. The second test relies on that.
        if (alert.tag() == 100 && index == 0) {
            show("请更新到最新版本", {"确定"});
        }
    }
    void show(const std::string& title, std::vector<std::string> buttons)
    {
        // With no cancel title the given buttons are numbered from 0: "确定" is 0 and "取消" is 1,
        // hence "有新版本啦！:1" below. The alert is handed weak_from_this, not the prompt itself.
        auto alert = std::make_shared<ui::AlertView>(title, "修复若干问题", weak_from_this(), std::nullopt,
                                                     std::move(buttons));
        alert->setTag(100);
        alert->show();
    }
    std::vector<std::string> taps;
};

class AlertTest : public ::testing::Test {
protected:
    void SetUp() override { app.show(std::make_shared<ui::ViewController>()); }

    Driver app;
    std::shared_ptr<VersionPrompt> prompt = std::make_shared<VersionPrompt>();
};

TEST_F(AlertTest, AlertsShowOneAtATimeInTheOrderTheyCame)
{
    prompt->show("有新版本啦！", {"确定", "取消"});
    // Here "确定" is the cancel title, which takes index 0, so tapping it records "提示:0".
    auto later = std::make_shared<ui::AlertView>("提示", "您还未安装微信！", prompt, "确定");
    later->show();
    EXPECT_EQ(app.alertTitles(), (std::vector<std::string>{"有新版本啦！", "提示"}));

    // Closing the first alert brings up the queued "提示". Only that one is left.
    app.tapAlertButton("取消");
    EXPECT_EQ(prompt->taps, std::vector<std::string>{"有新版本啦！:1"});
    EXPECT_EQ(app.alertTitles(), std::vector<std::string>{"提示"});

    app.tapAlertButton("确定");
    EXPECT_EQ(prompt->taps.back(), "提示:0") << "the cancel button is index 0";
    EXPECT_TRUE(app.alertTitles().empty());
}

TEST_F(AlertTest, ADelegateMayShowTheNextAlertFromTheTap)
{
    prompt->show("有新版本啦！", {"确定", "取消"});
    app.tapAlertButton("确定");
    EXPECT_EQ(app.alertTitles(), std::vector<std::string>{"请更新到最新版本"});
    app.tapAlertButton("确定");
    EXPECT_EQ(app.alertTitles(), std::vector<std::string>{"请更新到最新版本"}) << "the forced prompt never goes";
}

TEST_F(AlertTest, AnOpenAlertTakesTheTapsAwayFromTheScreen)
{
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect{0, 100, 200, 50});
    button->setTitle("下一步", ui::ControlState::Normal);
    int taps = 0;
    button->addTarget(
        core::Owner::none(), [&](ui::Control&) { ++taps; }, ui::TouchUpInside);
    app.topScreen()->view()->addSubview(button);
    std::make_shared<ui::AlertView>("提示", "请先登录", prompt, "确定")->show();

    // While the alert is open the tap reports false and the button's counter stays 0. It becomes 1
    // only after the alert is dismissed.
    EXPECT_FALSE(app.tap("下一步"));
    app.tapAlertButton("确定");
    EXPECT_TRUE(app.tap("下一步"));
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertTest, ActionSheetsNumberTheDestructiveButtonFirstAndCancelLast)
{
    struct Chooser : ui::ActionSheetDelegate {
        void actionSheetClickedButtonAtIndex(ui::ActionSheet&, int index) override { chosen = index; }
        int chosen = -1;
    };
    auto chooser = std::make_shared<Chooser>();
    auto sheet = std::make_shared<ui::ActionSheet>("选择照片", chooser, "取消", "删除",
                                                   std::vector<std::string>{"拍照", "从相册选择"});
    sheet->showInView(app.topScreen()->view());
    // The destructive "删除" is 0, the other titles are 1 and 2, and the cancel "取消" is last at 3.
    // So "从相册选择" gives 2.
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"删除", "拍照", "从相册选择", "取消"}));

    app.tapAlertButton("从相册选择");
    EXPECT_EQ(chooser->chosen, 2);
    EXPECT_EQ(app.alert(), nullptr);
}

TEST_F(AlertTest, AGoneDelegateHearsNothing)
{
    prompt->show("提示", {"确定"});
    // The fixture held the only strong reference, so the alert's delegate is now gone. The tap
    // just closes the alert.
    prompt.reset();
    app.tapAlertButton("确定");
    EXPECT_EQ(app.alert(), nullptr);
}

} // namespace
} // namespace uitest
