#include "platform/ui/WindowDescription.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

const char* keyboardName(KeyboardType type)
{
    switch (type) {
    case KeyboardType::NumberPad:
        return "number pad";
    case KeyboardType::PhonePad:
        return "phone pad";
    case KeyboardType::DecimalPad:
        return "decimal pad";
    case KeyboardType::EmailAddress:
        return "email";
    case KeyboardType::ASCIICapable:
        return "ascii";
    case KeyboardType::URL:
        return "url";
    case KeyboardType::NumbersAndPunctuation:
        return "numbers and punctuation";
    case KeyboardType::NamePhonePad:
        return "name phone pad";
    case KeyboardType::Default:
        break;
    }
    return "default";
}

std::string navigationBarLine(const NavigationBar& bar)
{
    std::string line = "NavigationBar";
    if (auto left = bar.leftText(); !left.empty()) {
        line += " [" + left + "]";
    }
    line += " \"" + bar.titleText() + "\"";
    if (auto right = bar.rightText(); !right.empty()) {
        line += " [" + right + "]";
    }
    return line;
}

std::string tabBarLine(const TabBar& bar)
{
    std::string line = "TabBar";
    for (std::size_t i = 0; i < bar.items().size(); ++i) {
        const bool selected = static_cast<int>(i) == bar.selectedIndex();
        line += " [" + bar.items()[i]->title() + (selected ? "*" : "") + "]";
        if (!bar.items()[i]->badgeValue().empty()) {
            line += "(" + bar.items()[i]->badgeValue() + ")";
        }
    }
    return line;
}

// Whether [start, start + length) meets [from, to); an empty span meets it
// where it lies.
bool meets(double start, double length, double from, double to)
{
    return length > 0 ? start < to && from < start + length : from <= start && start < to;
}

bool isContainer(const ViewController* screen)
{
    return dynamic_cast<const NavigationController*>(screen) || dynamic_cast<const TabBarController*>(screen);
}

// Whether the view is worth a line of its own.
bool shows(const View& view)
{
    if (view.viewController() && !isContainer(view.viewController())) {
        return true;
    }
    return !view.displayText().empty() || !view.stateWords().empty() || view.className() != "View";
}

void describeTree(const View& view, int depth, const ViewMark& mark, std::string& out)
{
    if (!isSeenInSuperview(view)) {
        return;
    }
    int childDepth = depth;
    const std::string marked = mark ? mark(view) : std::string();
    if (shows(view) || !marked.empty()) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        out += marked.empty() ? describeViewLine(view) : "[" + marked + "] " + describeViewLine(view);
        out += "\n";
        childDepth = depth + 1;
    }
    if (dynamic_cast<const NavigationBar*>(&view) || dynamic_cast<const TabBar*>(&view)) {
        return;
    }
    // A toolbar's items are on its line; what else it holds (a title) follows.
    const auto* toolbar = dynamic_cast<const Toolbar*>(&view);
    for (const auto& child : view.subviews()) {
        if (!toolbar || !toolbar->isItemView(*child)) {
            describeTree(*child, childDepth, mark, out);
        }
    }
}

} // namespace

bool isSeenInSuperview(const View& view)
{
    if (view.isHidden() || view.alpha() <= 0.01) {
        return false;
    }
    const auto* scroll = dynamic_cast<const ScrollView*>(view.superview());
    if (!scroll || !scroll->clipsToBounds()) {
        return true;
    }
    const Rect frame = view.frame();
    const Rect visible = scroll->bounds();
    return meets(frame.x(), frame.width(), visible.x(), visible.maxX()) &&
           meets(frame.y(), frame.height(), visible.y(), visible.maxY());
}

std::string describeViewLine(const View& view)
{
    if (const auto* bar = dynamic_cast<const NavigationBar*>(&view)) {
        return navigationBarLine(*bar);
    }
    if (const auto* bar = dynamic_cast<const TabBar*>(&view)) {
        return tabBarLine(*bar);
    }
    if (const auto* bar = dynamic_cast<const Toolbar*>(&view)) {
        const auto items = bar->itemsText();
        return items.empty() ? "Toolbar" : "Toolbar " + items;
    }
    std::string line;
    if (const auto* segmented = dynamic_cast<const SegmentedControl*>(&view)) {
        const auto words = segmented->stateWords();
        return "SegmentedControl " + segmented->segmentsText() + (words.empty() ? "" : " [" + words + "]");
    }
    const auto* screen = view.viewController();
    if (screen && !isContainer(screen)) {
        line = "screen " + screen->className();
        if (!screen->title().empty()) {
            line += " \"" + screen->title() + "\"";
        }
        return line;
    }
    line = view.className();
    if (auto text = view.displayText(); !text.empty() || view.className() == "TextField") {
        line += " \"" + text + "\"";
    }
    if (auto words = view.stateWords(); !words.empty()) {
        line += " [" + words + "]";
    }
    return line;
}

std::string describeView(const View& view)
{
    std::string out;
    describeTree(view, 0, {}, out);
    return out;
}

std::string describeWindow(const Window& window) { return describeWindow(window, {}); }

std::string describeWindow(const Window& window, const ViewMark& mark)
{
    const Rect b = window.bounds();
    std::string out = "Window " + formatPoints(b.width()) + "x" + formatPoints(b.height()) + "\n";
    for (const auto& child : window.subviews()) {
        describeTree(*child, 1, mark, out);
    }
    const auto& keyboard = window.keyboard();
    if (keyboard.isShown()) {
        out += std::string("Keyboard ") + keyboardName(keyboard.traits().keyboardType) +
               (keyboard.traits().secureTextEntry ? " secure" : "") + "\n";
    }
    if (const auto* alert = window.currentAlert()) {
        out += alert->description();
        if (window.alerts().size() > 1) {
            out += " (+" + std::to_string(window.alerts().size() - 1) + " waiting)";
        }
        out += "\n";
    }
    return out;
}

} // namespace ui
