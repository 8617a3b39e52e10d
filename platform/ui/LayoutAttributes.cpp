/*
 * Applies one key=value attribute from a layout line to a view and returns whether it was taken.
 * apply tries the outlet rule first, then plain view keys, then each class the view can be cast to
 * in a fixed order, so the first handler that accepts a key wins. Values are read by small parsers
 * that return nothing on bad text, and with turns that into a false result without touching the
 * view, which the layout loader then logs.
 */
#include "platform/ui/LayoutAttributes.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

namespace ui::layoutattributes {

namespace {

std::optional<bool> readFlag(const std::string& value)
{
    // Only these six spellings are flags; anything else, such as YES or on, is unreadable.
    if (value == "yes" || value == "true" || value == "1") {
        return true;
    }
    if (value == "no" || value == "false" || value == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<double> readNumber(const std::string& value)
{
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // The whole string must be a number: "12px" and "" fail, while "1e2" gives 100.
    return end && *end == '\0' && !value.empty() ? std::optional<double>(number) : std::nullopt;
}

std::optional<Rect> readRect(const std::string& value)
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    // Needs four comma-separated numbers: "0,0,375,667" gives x 0, y 0, width 375 and height 667.
    if (std::sscanf(value.c_str(), "%lf,%lf,%lf,%lf", &x, &y, &w, &h) != 4) {
        return std::nullopt;
    }
    return Rect{x, y, w, h};
}

std::optional<Font> readFont(const std::string& value)
{
    std::istringstream in(value);
    std::string kind;
    double size = 0;
    // The kind must come first and be system or bold: "bold 18" gives a bold size-18 font, while
    // "18 bold" fails.
    if (!(in >> kind >> size) || (kind != "system" && kind != "bold")) {
        return std::nullopt;
    }
    return Font{size, kind == "bold"};
}

template <typename T>
std::optional<T> lookUp(const std::map<std::string, T>& table, const std::string& value)
{
    auto it = table.find(value);
    return it == table.end() ? std::nullopt : std::optional<T>(it->second);
}

std::optional<unsigned> readAutoresizing(const std::string& value)
{
    static const std::map<std::string, unsigned> names = {
        {"none", AutoresizingNone},           {"flexibleLeftMargin", FlexibleLeftMargin},
        {"flexibleWidth", FlexibleWidth},     {"flexibleRightMargin", FlexibleRightMargin},
        {"flexibleTopMargin", FlexibleTopMargin}, {"flexibleHeight", FlexibleHeight},
        {"flexibleBottomMargin", FlexibleBottomMargin}, {"all", FlexibleAll},
    };
    // Names joined by '|' are OR-ed into one mask; a single unknown name rejects the whole value,
    // and an empty value yields 0.
    unsigned mask = 0;
    std::istringstream in(value);
    for (std::string part; std::getline(in, part, '|');) {
        auto bit = lookUp(names, part);
        if (!bit) {
            return std::nullopt;
        }
        mask |= *bit;
    }
    return mask;
}

// Runs `set` with the read value; false when it could not be read.
template <typename T>
bool with(const std::optional<T>& read, const std::function<void(const T&)>& set)
{
    // On unreadable text set is not called, so the view keeps its earlier value.
    if (!read) {
        return false;
    }
    set(*read);
    return true;
}

bool applyToView(View& view, const std::string& key, const std::string& value)
{
    if (key == "frame") {
        return with<Rect>(readRect(value), [&](const Rect& r) { view.setFrame(r); });
    }
    if (key == "background") {
        return with<Color>(Color::parse(value), [&](const Color& c) { view.setBackgroundColor(c); });
    }
    if (key == "alpha") {
        return with<double>(readNumber(value), [&](double a) { view.setAlpha(a); });
    }
    if (key == "hidden") {
        return with<bool>(readFlag(value), [&](bool f) { view.setHidden(f); });
    }
    if (key == "tag") {
        // The number is truncated, so tag=3.7 sets tag 3.
        return with<double>(readNumber(value), [&](double t) { view.setTag(static_cast<int>(t)); });
    }
    if (key == "clips") {
        return with<bool>(readFlag(value), [&](bool f) { view.setClipsToBounds(f); });
    }
    if (key == "interaction") {
        return with<bool>(readFlag(value), [&](bool f) { view.setUserInteractionEnabled(f); });
    }
    if (key == "radius") {
        return with<double>(readNumber(value), [&](double r) { view.layer().setCornerRadius(r); });
    }
    if (key == "border") {
        return with<double>(readNumber(value), [&](double w) { view.layer().setBorderWidth(w); });
    }
    if (key == "borderColor") {
        return with<Color>(Color::parse(value), [&](const Color& c) { view.layer().setBorderColor(c); });
    }
    // Any text, even empty, is taken as the accessibility identifier.
    if (key == "name") {
        view.setAccessibilityIdentifier(value);
        return true;
    }
    if (key == "autoresizing") {
        return with<unsigned>(readAutoresizing(value), [&](unsigned m) { view.setAutoresizingMask(m); });
    }
    // Returning false lets apply go on to the class-specific handlers.
    return false;
}

// text, font and color: labels and text inputs take them alike.
template <typename Texted>
bool applyTextLooks(Texted& texted, const std::string& key, const std::string& value)
{
    // Text is taken as it is; font and color fail only when their value cannot be parsed.
    if (key == "text") {
        texted.setText(value);
        return true;
    }
    if (key == "font") {
        return with<Font>(readFont(value), [&](const Font& f) { texted.setFont(f); });
    }
    if (key == "color") {
        return with<Color>(Color::parse(value), [&](const Color& c) { texted.setTextColor(c); });
    }
    return false;
}

bool applyToLabel(Label& label, const std::string& key, const std::string& value)
{
    static const std::map<std::string, TextAlignment> alignments = {
        {"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}};
    // The shared text keys are tried first; an unreadable font returns false here, and apply then
    // tries the remaining handlers.
    if (applyTextLooks(label, key, value)) {
        return true;
    }
    if (key == "align") {
        return with<TextAlignment>(lookUp(alignments, value), [&](TextAlignment a) { label.setTextAlignment(a); });
    }
    if (key == "lines") {
        // lines=0 means as many lines as the text needs; fractions are truncated.
        return with<double>(readNumber(value), [&](double n) { label.setNumberOfLines(static_cast<int>(n)); });
    }
    return false;
}

bool applyToTextInput(TextInput& input, const std::string& key, const std::string& value)
{
    // Some layout names differ from the enum names: email and ascii stand for EmailAddress and
    // ASCIICapable.
    static const std::map<std::string, KeyboardType> keyboards = {
        {"default", KeyboardType::Default},       {"numberPad", KeyboardType::NumberPad},
        {"phonePad", KeyboardType::PhonePad},     {"decimalPad", KeyboardType::DecimalPad},
        {"email", KeyboardType::EmailAddress},    {"ascii", KeyboardType::ASCIICapable},
        {"url", KeyboardType::URL},               {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
        {"namePhonePad", KeyboardType::NamePhonePad},
    };
    static const std::map<std::string, ReturnKeyType> returnKeys = {
        {"default", ReturnKeyType::Default}, {"go", ReturnKeyType::Go},         {"next", ReturnKeyType::Next},
        {"done", ReturnKeyType::Done},       {"search", ReturnKeyType::Search}, {"send", ReturnKeyType::Send},
    };
    if (applyTextLooks(input, key, value)) {
        return true;
    }
    if (key == "keyboard") {
        return with<KeyboardType>(lookUp(keyboards, value), [&](KeyboardType k) { input.setKeyboardType(k); });
    }
    if (key == "returnKey") {
        return with<ReturnKeyType>(lookUp(returnKeys, value), [&](ReturnKeyType r) { input.setReturnKeyType(r); });
    }
    if (key == "secure") {
        return with<bool>(readFlag(value), [&](bool f) { input.setSecureTextEntry(f); });
    }
    return false;
}

bool applyToButton(Button& button, const std::string& key, const std::string& value)
{
    struct PerState {
        const char* key;
        ControlState state;
    };
    static const PerState titles[] = {{"title", ControlState::Normal},
                                      {"selectedTitle", ControlState::Selected},
                                      {"disabledTitle", ControlState::Disabled}};
    static const PerState colours[] = {{"titleColor", ControlState::Normal},
                                       {"selectedTitleColor", ControlState::Selected},
                                       {"highlightedTitleColor", ControlState::Highlighted}};
    static const PerState images[] = {{"image", ControlState::Normal},
                                      {"selectedImage", ControlState::Selected},
                                      {"highlightedImage", ControlState::Highlighted}};
    // Each per-state key sets only its own state: title sets Normal, selectedTitle Selected and
    // disabledTitle Disabled, while colours and images cover Highlighted instead of Disabled.
    for (const auto& t : titles) {
        if (key == t.key) {
            button.setTitle(value, t.state);
            return true;
        }
    }
    for (const auto& c : colours) {
        if (key == c.key) {
            return with<Color>(Color::parse(value), [&](const Color& color) { button.setTitleColor(color, c.state); });
        }
    }
    for (const auto& i : images) {
        if (key == i.key) {
            // The image name is passed to Image::named unchecked, so this key is always taken.
            button.setImage(Image::named(value), i.state);
            return true;
        }
    }
    if (key == "backgroundImage") {
        // Only the Normal state gets a background image.
        button.setBackgroundImage(Image::named(value), ControlState::Normal);
        return true;
    }
    if (key == "font") {
        return with<Font>(readFont(value), [&](const Font& f) { button.setTitleFont(f); });
    }
    return false;
}

bool applyToSegmentedControl(SegmentedControl& control, const std::string& key, const std::string& value)
{
    if (key == "segments") {
        // The value replaces every earlier segment, and each '|'-separated title is appended in
        // turn: a|b|c gives three segments, indexed 0 to 2.
        control.removeAllSegments();
        std::istringstream in(value);
        for (std::string title; std::getline(in, title, '|');) {
            control.insertSegment(title, control.numberOfSegments());
        }
        return true;
    }
    if (key == "selectedSegment") {
        // The index is truncated to an int before it is set.
        return with<double>(readNumber(value), [&](double n) { control.setSelectedSegmentIndex(static_cast<int>(n)); });
    }
    return false;
}

bool applyToControl(Control& control, const std::string& key, const std::string& value,
                    LayoutOwner& owner)
{
    static const std::map<std::string, unsigned> events = {{"touchUpInside", TouchUpInside},
                                                           {"touchDown", TouchDown},
                                                           {"valueChanged", ValueChanged},
                                                           {"editingChanged", EditingChanged}};
    if (key == "enabled") {
        return with<bool>(readFlag(value), [&](bool f) { control.setEnabled(f); });
    }
    if (key == "selected") {
        return with<bool>(readFlag(value), [&](bool f) { control.setSelected(f); });
    }
    if (key == "action") {
        // An action name the owner does not know rejects the attribute, and no target is added.
        auto run = owner.actionNamed(value);
        if (!run) {
            return false;
        }
        // Actions always start on touchUpInside; a later events key moves them.
        control.addTarget(owner.actionOwner(), std::move(run), TouchUpInside);
        return true;
    }
    if (key == "events") {
        // Moves the actions added so far to the named event.
        auto event = lookUp(events, value);
        if (!event) {
            return false;
        }
        control.retargetActions(TouchUpInside, *event);
        return true;
    }
    return false;
}

} // namespace

bool apply(const ViewPtr& view, const std::string& key, const std::string& value, LayoutOwner& owner)
{
    // outlet is handled before any other key, for every view class.
    if (key == "outlet") {
        // The outlet names the view only when no name came earlier: name=a outlet=b keeps a, while
        // outlet=b name=a sets b and then a.
        if (view->accessibilityIdentifier().empty()) {
            view->setAccessibilityIdentifier(value);
        }
        // The result is the owner's answer, and the loader counts the outlet as bound only when it
        // is true.
        return owner.bindOutlet(value, view);
    }
    if (applyToView(*view, key, value)) {
        return true;
    }
    // Each cast block returns only when its handler takes the key, so a rejected key falls through
    // to the classes after it.
    if (auto* label = dynamic_cast<Label*>(view.get()); label && applyToLabel(*label, key, value)) {
        return true;
    }
    if (auto* input = dynamic_cast<TextInput*>(view.get()); input && applyToTextInput(*input, key, value)) {
        return true;
    }
    // placeholder is taken only by views that cast to TextField.
    if (auto* field = dynamic_cast<TextField*>(view.get()); field && key == "placeholder") {
        field->setPlaceholder(value);
        return true;
    }
    if (auto* button = dynamic_cast<Button*>(view.get()); button && applyToButton(*button, key, value)) {
        return true;
    }
    if (auto* image = dynamic_cast<ImageView*>(view.get()); image && key == "image") {
        image->setImage(Image::named(value));
        return true;
    }
    // Here an unreadable on value returns false at once, skipping the checks below.
    if (auto* toggle = dynamic_cast<Switch*>(view.get()); toggle && key == "on") {
        return with<bool>(readFlag(value), [&](bool f) { toggle->setOn(f); });
    }
    if (auto* segmented = dynamic_cast<SegmentedControl*>(view.get());
        segmented && applyToSegmentedControl(*segmented, key, value)) {
        return true;
    }
    // Control is tried last, and its answer ends the search even when it is false.
    if (auto* control = dynamic_cast<Control*>(view.get())) {
        return applyToControl(*control, key, value, owner);
    }
    return false;
}

} // namespace ui::layoutattributes
