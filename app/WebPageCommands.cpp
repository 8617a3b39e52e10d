/*
 * Carries out commands on the front-most web view: following a link, running script, and pressing
 * a link or button. Each command finds the page and, while it acts, keeps the view alive through a
 * shared reference. The link and press commands also refuse when a PageCover lies over the page.
 * Script and presses are waited for through waitFor on the main run loop for up to
 * kAnswerWithinMs. The outcome is then turned into a message whose quoted texts are shortened to
 * kLongestEcho bytes.
 */
#include "app/WebPageCommands.h"

#include "app/PageCover.h"
#include "app/TerminalText.h"
#include "app/ViewLookup.h"
#include "platform/core/RunLoop.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The most of a text that a message repeats, in bytes.
constexpr std::size_t kLongestEcho = 200;
// What is said of a script the page has not answered within the wait.
constexpr const char* kStillRunning = "the script is still running: its answer is not waited for";

// "tq:order", "tel://400", "https://...": a scheme and a colon.
bool isAddress(const std::string& text)
{
    const auto colon = text.find(':');
    // The scheme must be non-empty and start with a letter, so ":x" and "1a:b" fail. Only the
    // characters before the first colon are checked, so "a:" passes.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

std::string quoted(const std::string& text) { return terminal_text::quoted(text, kLongestEcho); }

// What pressing a link or button did, in the order it happened: "its
// script ran, then went to "member.html"".
std::string whatPressingDid(const web::PressOutcome& pressed)
{
    std::string said;
    if (pressed.ranScript) {
        // An empty answer is reported as a bare run rather than as an empty quote.
        said = pressed.answer.empty() ? "its script ran" : "its script answered " + quoted(pressed.answer);
    }
    // A stopped press returns before any address is looked at, so a set address is not reported.
    if (pressed.stopped) {
        return said + ", which stops the press there";
    }
    // Joins the script part to what follows: its script answered "x", then went to "y".
    const std::string then = said.empty() ? "" : said + ", then ";
    if (pressed.notSent) {
        return then + "its form posts to " + quoted(pressed.address) + ", which the web view does not send";
    }
    if (!pressed.address.empty()) {
        return then + "went to " + quoted(pressed.address);
    }
    // With no script and no address, the press is said to go nowhere.
    return said.empty() ? "it goes nowhere" : said;
}

// Why the page's links are not there to follow: its load failed, and
// nothing of it shows; none when they are.
std::optional<std::string> noLinks(const web::WebView& page)
{
    // Only a load error hides the links; a loaded document with no links gives none here.
    if (!page.loadError()) {
        return std::nullopt;
    }
    return "the page did not load: it shows no links or buttons";
}

} // namespace

WebPageCommands::WebPageCommands(ui::Interaction& interaction) : interaction_(interaction) {}

CommandOutcome WebPageCommands::followLink(const std::string& textOrAddress)
{
    auto* page = view_lookup::frontMost<web::WebView>(interaction_);
    if (!page) {
        return CommandOutcome::failure("no web page shows");
    }
    if (const auto* cover = PageCover::over(*page)) {
        return CommandOutcome::failure(PageCover::refusal(*cover));
    }
    std::vector<std::string> addresses;
    // Matching is exact on the link text. A page with a load error contributes no matches, so only
    // an address can be followed there.
    for (const auto& link : page->document().links()) {
        if (link.text == textOrAddress && !page->loadError()) {
            addresses.push_back(link.url);
        }
    }
    // Matching links are counted, not distinct addresses, so two links with the same text fail
    // even when they share a URL.
    if (addresses.size() > 1) {
        return CommandOutcome::failure("the page has " + std::to_string(addresses.size()) + " links " +
                                       quoted(textOrAddress) + ": follow one by its address");
    }
    // Text that names no link is followed only when it looks like an address. Otherwise the
    // failure prefers the load-error reason over "no link".
    if (addresses.empty() && !isAddress(textOrAddress)) {
        return CommandOutcome::failure(noLinks(*page).value_or("the page has no link " + quoted(textOrAddress)));
    }
    const std::string address = addresses.empty() ? textOrAddress : addresses.front();
    // Following the link may close the screen; the view lives until it returns.
    const auto keep = page->sharedSelf();
    page->followLink(address);
    // Running the loop until idle lets the navigation that the follow started settle before the
    // command reports.
    core::RunLoop::main().runUntilIdle();
    return {true, "followed the link to " + quoted(address)};
}

CommandOutcome WebPageCommands::evaluate(const std::string& script)
{
    auto* page = view_lookup::frontMost<web::WebView>(interaction_);
    if (!page) {
        return CommandOutcome::failure("no web page shows");
    }
    // The script may close the screen; the view lives while it is asked.
    const auto keep = page->sharedSelf();
    const std::weak_ptr<web::ScriptContext> context = page->sharedScriptContext();
    // The exception count before the script lets a later rise be put down to this script, even
    // when the page raised exceptions earlier.
    const std::size_t exceptions = page->scriptContext().exceptionCount();
    // The answer lives in a shared optional because the completion may run after this method
    // returns. The completion also holds `heard`, so dropping it tells waitFor the page let go.
    auto answer = std::make_shared<std::optional<std::string>>();
    const auto heard = waitFor(
        [&](Heard heard) { page->evaluate(script, [answer, heard](const std::string& text) { *answer = text; }); },
        [answer] { return answer->has_value(); });
    if (!answer->has_value()) {
        // With no answer, a completion still held means the script may yet answer; a dropped one
        // means the page went first.
        return {true, heard ? std::string(kStillRunning) : "the page went before it answered"};
    }
    // A page that came while the script ran has a context of its own.
    const auto asked = context.lock();
    // A context that is gone counts as no exception raised.
    const bool raised = asked && asked->exceptionCount() > exceptions;
    const std::string message = raised && asked->exception() ? asked->exception()->message : std::string();
    // Lets work queued by the script run before the command returns.
    core::RunLoop::main().runUntilIdle();
    if (raised) {
        return CommandOutcome::failure("the script raised an exception: " + quoted(message));
    }
    // An empty string as the answer reads "nothing".
    return {true, "the page answered " + ((*answer)->empty() ? std::string("nothing") : quoted(**answer))};
}

bool WebPageCommands::waitFor(const std::function<void(Heard heard)>& ask, const std::function<bool()>& answered)
{
    // Held by the completion alone: gone once the page is, unanswered.
    auto held = std::make_shared<bool>(true);
    const std::weak_ptr<bool> pending = held;
    // The only strong reference goes to `ask`, which passes it into the completion; when the page
    // drops that completion, `pending` expires.
    ask(std::move(held));
    (void)core::RunLoop::main().runUntil([&] { return answered() || pending.expired(); }, kAnswerWithinMs);
    // False only when the page dropped the completion unanswered; a timeout with the completion
    // still held gives true.
    return answered() || !pending.expired();
}

CommandOutcome WebPageCommands::press(web::WebView& page, std::size_t control)
{
    // The held document keeps the control's text readable below, even if the press replaces the
    // page's document.
    const auto document = page.sharedDocument();
    // An index past the controls means the number came from an older document, so the message asks
    // for a new drawing.
    if (control >= document->controls().size()) {
        return CommandOutcome::failure("the page has changed: show draws it again");
    }
    if (auto none = noLinks(page)) {
        return CommandOutcome::failure(*none);
    }
    if (const auto* cover = PageCover::over(page)) {
        return CommandOutcome::failure(PageCover::refusal(*cover));
    }
    // Pressing may close the screen; the view lives while it is pressed.
    const auto keep = page.sharedSelf();
    auto pressed = std::make_shared<std::optional<web::PressOutcome>>();
    const auto heard = waitFor(
        [&](Heard heard) {
            page.press(control, [pressed, heard](const web::PressOutcome& outcome) { *pressed = outcome; });
        },
        [pressed] { return pressed->has_value(); });
    const std::string said = "pressed " + quoted(document->controls()[control].text) + ": ";
    if (!pressed->has_value()) {
        return {true, said + (heard ? std::string(kStillRunning) : "the page went before its script answered")};
    }
    core::RunLoop::main().runUntilIdle();
    return {true, said + whatPressingDid(**pressed)};
}

std::optional<CommandOutcome> WebPageCommands::pressShowing(const std::string& text)
{
    auto* page = view_lookup::frontMost<web::WebView>(interaction_);
    if (!page) {
        return std::nullopt;
    }
    const auto& controls = page->document().controls();
    // Collects, in document order, the indices of every control whose text passes the test.
    const auto showing = [&](const std::function<bool(const std::string&)>& reads) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (reads(controls[i].text)) {
                found.push_back(i);
            }
        }
        return found;
    };
    // The trimmed comparison runs only when nothing matches exactly, so an exact match is never
    // made ambiguous by a padded twin.
    auto found = showing([&](const std::string& shown) { return shown == text; });
    if (found.empty()) {
        found = showing([&](const std::string& shown) { return terminal_text::sameUnpadded(shown, text); });
    }
    // None lets the caller try other ways to find the target. A control that is found on a failed
    // or covered page becomes a failure instead.
    if (found.empty()) {
        return std::nullopt;
    }
    if (auto none = noLinks(*page)) {
        return CommandOutcome::failure(*none);
    }
    if (const auto* cover = PageCover::over(*page)) {
        return CommandOutcome::failure(PageCover::refusal(*cover));
    }
    // Ambiguity is checked after the refusals, so a covered page reports its cover first.
    if (found.size() > 1) {
        return CommandOutcome::failure("the page has " + std::to_string(found.size()) + " links and buttons " +
                                       quoted(text) + ": tap one by its number");
    }
    return press(*page, found.front());
}
