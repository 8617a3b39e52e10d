/*
 * Turns indented layout text into a view tree. Each line is split into a class name and
 * attributes, the class is built from a registry of factories, attributes go through
 * layoutattributes::apply, and the view joins the open parent one indent level up. Outlets that
 * apply accepted are collected, so load can refuse a layout that leaves one of the owner's outlets
 * unbound. A refusal is logged and, when a failure handler is set, passed to it and followed by a
 * thrown Unusable; parse skips these checks and only logs problems line by line.
 */
#include "platform/ui/Layout.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutAttributes.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace ui {

namespace {

// A function-local static, built on first use; registering an existing name replaces its factory.
std::map<std::string, Layout::Factory>& classes()
{
    static std::map<std::string, Layout::Factory> known = {
        {"View", [] { return std::make_shared<View>(); }},
        {"Control", [] { return std::make_shared<Control>(); }},
        {"Label", [] { return std::make_shared<Label>(); }},
        {"Button", [] { return std::make_shared<Button>(Button::Type::Custom); }},
        {"SystemButton", [] { return std::make_shared<Button>(Button::Type::System); }},
        {"TextField", [] { return std::make_shared<TextField>(); }},
        {"TextView", [] { return std::make_shared<TextView>(); }},
        {"ImageView", [] { return std::make_shared<ImageView>(); }},
        {"Switch", [] { return std::make_shared<Switch>(); }},
        {"ProgressView", [] { return std::make_shared<ProgressView>(); }},
        {"ActivityIndicatorView", [] { return std::make_shared<ActivityIndicatorView>(); }},
        {"Toolbar", [] { return std::make_shared<Toolbar>(); }},
        {"SegmentedControl", [] { return std::make_shared<SegmentedControl>(); }},
    };
    return known;
}

// Attributes keep their file order, so later keys act after earlier ones.
struct Line {
    int number = 0;
    int depth = 0;
    std::string className;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Splits "Label text="a b" frame=1,2,3,4" into the class and its attributes.
bool readLine(const std::string& text, Line& line)
{
    std::size_t pos = text.find_first_not_of(' ');
    // Two spaces make one level and an odd count rounds down: three spaces is depth 1.
    line.depth = static_cast<int>(pos / 2);
    // With no blank after the class name, classEnd is npos, the class runs to the end of the line,
    // and the attribute loop does not run.
    const std::size_t classEnd = text.find(' ', pos);
    line.className = text.substr(pos, classEnd - pos);
    pos = classEnd;
    while (pos != std::string::npos && pos < text.size()) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string::npos) {
            break;
        }
        const std::size_t equals = text.find('=', pos);
        // A word without '=' makes the whole line unreadable, not just that attribute.
        if (equals == std::string::npos) {
            return false;
        }
        std::string key = text.substr(pos, equals - pos);
        std::string value;
        pos = equals + 1;
        // A quoted value runs to the next quote, so it may hold blanks but not a quote; an
        // unclosed quote rejects the line.
        if (pos < text.size() && text[pos] == '"') {
            const std::size_t close = text.find('"', pos + 1);
            if (close == std::string::npos) {
                return false;
            }
            value = text.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        } else {
            const std::size_t end = text.find(' ', pos);
            value = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end;
        }
        line.attributes.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

void complain(const std::string& name, int number, const std::string& what)
{
    core::Log::line("Layout " + name + ":" + std::to_string(number) + ": " + what);
}

Layout::FailureHandler& failureHandler()
{
    static Layout::FailureHandler handler;
    return handler;
}

// The first outlet of the owner that the layout did not bind, or nothing.
std::optional<std::string> unboundOutlet(const LayoutOwner& owner, const std::set<std::string>& bound)
{
    for (const auto& name : owner.outletNames()) {
        if (!bound.contains(name)) {
            return name;
        }
    }
    return std::nullopt;
}

// The layout's root view from its text, with the outlets it bound.
ViewPtr parseBinding(const std::string& text, LayoutOwner& owner, const std::string& name, std::set<std::string>& bound)
{
    ViewPtr root;
    std::vector<ViewPtr> parents; // by depth
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const auto first = raw.find_first_not_of(' ');
        // Blank lines and lines whose first non-blank is '#' are skipped, but number still counts
        // them so logged line numbers match the file.
        if (first == std::string::npos || raw[first] == '#') {
            continue;
        }
        Line line;
        line.number = number;
        if (!readLine(raw, line)) {
            complain(name, number, "cannot read \"" + raw + "\"");
            continue;
        }
        auto factory = classes().find(line.className);
        if (factory == classes().end()) {
            complain(name, number, "unknown class " + line.className);
            continue;
        }
        // A depth-0 line is allowed only before a root exists and a deeper line only after; depth
        // may be at most one past the deepest open view. If a depth-1 view is skipped, its depth-2
        // child finds only one parent and is logged as misplaced too.
        if ((line.depth == 0) == static_cast<bool>(root) || line.depth > static_cast<int>(parents.size())) {
            complain(name, number, "misplaced " + line.className);
            continue;
        }
        ViewPtr view = factory->second();
        for (const auto& [key, value] : line.attributes) {
            // A failing attribute is logged and the view is still used; an outlet counts as bound
            // only when the owner accepted it.
            if (!layoutattributes::apply(view, key, value, owner)) {
                complain(name, number, "cannot apply " + key + "=" + value + " to " + line.className);
            } else if (key == "outlet") {
                bound.insert(value);
            }
        }
        // Cutting parents to the line's depth leaves the view's parent, at depth minus one, last.
        parents.resize(static_cast<std::size_t>(line.depth));
        if (parents.empty()) {
            root = view;
        } else {
            parents.back()->addSubview(view);
        }
        parents.push_back(view);
    }
    return root;
}

// Says that the layout cannot be used, to the log and the failure
// handler; nothing, or Unusable thrown where a handler heard it.
ViewPtr refuse(const std::string& name, const std::string& path, const std::string& why)
{
    core::Log::line("Could not load the layout named \"" + name + "\": " + why);
    // With a handler set, it is called and then Unusable is thrown, so load never returns null in
    // that case.
    if (failureHandler()) {
        failureHandler()(name, path, why);
        throw Layout::Unusable{name};
    }
    return nullptr;
}

} // namespace

void Layout::registerClass(const std::string& className, Factory factory) { classes()[className] = std::move(factory); }

void Layout::setFailureHandler(FailureHandler handler) { failureHandler() = std::move(handler); }

ViewPtr Layout::load(const std::string& name, LayoutOwner& owner)
{
    // A name such as login reads <resourcePath>/layouts/login.layout.
    const std::string path = core::Bundle::main().resourcePath() + "/layouts/" + name + ".layout";
    std::string why;
    auto failure = core::BoundedFile::Failure::None;
    const auto text = core::BoundedFile::read(path, kFileLimit, why, &failure);
    if (!text) {
        // Only a missing file is reported with kMissing; every other read failure carries the
        // reader's reason.
        return refuse(name, path,
                      failure == core::BoundedFile::Failure::Missing ? kMissing : "it cannot be read: " + why);
    }
    std::set<std::string> bound;
    ViewPtr root = parseBinding(*text, owner, name, bound);
    if (!root) {
        return refuse(name, path, "it holds no view");
    }
    // Outlets are checked in outletNames order, and only the first unbound one is reported.
    if (const auto outlet = unboundOutlet(owner, bound)) {
        return refuse(name, path, "it lacks the outlet \"" + *outlet + "\" that its screen uses");
    }
    return root;
}

ViewPtr Layout::parse(const std::string& text, LayoutOwner& owner, const std::string& name)
{
    // Unlike load, there is no outlet check and no failure handler, and a null root is returned as
    // is.
    std::set<std::string> bound;
    return parseBinding(text, owner, name, bound);
}

} // namespace ui
