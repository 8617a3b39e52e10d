#pragma once

#include "app/Command.h"
#include "app/CommandOutcome.h"
#include "app/ViewNumbering.h"
#include "platform/ui/Interaction.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class TextInput;
class View;
class Window;
} // namespace ui

// The commands a finger or the keyboard carries out on the window: taps
// by number or text, fields, the back item, tabs, alerts, pulling and
// swiping lists, turning wheels and date pickers, deleting rows, dragging
// views, following a web page's links and calling as the page. A view
// named by text is the one the picture draws showing it (a number is asked
// for when it draws several), else the one of that name, else a bar item,
// a tab or a segment of that title; while an alert or an action sheet is
// open, a tap names one of its buttons and what else a finger does is
// refused. Blanks at either end of a text do
// not count when no view shows the text exactly. `back` taps only an item
// that leads back. What cannot be done as asked throws InteractionError or
// gives a failed outcome. While the UnionPay plug-in waits for its answer
// it covers the window, and every command here is refused naming it.
class WindowCommands {
public:
    static constexpr const char* kPlugInInFront =
        "the payment plug-in (UnionPay) in front takes the touch: pay success | fail | cancel";

    WindowCommands(ui::Window& window, const ViewNumbering& numbering);

    [[nodiscard]] CommandOutcome run(const Command& command);
    // Why the command cannot reach the window now, in a line for the person
    // with the commands that answer what is in front; none when it can. The
    // one place that decides it for every verb a finger carries out, and for
    // the login shortcut: while an alert or an action sheet is open, only a
    // tap on one of its buttons.
    [[nodiscard]] std::optional<std::string> refusal(const Command& command) const;

private:
    // Taps the navigation bar's left item when it leads back.
    [[nodiscard]] CommandOutcome back();
    [[nodiscard]] CommandOutcome tap(const Command& command);
    [[nodiscard]] CommandOutcome tapView(ui::View& view);
    // Why a finger cannot use the view now, in a line for the person.
    [[nodiscard]] std::string whyUnusable(const ui::View& view) const;
    // Why a finger cannot reach the view while a toast or a spinner in
    // front takes the touch; none when none does.
    [[nodiscard]] std::optional<std::string> coveredByOverlay(const ui::View& view) const;
    [[nodiscard]] CommandOutcome tapTab(int index);
    [[nodiscard]] CommandOutcome fill(const Command& command);
    [[nodiscard]] CommandOutcome turnWheel(const Command& command);
    [[nodiscard]] CommandOutcome turnDate(const std::string& shown);
    [[nodiscard]] CommandOutcome deleteRow(const Command& command);
    [[nodiscard]] CommandOutcome drag(const Command& command);
    // The views that match and that the window's picture draws (not
    // hidden, not outside the window, not covered), none inside another.
    [[nodiscard]] std::vector<ui::View*> drawn(const std::function<bool(const ui::View&)>& matches) const;
    // The front-most view of the kind that the window's picture draws, or
    // null: a picker parked below the window or under a screen is not
    // turned.
    template <typename T>
    [[nodiscard]] T* frontMostDrawn() const
    {
        const auto found = drawn([](const ui::View& v) { return dynamic_cast<const T*>(&v) != nullptr; });
        return found.empty() ? nullptr : static_cast<T*>(found.back());
    }
    // The view a Tap or Field command names; null when none is drawn.
    [[nodiscard]] ui::View* resolve(const Command& command) const;
    // The one text field drawn with that placeholder, whatever it holds;
    // null when there is none or more than one.
    [[nodiscard]] ui::View* fieldWithPlaceholder(const std::string& placeholder) const;
    // Why the view a command names is not there.
    [[nodiscard]] std::string notFound(const Command& command) const;
    // The link a Link command names on the front-most web page: its text
    // as asked when a link reads so, else the text of the first link that
    // reads so with the blanks at either end left out, else what was asked
    // without them (an address).
    [[nodiscard]] std::string linkAsked(const std::string& asked) const;
    // The title of a seen segment that reads as the text (blanks at either
    // end aside), or "".
    [[nodiscard]] std::string segmentTitled(const std::string& text) const;
    // The index of the tab titled so (blanks at either end aside), or -1.
    [[nodiscard]] int tabTitled(const std::string& text) const;
    // Deletes what the field holds in one edit, as a person does who
    // selects it all and presses the delete key.
    void empty(ui::TextInput& input);

    ui::Window& window_;
    ui::Interaction interaction_;
    const ViewNumbering& numbering_;
};
