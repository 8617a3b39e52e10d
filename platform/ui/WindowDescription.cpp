#include "platform/ui/WindowDescription.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Occlusion.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

// The thickest a view drawn by its background alone is called a line, in points.
constexpr double kLineThickness = 2;

const char* keyboardName(KeyboardType type)
{
    switch (type) {
    case KeyboardType::NumberPad: return "number pad";
    case KeyboardType::PhonePad: return "phone pad";
    case KeyboardType::DecimalPad: return "decimal pad";
    case KeyboardType::EmailAddress: return "email";
    case KeyboardType::ASCIICapable: return "ascii";
    case KeyboardType::URL: return "url";
    case KeyboardType::NumbersAndPunctuation: return "numbers and punctuation";
    case KeyboardType::NamePhonePad: return "name phone pad";
    case KeyboardType::Default: break;
    }
    return "default";
}

// Whether the bar's side shows an item: a view that is not hidden.
bool showsSide(const View* side) { return side && isSeenInSuperview(*side); }

std::string navigationBarLine(const NavigationBar& bar)
{
    std::string line = "NavigationBar";
    if (auto left = bar.leftText(); !left.empty() && showsSide(bar.leftView())) {
        line += " [" + left + "]";
    }
    line += " \"" + bar.titleText() + "\"";
    if (auto right = bar.rightText(); !right.empty() && showsSide(bar.rightView())) {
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

bool isContainer(const ViewController* screen)
{
    return dynamic_cast<const NavigationController*>(screen) || dynamic_cast<const TabBarController*>(screen);
}

// A plain view, a label or an image view: without a text or a picture it
// shows a person nothing of its own but its background.
bool isPlainKind(const View& view)
{
    const auto kind = view.className();
    return kind == "View" || kind == "Label" || kind == "ImageView";
}

// Whether the plain view draws nothing but its background colour, which
// shows: a line or a band without views inside it.
bool drawsItsBackground(const View& view)
{
    return isPlainKind(view) && view.subviews().empty() && view.backgroundColor().alpha > 0 && !view.bounds().isEmpty();
}

// The shape of a view drawn only by its background: thin as a line, or a
// band.
std::string backgroundShape(const View& view)
{
    const Size size = view.bounds().size;
    return std::min(size.width, size.height) <= kLineThickness ? "line" : "band";
}

// Whether the view is worth a line of its own.
bool shows(const View& view)
{
    if (view.viewController() && !isContainer(view.viewController())) {
        return true;
    }
    if (!view.displayText().empty() || !view.stateWords().empty()) {
        return true;
    }
    // A plain view shows something only when drawn by its background (a
    // line through a row, a coloured band).
    return !isPlainKind(view) || drawsItsBackground(view);
}

// The line of a view; `withName` adds its accessibility identifier.
std::string viewLine(const View& view, bool withName)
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
    const auto text = view.displayText();
    if (!text.empty() || view.className() == "TextField") {
        line += " \"" + text + "\"";
    }
    // The names a person may find the view by besides its text.
    if (const auto& label = view.accessibilityLabel(); !label.empty() && label != text) {
        line += " " + label;
    }
    if (const auto& name = view.accessibilityIdentifier(); withName && !name.empty()) {
        line += " (" + name + ")";
    }
    if (auto words = view.stateWords(); !words.empty()) {
        line += " [" + words + "]";
    } else if (text.empty() && drawsItsBackground(view)) {
        line += " [" + backgroundShape(view) + "]";
    }
    return line;
}

// What a picture is drawn with: the mark of each view, and what of the
// window a person sees (none for a subtree drawn on its own).
struct Picture {
    const ViewMark& mark;
    const Occlusion* occlusion;
    std::string out;
};

// A bar's items are on its line; those that can be used are drawn under
// it as well, so that they get marks.
bool drawsItemsOnly(const View& view)
{
    return dynamic_cast<const NavigationBar*>(&view) || dynamic_cast<const TabBar*>(&view) ||
           dynamic_cast<const Toolbar*>(&view);
}

bool isBarItem(const View& bar, const View& child)
{
    if (const auto* toolbar = dynamic_cast<const Toolbar*>(&bar)) {
        return toolbar->isItemView(child);
    }
    if (const auto* navigation = dynamic_cast<const NavigationBar*>(&bar)) {
        return &child == navigation->leftView() || &child == navigation->rightView();
    }
    return false;
}

void describeTree(const View& view, int depth, Picture& picture, bool onlyMarked = false)
{
    if (!isSeenInSuperview(view)) {
        return;
    }
    int childDepth = depth;
    const bool seen = !picture.occlusion || !picture.occlusion->hides(view);
    const std::string marked = seen && picture.mark ? picture.mark(view) : std::string();
    if (seen && ((shows(view) && !onlyMarked) || !marked.empty())) {
        picture.out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        // A view's name is drawn when it can be used or shows no text.
        const std::string line = viewLine(view, !marked.empty() || view.displayText().empty());
        picture.out += marked.empty() ? line : "[" + marked + "] " + line;
        picture.out += "\n";
        childDepth = depth + 1;
    }
    if (!drawsItemsOnly(view)) {
        for (const auto& child : view.subviews()) {
            describeTree(*child, childDepth, picture, onlyMarked);
        }
        return;
    }
    // The items that can be used, under the bar's line; what else a
    // toolbar holds (a title) follows.
    for (const auto& child : view.subviews()) {
        if (isBarItem(view, *child)) {
            describeTree(*child, childDepth, picture, true);
        } else if (dynamic_cast<const Toolbar*>(&view)) {
            describeTree(*child, childDepth, picture, onlyMarked);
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
    return meets(view.frame(), scroll->bounds());
}

std::string describeViewLine(const View& view) { return viewLine(view, true); }

std::string describeView(const View& view)
{
    const ViewMark none;
    Picture picture{none, nullptr, {}};
    describeTree(view, 0, picture);
    return picture.out;
}

std::string describeWindow(const Window& window) { return describeWindow(window, {}); }

std::string describeWindow(const Window& window, const ViewMark& mark)
{
    const Rect b = window.bounds();
    const Occlusion occlusion(window);
    Picture picture{mark, &occlusion, "Window " + formatPoints(b.width()) + "x" + formatPoints(b.height()) + "\n"};
    for (const auto& child : window.subviews()) {
        describeTree(*child, 1, picture);
    }
    std::string& out = picture.out;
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
