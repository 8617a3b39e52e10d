#include "tests/ui_lists/Stage.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/WindowDescription.h"

#include <unistd.h>

namespace liststest {

void Stage::SetUp()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    home_ = std::filesystem::temp_directory_path()
            / ("zentivo-lists-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    core::Settings::current().homeFolder = home_.string();
    restartStores();
    core::NotificationCenter::defaultCenter().reset();
    clock = std::make_shared<core::VirtualClock>();
    core::RunLoop::main().reset();
    core::RunLoop::main().setClock(clock);

    window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
    screen = std::make_shared<ui::ViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    core::RunLoop::main().runUntilIdle();
}

void Stage::TearDown()
{
    window.reset();
    screen.reset();
    core::RunLoop::main().reset();
    core::RunLoop::main().setClock(nullptr);
    ui::Image::resetNamed();
    core::UserDefaults::resetStandard();
    std::filesystem::remove_all(home_);
}

void Stage::advance(core::Millis ms)
{
    core::RunLoop::main().runUntilIdle();
    clock->advance(ms);
    core::RunLoop::main().runUntilIdle();
}

bool Stage::tap(const ui::View& view) { return tapAt(view, view.bounds().center()); }

bool Stage::tapAt(const ui::View& view, ui::Point point)
{
    const bool taken = window->sendTap(view.convertPointTo(point, nullptr)) != nullptr;
    core::RunLoop::main().runUntilIdle();
    return taken;
}

bool Stage::waitFor(const std::function<bool()>& condition)
{
    return core::RunLoop::main().runUntil(condition, 5000);
}

std::string Stage::screenText() const { return ui::describeWindow(*window); }

std::vector<std::string> Stage::numbered(const std::string& prefix, int count, int first, int step,
                                         const std::string& suffix)
{
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(prefix + std::to_string(first + i * step) + suffix);
    }
    return texts;
}

void Stage::restartStores() { core::UserDefaults::resetStandard(); }

} // namespace liststest
