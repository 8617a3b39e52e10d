/*
 * Carries out a parsed Command against a window. run first asks refusal whether a pending payment
 * or an open alert blocks the command, then dispatches by kind to taps, text entry, back, tabs,
 * pickers, row deletion, drags or WebPageCommands. A target comes either from the number in the
 * latest ViewNumbering drawing or from shown text, then trimmed text, then the accessibility
 * identifier. Only views not hidden by occlusion and not inside another match are counted.
 * Failures return as CommandOutcome messages that name the view and suggest the next command.
 */
#include "app/WindowCommands.h"

#include "app/DateText.h"
#include "app/ScrollGestures.h"
#include "app/TerminalText.h"
#include "app/ViewLookup.h"
#include "app/WebPageCommands.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/sdk/UnionPayClient.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Hud.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Occlusion.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDescription.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <functional>

namespace {

// The most of a text that an error message repeats, in bytes.
constexpr std::size_t kLongestEcho = 80;
// The most of a list of texts that an error message shows, in bytes.
constexpr std::size_t kLongestList = 600;

// The titles of a wheel's rows, as an error lists them.
std::string rowTitles(const ui::PickerView& picker, int component)
{
    // The titles are joined with " | " and then shortened to kLongestList bytes, so a long wheel
    // cannot flood the message.
    std::string titles;
    for (int row = 0; row < picker.numberOfRowsInComponent(component); ++row) {
        titles += (row == 0 ? "" : " | ") + picker.titleForRow(row, component);
    }
    return terminal_text::shortened(titles, kLongestList);
}

// The buttons of an alert, as the commands that answer it.
std::string alertAnswers(const ui::Alert& alert)
{
    std::string answers;
    for (const auto& title : alert.buttonTitles()) {
        // The first title gets the prefix "tap " and later ones get " | ": buttons OK and Cancel
        // give "tap OK | Cancel".
        answers += (answers.empty() ? "tap " : " | ") + title;
    }
    return answers;
}

// That the open alert takes the touch, named by its kind and title, with
// the commands that answer it.
std::string alertInFront(const ui::Alert& alert)
{
    // An empty title is left out so the message shows no empty quotes.
    const std::string title = alert.title().empty() ? "" : " " + terminal_text::quoted(alert.title(), kLongestEcho);
    return "the " + alert.className() + title + " in front takes the touch: " + alertAnswers(alert);
}

// The first row of the wheel with the title, or -1.
int rowTitled(const ui::PickerView& picker, int component, const std::string& title)
{
    // When titles repeat, the first matching row wins; -1 means none matched.
    for (int row = 0; row < picker.numberOfRowsInComponent(component); ++row) {
        if (picker.titleForRow(row, component) == title) {
            return row;
        }
    }
    return -1;
}

// Whether the view shows the text, its blanks at either end and the
// view's left out (a button titled " 请选择城市" shows "请选择城市").
bool showsUnpadded(const ui::View& view, const std::string& text)
{
    // Display text and accessibility label are both compared trimmed. A text field also matches by
    // its placeholder, but only while it holds no text.
    if (terminal_text::sameUnpadded(view.displayText(), text) ||
        terminal_text::sameUnpadded(view.accessibilityLabel(), text)) {
        return true;
    }
    const auto* field = dynamic_cast<const ui::TextField*>(&view);
    return field && field->text().empty() && terminal_text::sameUnpadded(field->placeholder(), text);
}

// Of matching views, those not inside another of them: a row and the
// label in it that show the same text are one place to tap.
std::vector<ui::View*> outermost(std::vector<ui::View*> views)
{
    // The copy keeps the full set to test against while `views` is erased from. A view is dropped
    // when any other match contains it: a matching row and its matching label leave just the row.
    const auto found = views;
    std::erase_if(views, [&](const ui::View* view) {
        return std::any_of(found.begin(), found.end(),
                           [&](const ui::View* other) { return other != view && view->isDescendantOf(other); });
    });
    return views;
}

// The overlay (a toast or a spinner) that holds the view, or null.
const ui::Hud* overlayHolding(const ui::View* view)
{
    // The walk starts at the view itself, so a Hud counts as holding itself. A null start gives
    // null, which lets coveredByOverlay pass a failed hit test.
    for (; view; view = view->superview()) {
        if (const auto* hud = dynamic_cast<const ui::Hud*>(view)) {
            return hud;
        }
    }
    return nullptr;
}

// Whether the bar's left item leads back: its screen was pushed onto
// another, or its navigation was presented over another screen.
bool leadsBack(const ui::NavigationBar& bar)
{
    const auto* holder = bar.superview();
    const auto* navigation = holder ? dynamic_cast<const ui::NavigationController*>(holder->viewController()) : nullptr;
    // A bar with no navigation controller counts as leading back. Only a root screen that nothing
    // presented is refused.
    return !navigation || navigation->viewControllers().size() > 1 || navigation->presentingViewController();
}

} // namespace

WindowCommands::WindowCommands(ui::Window& window, const ViewNumbering& numbering)
    : window_(window), interaction_(window, ui::Interaction::Detail::Message), numbering_(numbering)
{
}

CommandOutcome WindowCommands::run(const Command& command)
{
    // A pending payment blocks every kind. An open alert blocks every kind except typing, return,
    // alert and page script.
    if (const auto refused = refusal(command)) {
        return CommandOutcome::failure(*refused);
    }
    switch (command.kind) {
    case CommandKind::Tap: return tap(command);
    case CommandKind::Field: return fill(command);
    // Typing and return act on whatever is being edited and report an empty outcome.
    case CommandKind::Type: interaction_.typeText(command.text); return {};
    case CommandKind::Return: interaction_.pressReturn(); return {};
    case CommandKind::Back: return back();
    // The command's tab number counts from 1, while tapTab takes a 0-based index.
    case CommandKind::Tab: return tapTab(command.number - 1);
    case CommandKind::Alert: interaction_.tapAlertButton(command.target); return {};
    case CommandKind::Pull: return ScrollGestures(interaction_).pull(true);
    case CommandKind::More: return ScrollGestures(interaction_).pull(false);
    case CommandKind::Swipe: return ScrollGestures(interaction_).swipe(command.target);
    case CommandKind::Wheel: return turnWheel(command);
    case CommandKind::Date: return turnDate(command.target);
    case CommandKind::Delete: return deleteRow(command);
    case CommandKind::Drag: return drag(command);
    // linkAsked first matches the text against the page's links, trimmed if needed.
    case CommandKind::Link: return WebPageCommands(interaction_).followLink(linkAsked(command.target));
    case CommandKind::Page: return WebPageCommands(interaction_).evaluate(command.text);
    default: return CommandOutcome::failure("not a command for the window");
    }
}

std::optional<std::string> WindowCommands::refusal(const Command& command) const
{
    // The plug-in covers the app, as on a phone, until it is answered.
    if (sdk::UnionPayClient::shared()->hasPendingPayment()) {
        return kPlugInInFront;
    }
    // Typing, the alert's own verb and a page's script reach no view by a finger.
    if (command.kind == CommandKind::Type || command.kind == CommandKind::Return ||
        command.kind == CommandKind::Alert || command.kind == CommandKind::Page) {
        return std::nullopt;
    }
    if (const auto* open = window_.currentAlert()) {
        // An alert or an action sheet takes every touch but a tap on one of its buttons.
        const bool answers =
            command.kind == CommandKind::Tap && command.number == 0 && open->indexOfButton(command.target) >= 0;
        return answers ? std::nullopt : std::optional<std::string>(alertInFront(*open));
    }
    return std::nullopt;
}

std::string WindowCommands::linkAsked(const std::string& asked) const
{
    // With no page, the text passes on unchanged and followLink reports that no page shows.
    const auto* page = view_lookup::frontMost<web::WebView>(interaction_);
    if (!page) {
        return asked;
    }
    const auto links = page->document().links();
    // An exact link text wins. Otherwise the first link matching once trimmed gives its own
    // untrimmed text, which followLink then finds exactly. Failing both, the trimmed text is
    // followed as an address.
    if (std::any_of(links.begin(), links.end(), [&](const auto& link) { return link.text == asked; })) {
        return asked;
    }
    for (const auto& link : links) {
        if (terminal_text::sameUnpadded(link.text, asked)) {
            return link.text;
        }
    }
    return std::string(terminal_text::unpadded(asked));
}

CommandOutcome WindowCommands::back()
{
    auto* bar = view_lookup::frontMost<ui::NavigationBar>(interaction_);
    if (!bar) {
        return CommandOutcome::failure("no navigation bar shows");
    }
    ui::View* left = bar->leftView();
    // The left item counts only when it exists and is seen within its superview.
    const bool showsLeft = left && ui::isSeenInSuperview(*left);
    // A root screen fails even with something on its left; the message then names that view so it
    // can be tapped by text or number.
    if (!leadsBack(*bar)) {
        const std::string first = "there is no back item: the screen " +
                                  terminal_text::quoted(bar->titleText(), kLongestEcho) +
                                  " is the first of its navigation";
        return CommandOutcome::failure(showsLeft ? first + ", and " + ui::describeViewLine(*left) +
                                                       " stands on the bar's left (tap it by its text or number)"
                                                 : first);
    }
    if (!showsLeft) {
        return CommandOutcome::failure("the navigation bar has nothing on its left");
    }
    // The left item goes through tapView, with its checks for disabled, busy and covered views.
    return tapView(*left);
}

CommandOutcome WindowCommands::tapTab(int index)
{
    // The tab bar is found by class name through the interaction, not through view_lookup.
    const auto* bar = dynamic_cast<ui::TabBar*>(interaction_.frontMost("TabBar"));
    if (!bar) {
        return CommandOutcome::failure("no tab bar shows");
    }
    // The index is 0-based: three tabs accept 0 to 2, and 3 fails with "the tab bar has 3 tabs".
    if (index >= static_cast<int>(bar->items().size())) {
        return CommandOutcome::failure("the tab bar has " + terminal_text::counted(bar->items().size(), "tab", "tabs"));
    }
    return interaction_.tapTab(index) ? CommandOutcome{} : CommandOutcome::failure("the tab bar did not take the tap");
}

int WindowCommands::tabTitled(const std::string& text) const
{
    const auto* bar = dynamic_cast<ui::TabBar*>(interaction_.frontMost("TabBar"));
    if (!bar) {
        return -1;
    }
    for (std::size_t i = 0; i < bar->items().size(); ++i) {
        // Only the trimmed comparison is used, and the first matching tab wins.
        if (terminal_text::sameUnpadded(bar->items()[i]->title(), text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string WindowCommands::segmentTitled(const std::string& text) const
{
    // A segment shown exactly returns the text as given. Otherwise the first trimmed match across
    // all segmented controls returns that segment's real title, which tapSegment is given. Empty
    // means no segment matched.
    if (interaction_.showsSegment(text)) {
        return text;
    }
    for (const auto* view : view_lookup::all<ui::SegmentedControl>(interaction_)) {
        const auto* control = static_cast<const ui::SegmentedControl*>(view);
        for (int segment = 0; segment < control->numberOfSegments(); ++segment) {
            if (terminal_text::sameUnpadded(control->titleForSegment(segment), text)) {
                return control->titleForSegment(segment);
            }
        }
    }
    return {};
}

void WindowCommands::empty(ui::TextInput& input)
{
    // An empty field gets no selection and no delete.
    if (input.text().empty()) {
        return;
    }
    // Selects everything, measured in UTF-16 code units rather than bytes, so one backspace clears
    // it: "aé" is 2 units but 3 bytes.
    input.setSelectedRange({0, core::text::utf16Length(input.text())});
    interaction_.deleteBackward();
    // Text left after the delete fails the command through interaction_.fail.
    if (!input.text().empty()) {
        interaction_.fail("the field refuses to give up its text");
    }
}

std::string WindowCommands::notFound(const Command& command) const
{
    // A number is checked against the latest numbering: with 12 numbered, asking for 15 says "the
    // picture numbers 1 to 12" and suggests quoting digits that were meant as text.
    if (command.number > 0) {
        const std::string numbered = numbering_.count() == 0
                                         ? "the picture numbers no view"
                                         : "the picture numbers 1 to " + std::to_string(numbering_.count());
        return "no view has the number " + std::to_string(command.number) + " (" + numbered +
               "; show draws it again; a text of digits goes in quotes: \"" + std::to_string(command.number) + "\")";
    }
    const std::string said = "nothing on screen shows " + terminal_text::quoted(command.target, kLongestEcho);
    // This search skips the occlusion filter that drawn applies, so it counts views that show the
    // trimmed text but that resolve left out.
    const auto hidden = interaction_.findAll([&](const ui::View& v) { return showsUnpadded(v, command.target); });
    if (hidden.empty()) {
        return said;
    }
    return said + " (the picture leaves out " + terminal_text::counted(hidden.size(), "view", "views") +
           " showing it, outside the window or under a view in front)";
}

std::vector<ui::View*> WindowCommands::drawn(const std::function<bool(const ui::View&)>& matches) const
{
    // Occluded views are removed before outermost runs, so a covered row cannot swallow a seen
    // label inside it.
    auto found = interaction_.findAll(matches);
    const ui::Occlusion occlusion(window_);
    std::erase_if(found, [&](const ui::View* view) { return occlusion.hides(*view); });
    return outermost(std::move(found));
}

ui::View* WindowCommands::resolve(const Command& command) const
{
    // A number goes straight to the numbering and never falls back to text.
    if (command.number > 0) {
        return numbering_.view(command.number);
    }
    // Exact text first, then trimmed text, then the accessibility identifier; each later search
    // runs only when the earlier ones found nothing.
    auto shown = drawn([&](const ui::View& v) { return ui::Interaction::showsText(v, command.target); });
    if (shown.empty()) {
        shown = drawn([&](const ui::View& v) { return showsUnpadded(v, command.target); });
    }
    if (shown.size() > 1) {
        // Several matches are reported through interaction_.fail, which asks for a number.
        interaction_.fail(std::to_string(shown.size()) + " views show " +
                          terminal_text::quoted(command.target, kLongestEcho) + ": tap one by its number");
    }
    if (!shown.empty()) {
        return shown.front();
    }
    // The identifier is compared exactly against the trimmed target.
    const auto name = terminal_text::unpadded(command.target);
    const auto named = drawn([&](const ui::View& v) { return v.accessibilityIdentifier() == name; });
    if (named.size() > 1) {
        interaction_.fail(std::to_string(named.size()) + " views are named " +
                          terminal_text::quoted(command.target, kLongestEcho) + ": tap one by its number");
    }
    return named.empty() ? nullptr : named.front();
}

std::string WindowCommands::whyUnusable(const ui::View& view) const
{
    const std::string line = ui::describeViewLine(view);
    // Reasons are tried in order: a disabled control, touches turned off, an overlay cover, and
    // then what the hit test at the view's centre finds.
    if (const auto* control = dynamic_cast<const ui::Control*>(&view); control && !control->isEnabled()) {
        return line + " is disabled";
    }
    if (!view.isUserInteractionEnabled()) {
        return line + " takes no touches";
    }
    if (auto covered = coveredByOverlay(view)) {
        return *covered;
    }
    const auto* hit = window_.hitTest(view.convertPointTo(view.bounds().center(), nullptr));
    if (!hit) {
        return line + " is out of the finger's reach";
    }
    return line + " is covered by " + ui::describeViewLine(*hit) + ", which takes the touch in front of it";
}

std::optional<std::string> WindowCommands::coveredByOverlay(const ui::View& view) const
{
    const auto* hit = window_.hitTest(view.convertPointTo(view.bounds().center(), nullptr));
    const auto* overlay = overlayHolding(hit);
    // No cover applies when there is no overlay at the centre, or when the view sits inside that
    // same overlay, such as a toast's own label.
    if (!overlay || overlayHolding(&view) == overlay) {
        return std::nullopt;
    }
    // Text mode is called a toast; any other mode a spinner.
    const std::string what = overlay->mode() == ui::Hud::Mode::Text ? "the toast " : "the spinner ";
    return ui::describeViewLine(view) + " is covered by " + what +
           terminal_text::quoted(overlay->labelText(), kLongestEcho) +
           ", which takes the touch in front of it: wait 2 and try again";
}

CommandOutcome WindowCommands::tap(const Command& command)
{
    // Past refusal(), a tap under an alert names one of its buttons.
    if (window_.currentAlert()) {
        interaction_.tapAlertButton(command.target);
        return {};
    }
    // A number yields a page control only when it lies past the views and the numbered document is
    // still shown; otherwise the number goes on to views.
    if (const auto pressed = numbering_.pageControl(command.number)) {
        return WebPageCommands(interaction_).press(*pressed->page, pressed->control);
    }
    ui::View* view = resolve(command);
    // Only text falls back, through bar items (exact, then trimmed), tabs, segments and web page
    // controls; a number gets none of these.
    if (!view && command.number == 0) {
        view = interaction_.barItem(command.target);
        if (!view) {
            view = interaction_.barItem(std::string(terminal_text::unpadded(command.target)));
        }
    }
    if (!view && command.number == 0) {
        if (const int tab = tabTitled(command.target); tab >= 0) {
            return tapTab(tab);
        }
        if (const auto segment = segmentTitled(command.target); !segment.empty()) {
            return interaction_.tapSegment(segment) ? CommandOutcome{}
                                                    : CommandOutcome::failure("nothing took the tap on the segment");
        }
        // pressShowing gives none when no page control shows the text, leaving notFound to report
        // it.
        if (auto pressed = WebPageCommands(interaction_).pressShowing(command.target)) {
            return *pressed;
        }
    }
    if (!view) {
        return CommandOutcome::failure(notFound(command));
    }
    return tapView(*view);
}

CommandOutcome WindowCommands::tapView(ui::View& view)
{
    const std::string line = ui::describeViewLine(view);
    // The checks run in order: disabled, app ignoring events, requireSeen, then overlay cover.
    // Only after all of them is the tap sent.
    if (const auto* control = dynamic_cast<const ui::Control*>(&view); control && !control->isEnabled()) {
        return CommandOutcome::failure(line + " is disabled");
    }
    if (ui::Application::shared().isIgnoringInteractionEvents()) {
        return CommandOutcome::failure(
            "the app takes no touches now (a screen is still moving): wait 0.5 and tap again");
    }
    interaction_.requireSeen(view, "tap");
    if (auto covered = coveredByOverlay(view)) {
        return CommandOutcome::failure(*covered);
    }
    // What the finger lands on: the view (or a view inside it), the view
    // that holds it (a row under its label), or another view there.
    const ui::Point point = view.convertPointTo(view.bounds().center(), nullptr);
    const auto* hit = window_.hitTest(point);
    if (!hit) {
        return CommandOutcome::failure("nothing there takes touches: " + line + " takes none itself");
    }
    // onView means the finger lands on the view or inside it. inHit means it lands on a view that
    // contains this one, such as a row under its label.
    const bool onView = hit == &view || hit->isDescendantOf(&view);
    const bool inHit = view.isDescendantOf(hit);
    const std::string landed = ui::describeViewLine(*hit);
    // A view the finger lands on hears the touch, even when it acts as the
    // finger comes down rather than taking the tap.
    const bool taken = interaction_.tapAt(point);
    // A tap that no view took still passes when the finger landed on the view itself, since the
    // view may act as the finger comes down. Otherwise the message says whether the finger landed
    // on the view's container or on some other view.
    if (!taken && !onView) {
        return CommandOutcome::failure("nothing took the tap on " + line +
                                       (inHit
                                            ? ": it does nothing when tapped"
                                            : "; the finger landed on " + landed + ", which does nothing when tapped"));
    }
    // A tap taken by an unrelated view succeeds, but the message says where the tap went.
    if (!onView && !inHit) {
        return {true, "the tap on " + line + " went to " + landed + " there"};
    }
    return {};
}

ui::View* WindowCommands::fieldWithPlaceholder(const std::string& placeholder) const
{
    // Placeholders are matched exactly, then trimmed, among drawn text fields. Only a single match
    // is used; several fall back to resolve.
    const auto withPlaceholder = [this](const std::function<bool(const std::string&)>& matches) {
        return drawn([&](const ui::View& v) {
            const auto* field = dynamic_cast<const ui::TextField*>(&v);
            return field && matches(field->placeholder());
        });
    };
    auto fields = withPlaceholder([&](const std::string& shown) { return shown == placeholder; });
    if (fields.empty()) {
        fields =
            withPlaceholder([&](const std::string& shown) { return terminal_text::sameUnpadded(shown, placeholder); });
    }
    return fields.size() == 1 ? fields.front() : nullptr;
}

CommandOutcome WindowCommands::fill(const Command& command)
{
    // A field keeps its placeholder's name whatever it holds.
    ui::View* view = command.number > 0 ? nullptr : fieldWithPlaceholder(command.target);
    if (!view) {
        view = resolve(command);
    }
    // Only a TextInput takes text. A view that is found but takes no text is named; a missing one
    // goes to notFound.
    auto* input = dynamic_cast<ui::TextInput*>(view);
    if (!input) {
        return CommandOutcome::failure(view ? ui::describeViewLine(*view) + " takes no text" : notFound(command));
    }
    if (!interaction_.canTap(*view)) {
        return CommandOutcome::failure(whyUnusable(*view));
    }
    (void)interaction_.tap(*view);
    if (interaction_.editing() != input) {
        return CommandOutcome::failure("the tap did not start editing " + ui::describeViewLine(*view));
    }
    // Emptying before typing makes the text replace what was there rather than add to it.
    empty(*input);
    interaction_.typeText(command.text);
    return {};
}

CommandOutcome WindowCommands::turnWheel(const Command& command)
{
    auto* picker = frontMostDrawn<ui::PickerView>();
    if (!picker) {
        return CommandOutcome::failure("no picker shows");
    }
    const int wheels = picker->numberOfComponents();
    // The wheel number is 1-based and only its upper bound is checked here; the component is the
    // wheel number minus 1.
    if (command.wheel > wheels) {
        return CommandOutcome::failure("the picker has " +
                                       terminal_text::counted(static_cast<std::size_t>(wheels), "wheel", "wheels"));
    }
    const int component = command.wheel - 1;
    // A row number counts from 1; a title gives its first row, or -1. Either goes to
    // interaction_.turnWheel, and a refusal lists the wheel's rows.
    const int row = command.number > 0 ? command.number - 1 : rowTitled(*picker, component, command.target);
    if (!interaction_.turnWheel(*picker, component, row)) {
        const std::string asked =
            command.number > 0 ? std::to_string(command.number) : terminal_text::quoted(command.target, kLongestEcho);
        const auto rows = static_cast<std::size_t>(picker->numberOfRowsInComponent(component));
        return CommandOutcome::failure("wheel " + std::to_string(command.wheel) + " has no row " + asked + "; its " +
                                       terminal_text::counted(rows, "row", "rows") + ": " +
                                       rowTitles(*picker, component));
    }
    return {};
}

CommandOutcome WindowCommands::turnDate(const std::string& shown)
{
    auto* picker = frontMostDrawn<ui::DatePicker>();
    if (!picker) {
        return CommandOutcome::failure("no date picker shows");
    }
    std::string why;
    // asShown fills `why` when it fails. The picker's current text is appended so the person sees
    // what still stands.
    const auto asked = date_text::asShown(shown, why);
    if (!asked) {
        return CommandOutcome::failure(why + "; the date picker still shows " + picker->displayText());
    }
    // Beyond the limits the wheels are not turned at all, as for a day
    // that does not exist: a screen's 完成 would store the limit otherwise.
    const auto date = picker->dateShownAs(*asked);
    // When dateShownAs gives no date, only the result of turnDatePicker decides.
    if ((date && !picker->reaches(*date)) || !interaction_.turnDatePicker(*picker, *asked)) {
        return CommandOutcome::failure("the date picker's limits keep it from " + *asked + "; it still shows " +
                                       picker->displayText());
    }
    return {};
}

CommandOutcome WindowCommands::deleteRow(const Command& command)
{
    ui::View* view = resolve(command);
    if (!view) {
        return CommandOutcome::failure(notFound(command));
    }
    // The target may be a label inside a cell. The search walks up to the cell and then to its
    // table, which gives the index path.
    auto* cell = view_lookup::enclosing<ui::TableViewCell>(*view);
    auto* table = cell ? view_lookup::enclosing<ui::TableView>(*cell) : nullptr;
    const auto path = table ? table->indexPathForCell(*cell) : std::nullopt;
    if (!path) {
        return CommandOutcome::failure(ui::describeViewLine(*view) + " is in no row of a list");
    }
    if (!interaction_.deleteRow(*table, *path)) {
        return CommandOutcome::failure("row " + ui::toString(*path) +
                                       " offers no deletion (or its confirmation took no tap)");
    }
    return {};
}

CommandOutcome WindowCommands::drag(const Command& command)
{
    ui::View* view = resolve(command);
    if (!view) {
        return CommandOutcome::failure(notFound(command));
    }
    const std::string line = ui::describeViewLine(*view);
    // amounts must hold at least two values; at() throws std::out_of_range otherwise.
    if (!interaction_.drag(*view, command.amounts.at(0), command.amounts.at(1))) {
        return CommandOutcome::failure("the finger did not land on " + line + " (a view in front takes the touch)");
    }
    return {};
}
