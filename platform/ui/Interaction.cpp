#include "platform/ui/Interaction.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/InteractionError.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"

namespace ui {

namespace {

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
    for (const View* v = &view; v; v = v->superview()) {
        if (!isSeenInSuperview(*v)) {
            return false;
        }
    }
    return true;
}

Point centerInWindow(const View& view) { return view.convertPointTo(view.bounds().center(), nullptr); }

void settle() { core::RunLoop::main().runUntilIdle(); }

} // namespace

Interaction::Interaction(Window& window, Detail detail) : window_(window), detail_(detail) {}

void Interaction::fail(const std::string& message) const
{
    if (detail_ == Detail::Message) {
        throw InteractionError(message);
    }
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
    std::string message = found.empty() ? "No visible view " + what
                                        : std::to_string(found.size()) + " visible views " + what + ":";
    for (const auto* view : found) {
        message += "\n  " + describeViewLine(*view);
    }
    fail(message);
}

bool Interaction::showsText(const View& view, const std::string& text)
{
    if (view.displayText() == text || (!view.accessibilityLabel().empty() && view.accessibilityLabel() == text)) {
        return true;
    }
    const auto* field = dynamic_cast<const TextField*>(&view);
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
    return found.empty() ? nullptr : found.back();
}

bool Interaction::canTap(const View& view) const
{
    if (!view.handlesTaps() || view.window() != &window_ || !isSeenInTree(view) || window_.currentAlert()) {
        return false;
    }
    const View* hit = window_.hitTest(centerInWindow(view));
    return hit && (hit == &view || hit->isDescendantOf(&view));
}

bool Interaction::tapAt(Point windowPoint)
{
    auto* taken = window_.sendTap(windowPoint);
    settle();
    return taken != nullptr;
}

void Interaction::requireSeen(const View& view, const std::string& action) const
{
    if (view.window() != &window_ || !isSeenInTree(view)) {
        fail("The view to " + action + " is not on screen: " + describeViewLine(view));
    }
}

bool Interaction::tap(View& view)
{
    requireSeen(view, "tap");
    // The tap may remove the view; keep it alive until the answer is known.
    auto target = view.sharedSelf();
    auto* taken = window_.sendTap(centerInWindow(view));
    settle();
    if (!taken) {
        return false;
    }
    return taken == &view || view.isDescendantOf(taken) || taken->isDescendantOf(&view);
}

bool Interaction::tapTab(int index)
{
    auto* bar = dynamic_cast<TabBar*>(frontMost("TabBar"));
    if (!bar) {
        fail("There is no tab bar");
    }
    if (index < 0 || index >= static_cast<int>(bar->items().size())) {
        fail("There is no tab " + std::to_string(index));
    }
    return tapAt(bar->convertPointTo(bar->centerOfItem(index), nullptr));
}

NavigationBar& Interaction::navigationBar() const
{
    auto* bar = dynamic_cast<NavigationBar*>(frontMost("NavigationBar"));
    if (!bar) {
        fail("There is no navigation bar");
    }
    return *bar;
}

View* Interaction::barItem(const std::string& text) const
{
    const auto* bar = dynamic_cast<NavigationBar*>(frontMost("NavigationBar"));
    if (!bar) {
        return nullptr;
    }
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
        fail("The navigation bar has no item \"" + text + "\"");
    }
    return tap(*item);
}

bool Interaction::tapBack()
{
    auto& bar = navigationBar();
    if (!bar.leftView()) {
        fail("The navigation bar has nothing on its left");
    }
    return tap(*bar.leftView());
}

void Interaction::tapAlertButton(const std::string& title)
{
    auto* open = window_.currentAlert();
    if (!open) {
        fail("No alert is open to tap \"" + title + "\"");
    }
    const int index = open->indexOfButton(title);
    if (index < 0) {
        fail("The alert has no button \"" + title + "\": " + open->description());
    }
    open->tapButton(index);
    settle();
}

TextInput* Interaction::editing() const { return dynamic_cast<TextInput*>(window_.firstResponder()); }

TextInput& Interaction::input(const char* action) const
{
    auto* field = editing();
    if (!field) {
        fail(std::string("Nothing is being edited to ") + action);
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
    if (editing() != dynamic_cast<TextInput*>(&field)) {
        fail("The tap did not start editing " + describeViewLine(field));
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

void Interaction::pressReturn()
{
    input("press return in").pressReturn();
    settle();
}

} // namespace ui
