// A screen's callbacks that outlive it do nothing: alert and action-sheet
// buttons, animation completions, control actions and bar items.

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uitest {
namespace {

// The shared button is put on a shown root so taps reach it. The bar item is not placed in any bar
// and is fired with trigger().
class OwnedCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto root = std::make_shared<ui::ViewController>();
        app.show(root);
        root->view()->addSubview(button);
    }

    // Each kind of callback: registers `call` on behalf of `owner`, and then
    // makes it due (the person taps, time passes).
    struct Kind {
        std::string name;
        // The owner can be built from a shared_ptr or an already expired weak_ptr, as the two
        // tests pass.
        std::function<void(OwnedCallbacksTest&, core::Owner owner, std::function<void()> call)> registerCall;
        std::function<void(OwnedCallbacksTest&)> happen;
    };

    static std::vector<Kind> kinds()
    {
        return {
            {"alert button",
             [](OwnedCallbacksTest&, core::Owner owner, std::function<void()> call) {
                 // No delegate is given, so the click handler is the only thing that responds to
                 // the tap.
                 auto alert =
                     std::make_shared<ui::AlertView>("提示", "确认删除？", std::weak_ptr<ui::AlertViewDelegate>(),
                                                     "取消", std::vector<std::string>{"确定"});
                 alert->setClickHandler(std::move(owner), [call](ui::AlertView&, int) { call(); });
                 alert->show();
             },
             [](OwnedCallbacksTest& t) { t.app.tapAlertButton("确定"); }},
            {"action sheet button",
             [](OwnedCallbacksTest&, core::Owner owner, std::function<void()> call) {
                 auto sheet = std::make_shared<ui::ActionSheet>("", std::weak_ptr<ui::ActionSheetDelegate>(), "取消",
                                                                std::nullopt, std::vector<std::string>{"拍照"});
                 sheet->setClickHandler(std::move(owner), [call](ui::ActionSheet&, int) { call(); });
                 sheet->show();
             },
             [](OwnedCallbacksTest& t) { t.app.tapAlertButton("拍照"); }},
            {"animation completion",
             [](OwnedCallbacksTest&, core::Owner owner, std::function<void()> call) {
                 // 0.3 seconds here matches the 300 ms advanced to make the completion due.
                 ui::Animation::animate(0.3, std::move(owner), {}, [call](bool) { call(); });
             },
             [](OwnedCallbacksTest& t) { t.app.advance(300); }},
            {"control action",
             [](OwnedCallbacksTest& t, core::Owner owner, std::function<void()> call) {
                 t.button->addTarget(
                     std::move(owner), [call](ui::Control&) { call(); }, ui::TouchUpInside);
             },
             [](OwnedCallbacksTest& t) { t.app.tap(*t.button); }},
            {"bar item",
             [](OwnedCallbacksTest& t, core::Owner owner, std::function<void()> call) {
                 t.item->setAction(std::move(owner), [call](ui::BarButtonItem&) { call(); });
             },
             [](OwnedCallbacksTest& t) { t.item->trigger(); }},
        };
    }

    Driver app;
    // One button serves every kind and both registrations, placed at y 100 inside the window so it
    // can be tapped.
    std::shared_ptr<ui::Button> button = [] {
        auto b = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect{0, 100, 200, 50});
        b->setTitle("下一步", ui::ControlState::Normal);
        return b;
    }();
    std::shared_ptr<ui::BarButtonItem> item = std::make_shared<ui::BarButtonItem>("完成");
};

TEST_F(OwnedCallbacksTest, ACallbackRunsWhileItsScreenLivesAndDoesNothingOnceItIsGone)
{
    // Each kind registers twice for the same screen. The first registration must run exactly once.
    // The second is made due after the screen is released and must leave the count at 1.
    for (const auto& kind : kinds()) {
        auto screen = std::make_shared<ui::ViewController>();
        int calls = 0;
        kind.registerCall(*this, screen, [&calls] { ++calls; });
        kind.happen(*this);
        EXPECT_EQ(calls, 1) << kind.name;

        // The button is shared by every kind, so clearing its targets limits the tap to the
        // registration under test.
        button->removeAllTargets(ui::TouchUpInside);
        kind.registerCall(*this, screen, [&calls] { ++calls; });
        screen.reset();
        kind.happen(*this);
        EXPECT_EQ(calls, 1) << kind.name;
    }
}

TEST_F(OwnedCallbacksTest, ACallbackRegisteredWithAScreenAlreadyGoneNeverRuns)
{
    for (const auto& kind : kinds()) {
        auto screen = std::make_shared<ui::ViewController>();
        // The weak pointer has expired before anything is registered with it.
        std::weak_ptr<ui::ViewController> gone = screen;
        screen.reset();
        int calls = 0;
        // Targets left from earlier kinds are cleared so they cannot add to this count.
        button->removeAllTargets(ui::TouchUpInside);
        kind.registerCall(*this, gone, [&calls] { ++calls; });
        kind.happen(*this);
        EXPECT_EQ(calls, 0) << kind.name;
    }
}

} // namespace
} // namespace uitest
