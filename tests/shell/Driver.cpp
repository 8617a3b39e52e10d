#include "tests/shell/Driver.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hud.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"
#include "shell/ZQShellHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace shelltest {

namespace {

void collect(ui::View& view, const std::function<bool(const ui::View&)>& matches, std::vector<ui::View*>& found)
{
    if (view.isHidden() || view.alpha() <= 0.01) {
        return;
    }
    // Views scrolled or placed off the screen are not seen.
    const ui::Rect shown = view.convertRectTo(view.bounds(), nullptr);
    if (matches(view) && shown.intersects(ui::Screen::main().bounds())) {
        found.push_back(&view);
    }
    for (const auto& child : view.subviews()) {
        collect(*child, matches, found);
    }
}

ui::Point centerInWindow(const ui::View& view) { return view.convertPointTo(view.bounds().center(), nullptr); }

void resetStores()
{
    ZQUserInfoAD::resetShared();
    core::UserDefaults::resetStandard();
    core::NotificationCenter::defaultCenter().reset();
}

} // namespace

Driver::Driver() : clock_(std::make_shared<core::VirtualClock>())
{
    auto& loop = core::RunLoop::main();
    loop.reset();
    loop.setClock(clock_);
    ui::Application::shared().reset();
    core::Log::startCapture(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "zentivo-shell-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("could not make a temporary home folder");
    }
    home_ = pattern;
    core::Settings::current().homeFolder = home_;
    resetStores();
    net::Reachability::shared().resetForTesting();
    net::Reachability::shared().setStatusForTesting(net::ReachabilityStatus::ViaWiFi);
    if (!service_.start()) {
        throw std::runtime_error("the fixture service did not start");
    }
    core::Settings::current().baseURL = service_.baseURL();
    core::Settings::current().requestTimeoutMs = 5000;
    ZQAFHttpClient::resetSharedClient();
    ZQShellHooks::install();
}

Driver::~Driver()
{
    window_.reset();
    ZQShellHooks::current() = {};
    ZQAppHooks::current() = {};
    ZQAFHttpClient::resetSharedClient();
    service_.stop();
    core::RunLoop::main().reset();
    core::RunLoop::main().setClock(nullptr);
    net::Reachability::shared().resetForTesting();
    ui::Application::shared().reset();
    core::Log::stopCapture();
    resetStores();
    core::Settings::current() = core::Settings::load();
    std::filesystem::remove_all(home_);
}

ui::Window& Driver::show(std::shared_ptr<ui::ViewController> root)
{
    window_ = std::make_shared<ui::Window>(ui::Rect(0, 0, 375, 667));
    window_->setRootViewController(std::move(root));
    window_->makeKeyAndVisible();
    advance(0);
    return *window_;
}

ui::Window& Driver::window() const
{
    if (!window_) {
        throw std::runtime_error("no window is showing");
    }
    return *window_;
}

std::vector<ui::View*> Driver::findAll(const std::function<bool(const ui::View&)>& matches) const
{
    std::vector<ui::View*> found;
    collect(window(), matches, found);
    return found;
}

ui::View& Driver::only(const std::vector<ui::View*>& found, const std::string& what) const
{
    if (found.size() != 1) {
        throw std::runtime_error("expected one view " + what + ", found " + std::to_string(found.size()) +
                                 "\nThe window shows:\n" + describe());
    }
    return *found.front();
}

ui::View& Driver::find(const std::string& text) const
{
    return only(findAll([&](const ui::View& v) { return v.displayText() == text; }), "showing \"" + text + "\"");
}

ui::View& Driver::findByName(const std::string& name) const
{
    return only(findAll([&](const ui::View& v) { return v.accessibilityIdentifier() == name; }),
                "named \"" + name + "\"");
}

bool Driver::isShowing(const std::string& text) const
{
    return !findAll([&](const ui::View& v) { return v.displayText() == text; }).empty();
}

bool Driver::tap(ui::View& view) { return tapAt(centerInWindow(view)); }
bool Driver::tap(const std::string& text) { return tap(find(text)); }
bool Driver::tapAt(ui::Point windowPoint) { return window().sendTap(windowPoint) != nullptr; }

bool Driver::tapBarLeft()
{
    auto bars = findAll([](const ui::View& v) { return v.className() == "NavigationBar"; });
    if (bars.empty()) {
        return false;
    }
    auto* left = static_cast<ui::NavigationBar*>(bars.back())->leftView();
    return left && tap(*left);
}

void Driver::typeInto(ui::View& field, const std::string& text)
{
    tap(field);
    dynamic_cast<ui::TextField&>(field).typeText(text);
}

void Driver::pasteInto(ui::View& field, const std::string& text)
{
    tap(field);
    dynamic_cast<ui::TextField&>(field).paste(text);
}

void Driver::deleteBackward(ui::View& field, int times)
{
    tap(field);
    for (int i = 0; i < times; ++i) {
        dynamic_cast<ui::TextField&>(field).deleteBackward();
    }
}

void Driver::advance(core::Millis ms)
{
    clock_->advance(ms);
    core::RunLoop::main().runUntilIdle();
}

bool Driver::runUntil(const std::function<bool()>& condition, core::Millis timeoutMs)
{
    return core::RunLoop::main().runUntil(condition, timeoutMs);
}

void Driver::waitForAnswers()
{
    EXPECT_TRUE(runUntil([] { return ZQAFHttpClient::sharedClient().pendingCount() == 0; }))
        << "a request is still unanswered";
}

void Driver::answer(const std::string& path, const std::string& json)
{
    if (!core::parseJson(json)) {
        throw std::runtime_error("not JSON: " + json);
    }
    answerRaw(path, {200, "application/json; charset=utf-8", json, 0});
}

void Driver::answerRaw(const std::string& path, fixture::Response response)
{
    // The service keeps a queue per path; a test means the newest answer.
    answers_[path] = std::move(response);
    service_.clearAnswers();
    for (const auto& [answered, answer] : answers_) {
        service_.answerRaw(answered, answer);
    }
}

std::vector<fixture::RecordedRequest> Driver::requestsTo(const std::string& path) const
{
    std::vector<fixture::RecordedRequest> found;
    for (auto& request : service_.requests()) {
        if (request.path == path) {
            found.push_back(std::move(request));
        }
    }
    return found;
}

ui::ViewController* Driver::topScreen() const { return window().topViewController(); }

std::vector<ui::Hud*> Driver::overlays() const
{
    std::vector<ui::Hud*> huds;
    for (auto* view : findAll([](const ui::View& v) { return v.className() == "Hud"; })) {
        auto* hud = static_cast<ui::Hud*>(view);
        if (hud->isShowing() && !hud->isHiding()) {
            huds.push_back(hud);
        }
    }
    return huds;
}

std::vector<std::string> Driver::overlayTexts(bool spinners) const
{
    const auto wanted = spinners ? ui::Hud::Mode::Indeterminate : ui::Hud::Mode::Text;
    std::vector<std::string> texts;
    for (auto* hud : overlays()) {
        if (hud->mode() == wanted) {
            texts.push_back(hud->labelText());
        }
    }
    return texts;
}

std::vector<std::string> Driver::posted() const
{
    std::vector<std::string> names;
    for (auto& name : core::NotificationCenter::defaultCenter().recordedNames()) {
        if (!name.starts_with("UI") && !name.starts_with("Reachability")) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::string Driver::describe() const { return window_ ? ui::describeWindow(*window_) : std::string("(no window)"); }

} // namespace shelltest
