#include "app/WebPageCommands.h"

#include "app/TerminalText.h"
#include "app/ViewLookup.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/web/ScriptCall.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <cctype>

namespace {

// The most of a text that a message repeats, in bytes.
constexpr std::size_t kLongestEcho = 200;

// "tq:order", "tel://400", "https://...": a scheme and a colon.
bool isAddress(const std::string& text)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

std::string quoted(const std::string& text) { return "\"" + terminal_text::shortened(text, kLongestEcho) + "\""; }

} // namespace

WebPageCommands::WebPageCommands(ui::Interaction& interaction) : interaction_(interaction) {}

CommandOutcome WebPageCommands::followLink(const std::string& textOrAddress)
{
    auto* page = view_lookup::frontMost<web::WebView>(interaction_);
    if (!page) {
        return CommandOutcome::failure("no web page shows");
    }
    std::vector<std::string> addresses;
    for (const auto& link : page->document().links()) {
        if (link.text == textOrAddress) {
            addresses.push_back(link.url);
        }
    }
    if (addresses.size() > 1) {
        return CommandOutcome::failure("the page has " + std::to_string(addresses.size()) + " links " +
                                       quoted(textOrAddress) + ": follow one by its address");
    }
    if (addresses.empty() && !isAddress(textOrAddress)) {
        return CommandOutcome::failure("the page has no link " + quoted(textOrAddress));
    }
    const std::string address = addresses.empty() ? textOrAddress : addresses.front();
    // Following the link may close the screen; the view lives until it returns.
    const auto keep = page->sharedSelf();
    page->followLink(address);
    core::RunLoop::main().runUntilIdle();
    return {true, "followed the link to " + quoted(address)};
}

CommandOutcome WebPageCommands::callFromPage(const std::string& call)
{
    auto* page = view_lookup::frontMost<web::WebView>(interaction_);
    if (!page) {
        return CommandOutcome::failure("no web page shows");
    }
    const auto parsed = web::parseScriptCall(call);
    if (!parsed) {
        return CommandOutcome::failure(quoted(call) + " is not one call of a function");
    }
    if (!page->scriptContext().hasFunction(parsed->name)) {
        return CommandOutcome::failure("the screen gave the page no function " + quoted(parsed->name));
    }
    const auto keep = page->sharedSelf();
    const core::Value answer = page->callNativeFunction(parsed->name, parsed->args);
    core::RunLoop::main().runUntilIdle();
    return {true, parsed->name + " answered " +
                      (answer.isUnset() ? "nothing" : terminal_text::shortened(core::writeJson(answer), kLongestEcho))};
}
