/*
 * Acts on a window as a person would. Views are found by a depth-first walk that skips unseen
 * subtrees. Taps and drags go through the window's hit testing. Each act then runs the main loop
 * until idle so posted work lands before the result is judged. Any act that cannot be done as
 * asked throws through fail().
 */
#include "platform/ui/Interaction.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/InteractionError.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ui {

namespace {

// Depth-first, parents before children, so later entries lie in front. An unseen view hides its
// whole subtree.
void collect(View& view, const std::function<bool(const View&)>& matches, std::vector<View*>& found)
{
    if (!isSeenInSuperview(view)) {
        return;
    }
    if (matches(view)) {
        found.push_back(&view);
    }
    for (const auto& child : view.subviews()) {
        collect(*child, matches, found);
    }
}

// Seen where it is, and so are all its superviews up to the window.
bool isSeenInTree(const View& view)
{
    // Walks up through every superview; one unseen ancestor is enough to make the view unseen.
    for (const View* v = &view; v; v = v->superview()) {
        if (!isSeenInSuperview(*v)) {
            return false;
        }
    }
    return true;
}

Point centerInWindow(const View& view) { return view.convertPointTo(view.bounds().center(), nullptr); }

// Runs posted main-loop work until none is left, so each act's effects are in place before the
// caller looks.
void settle() { core::RunLoop::main().runUntilIdle(); }

} // namespace

Interaction::Interaction(Window& window, Detail detail) : window_(window), detail_(detail) {}

void Interaction::fail(const std::string& message) const
{
    if (detail_ == Detail::Message) {
        throw InteractionError(message);
    }
    // With WithPicture the message carries the window's description after it.
    throw InteractionError(message + "\nThe window shows:\n" + describeWindow(window_));
}

std::vector<View*> Interaction::findAll(const std::function<bool(const View&)>& matches) const
{
    std::vector<View*> found;
    collect(window_, matches, found);
    return found;
}

View& Interaction::only(const std::vector<View*>& found, const std::string& what) const
{
    if (found.size() == 1) {
        return *found.front();
    }
    // Zero or several matches fail, listing each match on its own line. fail never returns.
    std::string message = found.empty() ? "No visible view " + what
                                        : std::to_string(found.size()) + " visible views " + what + ":";
    for (const auto* view : found) {
        message += "\n  " + describeViewLine(*view);
    }
    fail(message);
}

bool Interaction::showsText(const View& view, const std::string& text)
{
    // An empty accessibility label never matches by label.
    if (view.displayText() == text || (!view.accessibilityLabel().empty() && view.accessibilityLabel() == text)) {
        return true;
    }
    const auto* field = dynamic_cast<const TextField*>(&view);
    // A placeholder counts only while the field's text is empty.
    return field && field->text().empty() && field->placeholder() == text;
}

View& Interaction::find(const std::string& text) const
{
    return only(findAll([&](const View& v) { return showsText(v, text); }), "shows \"" + text + "\"");
}

View& Interaction::findByName(const std::string& name) const
{
    return only(findAll([&](const View& v) { return v.accessibilityIdentifier() == name; }),
                "is named \"" + name + "\"");
}

View& Interaction::findByClass(const std::string& className) const
{
    return only(findAll([&](const View& v) { return v.className() == className; }), "is a " + className);
}

View* Interaction::frontMost(const std::string& className) const
{
    const auto found = findAll([&](const View& v) { return v.className() == className; });
    // Last in walk order, so the bar of a presented screen wins over the bar below it.
    return found.empty() ? nullptr : found.back();
}

bool Interaction::canTap(const View& view) const
{
    // Any open alert makes every view untappable.
    if (!view.handlesTaps() || view.window() != &window_ || !isSeenInTree(view) || window_.currentAlert()) {
        return false;
    }
    const View* hit = window_.hitTest(centerInWindow(view));
    // The view counts as reached when the hit view is the view itself or lies inside it.
    return hit && (hit == &view || hit->isDescendantOf(&view));
}

bool Interaction::tapAt(Point windowPoint)
{
    auto* taken = window_.sendTap(windowPoint);
    settle();
    // True when any view took the tap, whichever it was.
    return taken != nullptr;
}

void Interaction::requireSeen(const View& view, const std::string& action) const
{
    if (view.window() != &window_ || !isSeenInTree(view)) {
        fail("the view to " + action + " is not on screen: " + describeViewLine(view));
    }
}

bool Interaction::tap(View& view) { return tapWithin(view, centerInWindow(view)); }

bool Interaction::tapWithin(View& view, Point windowPoint)
{
    requireSeen(view, "tap");
    // The tap may remove the view, or the view that takes the tap (the hit
    // view or one of its superviews); keep them alive until the answer is known.
    auto target = view.sharedSelf();
    // Shared pointers up the hit chain keep every view that might take the tap alive, so the
    // pointer comparisons below stay valid.
    std::vector<ViewPtr> hitChain;
    for (View* v = window_.hitTest(windowPoint); v; v = v->superview()) {
        hitChain.push_back(v->sharedSelf());
    }
    auto* taken = window_.sendTap(windowPoint);
    settle();
    if (!taken) {
        return false;
    }
    // Also true when the taker is a superview of the view, such as a cell taking a tap aimed at
    // its label.
    return taken == &view || view.isDescendantOf(taken) || taken->isDescendantOf(&view);
}

bool Interaction::drag(View& view, double dx, double dy)
{
    requireSeen(view, "drag");
    constexpr double kStep = 10;
    // Steps cover the larger movement 10 points at a time, at least one: dx 25, dy -5 gives
    // ceil(2.5) = 3 steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / kStep)));
    const Point start = centerInWindow(view);
    std::vector<Point> path{start};
    for (int i = 1; i <= steps; ++i) {
        // Point i lies i/steps of the way: with 3 steps, at one third, two thirds and the full
        // move.
        path.push_back({start.x + dx * i / steps, start.y + dy * i / steps});
    }
    auto target = view.sharedSelf();
    auto* taken = window_.sendDrag(path);
    settle();
    return taken && (taken == &view || taken->isDescendantOf(&view));
}

bool Interaction::tapTab(int index)
{
    auto* bar = dynamic_cast<TabBar*>(frontMost("TabBar"));
    if (!bar) {
        fail("there is no tab bar");
    }
    if (index < 0 || index >= static_cast<int>(bar->items().size())) {
        fail("there is no tab " + std::to_string(index));
    }
    // The item's centre is converted to window coordinates before the tap.
    return tapAt(bar->convertPointTo(bar->centerOfItem(index), nullptr));
}

NavigationBar& Interaction::navigationBar() const
{
    auto* bar = dynamic_cast<NavigationBar*>(frontMost("NavigationBar"));
    if (!bar) {
        fail("there is no navigation bar");
    }
    return *bar;
}

View* Interaction::barItem(const std::string& text) const
{
    const auto* bar = dynamic_cast<NavigationBar*>(frontMost("NavigationBar"));
    if (!bar) {
        return nullptr;
    }
    // The left item also matches as "< " plus the text, as a back button shows.
    if (bar->leftView() && (bar->leftText() == text || bar->leftText() == "< " + text)) {
        return bar->leftView();
    }
    if (bar->rightView() && bar->rightText() == text) {
        return bar->rightView();
    }
    return nullptr;
}

bool Interaction::tapBarItem(const std::string& text)
{
    auto* item = barItem(text);
    if (!item) {
        fail("the navigation bar has no item \"" + text + "\"");
    }
    return tap(*item);
}

bool Interaction::tapBack()
{
    auto& bar = navigationBar();
    if (!bar.leftView()) {
        fail("the navigation bar has nothing on its left");
    }
    return tap(*bar.leftView());
}

bool Interaction::tapToolbarItem(const std::string& text)
{
    const auto bars = findAll([&](const View& v) {
        const auto* bar = dynamic_cast<const Toolbar*>(&v);
        return bar && bar->itemShowing(text);
    });
    // The static cast holds because the predicate only matched Toolbar views.
    auto& bar = static_cast<Toolbar&>(only(bars, "is a toolbar with the item \"" + text + "\""));
    auto* view = bar.viewForItem(*bar.itemShowing(text));
    if (!view) {
        fail("the toolbar's item \"" + text + "\" has no view to tap");
    }
    return tap(*view);
}

void Interaction::tapAlertButton(const std::string& title)
{
    auto* open = window_.currentAlert();
    if (!open) {
        fail("no alert is open to tap \"" + title + "\"");
    }
    const int index = open->indexOfButton(title);
    if (index < 0) {
        fail("the alert has no button \"" + title + "\": " + open->description());
    }
    open->tapButton(index);
    settle();
}

std::vector<View*> Interaction::segmentedControlsWith(const std::string& title) const
{
    return findAll([&](const View& v) {
        const auto* control = dynamic_cast<const SegmentedControl*>(&v);
        if (!control) {
            return false;
        }
        for (int i = 0; i < control->numberOfSegments(); ++i) {
            if (control->titleForSegment(i) == title) {
                return true;
            }
        }
        return false;
    });
}

bool Interaction::showsSegment(const std::string& title) const { return !segmentedControlsWith(title).empty(); }

bool Interaction::tapSegment(const std::string& title)
{
    auto& control =
        static_cast<SegmentedControl&>(only(segmentedControlsWith(title), "has the segment \"" + title + "\""));
    int segment = 0;
    // Ends because segmentedControlsWith only returned controls that have the title; the first
    // matching segment is used.
    while (control.titleForSegment(segment) != title) {
        ++segment;
    }
    return tapWithin(control, control.convertPointTo(control.centerOfSegment(segment), nullptr));
}

bool Interaction::swipeToDelete(TableView& table, IndexPath path)
{
    requireSeen(table, "swipe");
    // An open alert or an application ignoring events refuses the swipe without failing.
    if (window_.currentAlert() || Application::shared().isIgnoringInteractionEvents()) {
        return false;
    }
    const bool swiped = table.swipeToDeleteRow(path);
    settle();
    return swiped;
}

bool Interaction::deleteRow(TableView& table, IndexPath path)
{
    if (!swipeToDelete(table, path)) {
        return false;
    }
    // The cell is fetched again after the swipe, because settling may have changed it; a missing
    // cell or button gives false.
    auto* cell = table.cellForRowAtIndexPath(path);
    auto* confirmation = cell ? cell->deleteConfirmationButton() : nullptr;
    return confirmation && tap(*confirmation);
}

bool Interaction::turnWheel(PickerView& picker, int component, int row)
{
    requireSeen(picker, "turn");
    const bool turned = picker.turnWheelToRow(row, component);
    settle();
    return turned;
}

bool Interaction::turnDatePicker(DatePicker& picker, const std::string& shown)
{
    requireSeen(picker, "turn");
    const auto date = picker.dateShownAs(shown);
    if (!date) {
        fail("\"" + shown + "\" is no date the picker's wheels can show");
    }
    picker.turnWheelsToDate(*date);
    settle();
    // Success means the picker now shows exactly the text asked for, which its limits may prevent.
    return picker.displayText() == shown;
}

TextInput* Interaction::editing() const { return dynamic_cast<TextInput*>(window_.firstResponder()); }

TextInput& Interaction::input(const char* action) const
{
    auto* field = editing();
    if (!field) {
        // The message names the act that needed a field being edited.
        fail(std::string("nothing is being edited to ") + action);
    }
    return *field;
}

void Interaction::typeText(const std::string& text)
{
    input("type into").typeText(text);
    settle();
}

void Interaction::typeInto(View& field, const std::string& text)
{
    tap(field);
    // Fails unless the tap made this very field the first responder.
    if (editing() != dynamic_cast<TextInput*>(&field)) {
        fail("the tap did not start editing " + describeViewLine(field));
    }
    typeText(text);
}

void Interaction::paste(const std::string& text)
{
    input("paste into").paste(text);
    settle();
}

void Interaction::deleteBackward()
{
    input("delete in").deleteBackward();
    settle();
}

void Interaction::placeCaret(std::size_t unit)
{
    // An empty selection at the unit is a caret.
    input("place the caret in").setSelectedRange({unit, 0});
    settle();
}

void Interaction::pressReturn()
{
    input("press return in").pressReturn();
    settle();
}

} // namespace ui
