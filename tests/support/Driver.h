#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "platform/core/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/web/PageProcessPool.h"
#include "tests/support/Waits.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Alert;
class DatePicker;
class Hud;
class Interaction;
class NavigationController;
class PickerView;
class ScrollView;
class TableView;
class TextInput;
class View;
class ViewController;
class Window;
} // namespace ui

namespace uitest {

// Drives the app as a person would, in the spirit of the widget testers
// mobile developers use. Making one sets the stage: a virtual clock on the
// main run loop, an empty run loop and notification centre, a fresh
// application object, a temporary home folder (settings and user
// defaults point there), the 375x667 screen. Ending it tears all of that
// down again.
//
// Finding fails (throws, which fails the test) unless exactly one seen view
// matches (ui::isSeenInSuperview: not hidden, and not scrolled out of a
// scroll view's visible bounds), with the window's text picture in the
// message. Taps go through hit testing, so a covered or disabled view does
// not take them.
class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Stage.
    void setScreenSize(ui::Size size);
    void setSystemVersion(const std::string& version);
    // Applies "key = value" settings (core::Settings names).
    void setSettings(const std::map<std::string, std::string>& values);
    [[nodiscard]] const std::string& homeFolder() const { return home_; }
    // The memory the app holds, in bytes: what its heap holds live (not
    // what the allocator, or the address sanitizer, keeps aside once freed).
    [[nodiscard]] static std::size_t memoryBytes();
    // Launches the app's delegate by class name, as the process entry does.
    bool launch(const std::string& delegateClassName, const core::Value& options = {});
    // A key, visible window of the screen's size with the screen as root
    // (for tests of single screens); the driver owns it.
    ui::Window& show(std::shared_ptr<ui::ViewController> root);
    // The key window; fails when there is none.
    [[nodiscard]] ui::Window& window() const;

    // Finding among the seen views of the window.
    [[nodiscard]] ui::View& find(const std::string& text) const;
    [[nodiscard]] ui::View& findByName(const std::string& name) const;
    [[nodiscard]] ui::View& findByClass(const std::string& className) const;
    [[nodiscard]] std::vector<ui::View*> findAll(const std::function<bool(const ui::View&)>& matches) const;
    [[nodiscard]] bool isShowing(const std::string& text) const;

    // Acting. Each returns whether the gesture reached its target.
    bool tap(ui::View& view);
    bool tap(const std::string& text);
    bool tapAt(ui::Point windowPoint);
    // A tap on the top screen's background, where no view of its own takes it.
    bool tapBackground();
    bool tapTab(int index);
    // A navigation bar item by its text (the back button by its title).
    bool tapBarItem(const std::string& text);
    bool tapBack();
    // The item of the seen toolbar showing the text ("完成").
    bool tapToolbarItem(const std::string& text);
    // The segment with the title of the seen segmented control that has it.
    bool tapSegment(const std::string& title);
    bool swipeBack();
    void tapAlertButton(const std::string& title);
    // A finger put down on the middle of the view, moved by (dx, dy) and
    // lifted (the view hears the touches, as a draggable badge does);
    // whether the touch landed on the view.
    bool drag(ui::View& view, double dx, double dy);
    // The finger on a scroll view; the gestures return false when the view
    // may not scroll. Letting go starts what the view does on its own: a
    // refresh, and settling on a page or back inside its edges, which takes
    // kScrollAnimationMs on the clock.
    // Touches (unless already down), moves by (dx, dy) and stays down.
    bool dragAndHold(ui::ScrollView& scrollView, double dx, double dy);
    void letGo(ui::ScrollView& scrollView);
    // Drags the list down past its pull-down header and lets go.
    bool pullToRefresh(ui::ScrollView& scrollView);
    // Drags the list up past its end and its load-more footer and lets go.
    bool pullUpToLoadMore(ui::ScrollView& scrollView);
    // Swipes sideways until the page (counted from 0) shows; false also
    // when there is no such page.
    bool swipeToPage(ui::ScrollView& scrollView, int page);
    // Swipes the shown row to the left (swipe to delete); false when the
    // row offers no deletion.
    bool swipeToDelete(ui::TableView& table, ui::IndexPath path);
    // Swipes the row and taps the confirmation ("删除") that shows.
    bool deleteRow(ui::TableView& table, ui::IndexPath path);
    // Turns one wheel of the picker to the row; false when there is no such row.
    bool turnWheel(ui::PickerView& picker, int component, int row);
    // Turns a date picker's wheels to the date as the picker shows it in
    // its mode ("2026-03-15", "2026-03-15 08:30", "08:30" on the date it
    // shows); false when its limits keep it from that date. Fails when the
    // text is no date of the mode.
    bool turnDatePicker(ui::DatePicker& picker, const std::string& shown);

    // Rows of a list. The one seen table view; fails unless exactly one shows.
    [[nodiscard]] ui::TableView& table() const;
    // Drags the list, as a finger does, until the row lies wholly in view
    // and nothing covers it (a row already so stays put); false when the
    // list may not scroll that far. Fails when there is no such row.
    bool scrollToRow(ui::TableView& table, ui::IndexPath path);
    bool scrollToRow(ui::IndexPath path) { return scrollToRow(table(), path); }
    // Scrolls the row ({section, row}) into view and taps it.
    bool tapRow(ui::TableView& table, ui::IndexPath path);
    bool tapRow(ui::IndexPath path) { return tapRow(table(), path); }
    // Scrolls the row of the seen list into view, swipes it to the left and
    // taps the delete confirmation; false when the row offers no deletion.
    bool deleteRow(ui::IndexPath path);

    // Typing goes to the first responder; typeInto taps the field first.
    void typeText(const std::string& text);
    void typeInto(ui::View& field, const std::string& text);
    void paste(const std::string& text);
    void deleteBackward();
    void pressReturn();
    // Puts the caret of the field being edited after the first `unit`
    // UTF-16 units of its text; typing, pasting and deleting act there.
    void placeCaret(std::size_t unit);

    // Time.
    void advance(core::Millis ms);
    // Lets a running animated transition finish.
    void settle();
    // Runs the main loop until the condition holds or the real-time
    // deadline passes (for answers from other threads).
    bool runUntil(const std::function<bool()>& condition, core::Millis timeoutMs = kCompletionMs);

    // Reading.
    [[nodiscard]] ui::ViewController* topScreen() const;
    [[nodiscard]] ui::NavigationController* topNavigation() const;
    // Class names of the top navigation controller's stack, root first.
    [[nodiscard]] std::vector<std::string> stack() const;
    // The root screen, then each presented over it.
    [[nodiscard]] std::vector<ui::ViewController*> presentedChain() const;
    [[nodiscard]] ui::Alert* alert() const;
    // Titles of the open alert and those waiting, in order.
    [[nodiscard]] std::vector<std::string> alertTitles() const;
    [[nodiscard]] std::vector<ui::Hud*> overlays() const;
    [[nodiscard]] std::vector<std::string> toastTexts() const;
    [[nodiscard]] std::vector<std::string> spinnerTexts() const;
    [[nodiscard]] bool keyboardShown() const;
    [[nodiscard]] ui::TextInput* editing() const;
    [[nodiscard]] std::string describe() const;
    [[nodiscard]] bool logContains(const std::string& fragment) const;

    // Work still waiting at the end of a test fails the test: a timer or
    // delayed call on the clock, or what a pending source counts (requests
    // in flight). The check runs first in the teardown, before anything is
    // torn down.
    // Adds something that can be pending at the end.
    void addPendingSource(std::string name, std::function<std::size_t()> count);
    // "" when nothing is pending, else one line per kind.
    [[nodiscard]] std::string pendingReport() const;
    // The test leaves work waiting on purpose (a repeating timer, a request
    // it never lets answer): the check then only prints the report and the
    // reason.
    void allowPendingAtEnd(std::string reason);

protected:
    // The end-of-test check; the first call counts, later ones do nothing.
    // A driver built on this one calls it first in its own destructor.
    void checkNothingPending();
    // Finding and acting on the key window, failing with its picture.
    [[nodiscard]] ui::Interaction interaction() const;

private:
    bool dragAndLetGo(ui::ScrollView& scrollView, double dx, double dy);
    // Whether the row lies wholly in the list's visible part and a tap at
    // its centre reaches it.
    [[nodiscard]] bool rowInView(const ui::TableView& table, ui::IndexPath path) const;
    // Texts of the showing toasts (text only) or spinners.
    [[nodiscard]] std::vector<std::string> overlayTexts(bool toasts) const;

    std::shared_ptr<core::VirtualClock> clock_;
    std::string home_;
    core::Settings savedSettings_;
    std::shared_ptr<ui::Window> window_;
    // The app's page processes, as the app holds them: the spare, and the
    // starts, documents and ends off the main thread. Made once the loop is
    // fresh, gone once the screens are.
    std::optional<web::PageProcessPool> pagePool_;
    std::vector<std::pair<std::string, std::function<std::size_t()>>> pendingSources_;
    std::string pendingAllowedBecause_;
    bool pendingChecked_ = false;
};

} // namespace uitest
