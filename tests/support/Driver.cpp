/*
 * Sets the stage for a UI test and drives the key window as a person would. The constructor puts a
 * virtual clock on the main run loop, resets the loop, notification centre and application, and
 * makes a temporary home folder that settings point at; the destructor undoes this in order, after
 * the pending-work check. Most finding and gestures build a fresh ui::Interaction on whatever
 * window is key at the time of the call. The gestures done here (scroll drags, interactive pops,
 * page swipes) run the main loop until idle afterwards. Time on the virtual clock moves only
 * through advance and settle.
 */
#include "tests/support/Driver.h"

#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshView.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap's live bytes.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace uitest {

namespace {

// How far past a refresh strip the finger pulls before letting go.
constexpr double kPastTheStrip = 20;

// The window's text picture is added only when a window is given; being noreturn lets callers such
// as tapBackground end on it without a return.
[[noreturn]] void fail(const std::string& message, const ui::Window* window)
{
    std::string text = message;
    if (window) {
        text += "\nThe window shows:\n" + ui::describeWindow(*window);
    }
    throw std::runtime_error(text);
}

} // namespace

Driver::Driver() : clock_(std::make_shared<core::VirtualClock>())
{
    auto& loop = core::RunLoop::main();
    // The loop is emptied before it takes the new clock, so no earlier test's timer runs on this
    // clock.
    loop.reset();
    loop.setClock(clock_);
    core::NotificationCenter::defaultCenter().reset();
    ui::Application::shared().reset();
    core::Log::startCapture(false);
    // Each test asks for its pictures afresh (its service's addresses may be another's earlier).
    ui::RemoteImageLoader::shared().clearCache();

    // mkdtemp replaces the six X's in place, so it needs the string's writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "zentivo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("could not make a temporary home folder");
    }
    home_ = pattern;
    // The settings are copied before the home folder is changed, so the destructor can restore
    // them.
    savedSettings_ = core::Settings::current();
    core::Settings::current().homeFolder = home_;
    core::UserDefaults::resetStandard();
    // The page pool is made last, once the loop and application are fresh.
    pagePool_.emplace();
}

Driver::~Driver()
{
    // Runs before anything is torn down, so the report shows what the test left.
    checkNothingPending();
    // Screens first (they may post or cancel work), then the loop's leftovers.
    window_.reset();
    ui::Application::shared().reset();
    // The page pool goes after the screens and the application, which may still use it.
    pagePool_.reset();
    auto& loop = core::RunLoop::main();
    loop.reset();
    ui::RemoteImageLoader::shared().clearCache();
    core::NotificationCenter::defaultCenter().reset();
    core::Log::stopCapture();
    core::Settings::current() = savedSettings_;
    core::UserDefaults::resetStandard();
    std::error_code ignored;
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(home_, ignored);
    // The clock is detached only after the loop has been reset.
    loop.setClock(nullptr);
}

std::size_t Driver::memoryBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // What the heap holds live, in every arena: the allocator keeps what
    // was freed for later, which would count as held in resident memory.
    const struct mallinfo2 heap = ::mallinfo2();
    // uordblks counts bytes in chunks in use and hblkhd bytes in mmapped blocks, so memory freed
    // but kept by the allocator is left out.
    return heap.uordblks + heap.hblkhd;
#endif
}

void Driver::setScreenSize(ui::Size size) { ui::Screen::main().setSize(size); }

void Driver::setSystemVersion(const std::string& version) { ui::Application::shared().setSystemVersion(version); }

void Driver::setSettings(const std::map<std::string, std::string>& values)
{
    std::string errors;
    // apply gathers the names it does not know into errors; any name in it fails the test.
    core::Settings::current().apply(values, &errors);
    if (!errors.empty()) {
        throw std::runtime_error("unknown settings: " + errors);
    }
}

bool Driver::launch(const std::string& delegateClassName, const core::Value& options)
{
    // Taken before the loop runs, so it is the launch call's own answer.
    const bool launched = ui::Application::shared().launch(delegateClassName, options);
    core::RunLoop::main().runUntilIdle();
    return launched;
}

ui::Window& Driver::show(std::shared_ptr<ui::ViewController> root)
{
    // Replaces and releases any window shown earlier; the window takes the screen's bounds at this
    // moment, so setScreenSize must come first.
    window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    window_->setRootViewController(std::move(root));
    window_->makeKeyAndVisible();
    core::RunLoop::main().runUntilIdle();
    return *window_;
}

ui::Window& Driver::window() const
{
    // The application's key window, not window_, so after launch this is the app's own window.
    auto* window = ui::Application::shared().keyWindow();
    if (!window) {
        fail("There is no key window", nullptr);
    }
    return *window;
}

ui::Interaction Driver::interaction() const { return ui::Interaction(window()); }

std::vector<ui::View*> Driver::findAll(const std::function<bool(const ui::View&)>& matches) const
{
    return interaction().findAll(matches);
}

ui::View& Driver::find(const std::string& text) const { return interaction().find(text); }

ui::View& Driver::findByName(const std::string& name) const { return interaction().findByName(name); }

ui::View& Driver::findByClass(const std::string& className) const { return interaction().findByClass(className); }

bool Driver::isShowing(const std::string& text) const
{
    // Only seen views whose text matches exactly count, and any number of them gives true, unlike
    // find, which needs exactly one.
    return !findAll([&](const ui::View& v) { return v.displayText() == text; }).empty();
}

bool Driver::tapAt(ui::Point windowPoint) { return interaction().tapAt(windowPoint); }

bool Driver::tap(ui::View& view) { return interaction().tap(view); }

bool Driver::tap(const std::string& text) { return tap(find(text)); }

bool Driver::tapBackground()
{
    auto* screen = topScreen();
    if (!screen || !screen->isViewLoaded()) {
        fail("There is no screen to tap the background of", &window());
    }
    ui::View* root = screen->view();
    const ui::Rect b = root->bounds();
    // From the bottom up, the first point where the screen's own view or a
    // full-size view behind everything takes the touch.
    for (double y = b.maxY() - 5; y >= b.y(); y -= 10) {
        for (double x = b.x() + 5; x < b.maxX(); x += 10) {
            const ui::Point p = root->convertPointTo({x, y}, nullptr);
            ui::View* hit = window().hitTest(p);
            if (hit && (hit == root || (hit->superview() == root && hit->frame().size == b.size))) {
                return tapAt(p);
            }
        }
    }
    fail("No background of the top screen is free to tap", &window());
}

bool Driver::tapTab(int index) { return interaction().tapTab(index); }

bool Driver::tapBarItem(const std::string& text) { return interaction().tapBarItem(text); }

bool Driver::tapBack() { return interaction().tapBack(); }

bool Driver::tapToolbarItem(const std::string& text) { return interaction().tapToolbarItem(text); }

bool Driver::tapSegment(const std::string& title) { return interaction().tapSegment(title); }

bool Driver::swipeBack()
{
    auto* nav = topNavigation();
    // Ignored interaction refuses the swipe as it would refuse a finger.
    if (!nav || ui::Application::shared().isIgnoringInteractionEvents()) {
        return false;
    }
    const bool popped = nav->performInteractivePop();
    core::RunLoop::main().runUntilIdle();
    return popped;
}

void Driver::tapAlertButton(const std::string& title) { interaction().tapAlertButton(title); }

bool Driver::drag(ui::View& view, double dx, double dy) { return interaction().drag(view, dx, dy); }

bool Driver::dragAndHold(ui::ScrollView& scrollView, double dx, double dy)
{
    interaction().requireSeen(scrollView, "drag");
    // beginDragging is called only for a new touch, so repeated holds continue the same drag.
    if (!scrollView.isDragging() && !scrollView.beginDragging()) {
        return false;
    }
    scrollView.dragBy(dx, dy);
    core::RunLoop::main().runUntilIdle();
    return true;
}

void Driver::letGo(ui::ScrollView& scrollView)
{
    scrollView.endDragging();
    core::RunLoop::main().runUntilIdle();
}

bool Driver::dragAndLetGo(ui::ScrollView& scrollView, double dx, double dy)
{
    if (!dragAndHold(scrollView, dx, dy)) {
        return false;
    }
    letGo(scrollView);
    return true;
}

bool Driver::pullToRefresh(ui::ScrollView& scrollView)
{
    // The drag covers the way back to the top plus the refresh strip and 20 points more: at offset
    // 300 with minimum 0 it pulls 300 + kHeight + 20 downwards.
    const double toTop = scrollView.contentOffset().y - scrollView.minimumOffset().y;
    return dragAndLetGo(scrollView, 0, toTop + ui::RefreshView::kHeight + kPastTheStrip);
}

bool Driver::pullUpToLoadMore(ui::ScrollView& scrollView)
{
    const double toEnd = scrollView.maximumOffset().y - scrollView.contentOffset().y;
    // Negative, so the content moves up past the end by the footer's height plus 20 points.
    return dragAndLetGo(scrollView, 0, -(toEnd + ui::RefreshView::kHeight + kPastTheStrip));
}

bool Driver::swipeToPage(ui::ScrollView& scrollView, int page)
{
    interaction().requireSeen(scrollView, "swipe");
    const bool swiped = scrollView.swipeToPage(page);
    core::RunLoop::main().runUntilIdle();
    return swiped;
}

bool Driver::swipeToDelete(ui::TableView& table, ui::IndexPath path) { return interaction().swipeToDelete(table, path); }

bool Driver::deleteRow(ui::TableView& table, ui::IndexPath path) { return interaction().deleteRow(table, path); }

bool Driver::turnWheel(ui::PickerView& picker, int component, int row)
{
    return interaction().turnWheel(picker, component, row);
}

bool Driver::turnDatePicker(ui::DatePicker& picker, const std::string& shown)
{
    return interaction().turnDatePicker(picker, shown);
}

ui::TableView& Driver::table() const
{
    const auto tables = findAll([](const ui::View& v) { return dynamic_cast<const ui::TableView*>(&v) != nullptr; });
    if (tables.size() != 1) {
        // fail throws, so front() is reached only with exactly one table.
        interaction().fail(std::to_string(tables.size()) + " lists are seen where one was expected");
    }
    return static_cast<ui::TableView&>(*tables.front());
}

bool Driver::rowInView(const ui::TableView& table, ui::IndexPath path) const
{
    const ui::TableViewCell* cell = table.cellForRowAtIndexPath(path);
    // A row without a cell counts as out of view.
    if (!cell) {
        return false;
    }
    const ui::Rect row = table.rectForRowAtIndexPath(path);
    const ui::Rect seen = table.bounds();
    const ui::EdgeInsets inset = table.contentInset();
    // The visible band is the bounds shrunk by the top and bottom content insets.
    if (row.y() < seen.y() + inset.top || row.maxY() > seen.maxY() - inset.bottom) {
        return false;
    }
    const ui::View* hit = window().hitTest(cell->convertPointTo(cell->bounds().center(), nullptr));
    // A hit on the cell or any view inside it means nothing covers the row's centre.
    return hit && (hit == cell || hit->isDescendantOf(cell));
}

bool Driver::scrollToRow(ui::TableView& table, ui::IndexPath path)
{
    interaction().requireSeen(table, "scroll");
    if (path.section < 0 || path.section >= table.numberOfSections() || path.row < 0 ||
        path.row >= table.numberOfRowsInSection(path.section)) {
        interaction().fail("The list has no row " + ui::toString(path));
    }
    if (rowInView(table, path)) {
        return true;
    }
    // The row's middle to the middle of the list, as far as its edges let it.
    const ui::Rect row = table.rectForRowAtIndexPath(path);
    // With a row mid at 900 in a 667-high list the wanted offset is 566.5, clamped to the scroll
    // range; from offset 0 the drag is -566.5, moving the content up.
    const double wanted = std::clamp(row.midY() - table.bounds().height() / 2, table.minimumOffset().y,
                                     table.maximumOffset().y);
    if (!dragAndLetGo(table, 0, table.contentOffset().y - wanted)) {
        return false;
    }
    // Checked again, since clamping can leave the row cut off or covered.
    return rowInView(table, path);
}

bool Driver::tapRow(ui::TableView& table, ui::IndexPath path)
{
    if (!scrollToRow(table, path)) {
        return false;
    }
    // scrollToRow succeeds only when rowInView found a cell, so the dereference has one to use.
    return tap(*table.cellForRowAtIndexPath(path));
}

bool Driver::deleteRow(ui::IndexPath path)
{
    auto& list = table();
    // The swipe runs only when the row could be brought into view.
    return scrollToRow(list, path) && deleteRow(list, path);
}

void Driver::typeText(const std::string& text) { interaction().typeText(text); }

void Driver::typeInto(ui::View& field, const std::string& text) { interaction().typeInto(field, text); }

void Driver::paste(const std::string& text) { interaction().paste(text); }

void Driver::deleteBackward() { interaction().deleteBackward(); }

void Driver::pressReturn() { interaction().pressReturn(); }

void Driver::placeCaret(std::size_t unit) { interaction().placeCaret(unit); }

void Driver::advance(core::Millis ms) { clock_->advance(ms); }

// Moves the clock by one transition's length, enough for a running one to complete.
void Driver::settle() { advance(ui::kTransitionDurationMs); }

bool Driver::runUntil(const std::function<bool()>& condition, core::Millis timeoutMs)
{
    return core::RunLoop::main().runUntil(condition, timeoutMs);
}

ui::ViewController* Driver::topScreen() const { return window().topViewController(); }

ui::NavigationController* Driver::topNavigation() const
{
    auto* top = topScreen();
    // Null when the top screen is not inside a navigation controller.
    return top ? top->navigationController() : nullptr;
}

std::vector<std::string> Driver::stack() const
{
    std::vector<std::string> names;
    if (auto* nav = topNavigation()) {
        for (const auto& screen : nav->viewControllers()) {
            names.push_back(screen->className());
        }
    }
    return names;
}

std::vector<ui::ViewController*> Driver::presentedChain() const
{
    std::vector<ui::ViewController*> chain;
    // Follows presentedViewController from the root until one presents nothing.
    for (auto* screen = window().rootViewController(); screen; screen = screen->presentedViewController()) {
        chain.push_back(screen);
    }
    return chain;
}

ui::Alert* Driver::alert() const { return window().currentAlert(); }

std::vector<std::string> Driver::alertTitles() const
{
    std::vector<std::string> titles;
    for (const auto& open : window().alerts()) {
        titles.push_back(open->title());
    }
    return titles;
}

std::vector<ui::Hud*> Driver::overlays() const
{
    std::vector<ui::Hud*> huds;
    for (auto* view : findAll([](const ui::View& v) {
             const auto* hud = dynamic_cast<const ui::Hud*>(&v);
             // A hiding overlay is skipped, so one still fading out does not count.
             return hud && !hud->isHiding();
         })) {
        huds.push_back(static_cast<ui::Hud*>(view));
    }
    return huds;
}

std::vector<std::string> Driver::overlayTexts(bool toasts) const
{
    // Text-mode overlays are toasts and indeterminate ones spinners; overlays of other modes fall
    // into neither list.
    const auto wanted = toasts ? ui::Hud::Mode::Text : ui::Hud::Mode::Indeterminate;
    std::vector<std::string> texts;
    for (auto* hud : overlays()) {
        if (hud->mode() == wanted) {
            texts.push_back(hud->labelText());
        }
    }
    return texts;
}

std::vector<std::string> Driver::toastTexts() const { return overlayTexts(true); }

std::vector<std::string> Driver::spinnerTexts() const { return overlayTexts(false); }

bool Driver::keyboardShown() const { return window().keyboard().isShown(); }

ui::TextInput* Driver::editing() const { return interaction().editing(); }

std::string Driver::describe() const { return ui::describeWindow(window()); }

bool Driver::logContains(const std::string& fragment) const { return core::Log::contains(fragment); }

void Driver::addPendingSource(std::string name, std::function<std::size_t()> count)
{
    pendingSources_.emplace_back(std::move(name), std::move(count));
}

void Driver::allowPendingAtEnd(std::string reason) { pendingAllowedBecause_ = std::move(reason); }

void Driver::checkNothingPending()
{
    if (pendingChecked_) {
        return;
    }
    // Set before the report is built, so a second call does nothing even after the first reported
    // a failure.
    pendingChecked_ = true;
    const auto report = pendingReport();
    if (report.empty()) {
        return;
    }
    if (!pendingAllowedBecause_.empty()) {
        // With a reason given, the report goes to standard error and the test still passes.
        std::cerr << "Left pending on purpose (" << pendingAllowedBecause_ << "):\n" << report;
        return;
    }
    // ADD_FAILURE is non-fatal, so the rest of the teardown still runs.
    ADD_FAILURE() << "Work is still pending at the end of the test (let it finish, or say why with "
                     "allowPendingAtEnd):\n"
                  << report;
}

std::string Driver::pendingReport() const
{
    std::string report;
    // One line for delayed work, then one per source with a non-zero count in the order they were
    // added, e.g. "2 timers or delayed calls pending" followed by "1 requests pending".
    if (const auto delayed = core::RunLoop::main().pendingDelayedCount(); delayed > 0) {
        report += std::to_string(delayed) + " timers or delayed calls pending\n";
    }
    for (const auto& [name, count] : pendingSources_) {
        if (const auto n = count(); n > 0) {
            report += std::to_string(n) + " " + name + " pending\n";
        }
    }
    return report;
}

} // namespace uitest
