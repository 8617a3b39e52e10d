#include "app/PageDrawing.h"

#include "app/PageCover.h"
#include "app/TerminalText.h"
#include "platform/ui/WindowDescription.h"
#include "platform/web/WebView.h"

#include <algorithm>
#include <map>

namespace {

// The most of a title or an address that the heading line repeats, in bytes.
constexpr std::size_t kLongestEcho = 120;

std::string marker(const web::TextBlock& block)
{
    switch (block.kind) {
    case web::TextBlock::Kind::Heading: return std::string(static_cast<std::size_t>(block.level), '#') + " ";
    case web::TextBlock::Kind::ListItem: return "• ";
    default: return "";
    }
}

} // namespace

std::string PageDrawing::pageLine(const web::WebView& page)
{
    // A load that failed is named by the address it went to.
    const std::string& address = page.loadError() ? page.failedAddress() : page.request().url;
    // The title is the page shown's: beside another address (a load that
    // failed, or one whose page has not come yet) the line shows none.
    std::string title = address == page.shownAddress() ? page.documentTitle() : std::string();
    std::replace(title.begin(), title.end(), '\n', ' '); // a script may set any text
    std::string line =
        "page " + terminal_text::quoted(title, kLongestEcho) + " " + terminal_text::shortened(address, kLongestEcho);
    if (page.isLoading()) {
        return line + " (loading)";
    }
    if (const auto& error = page.loadError()) {
        const std::string why =
            error->message.empty() ? error->domain + " " + std::to_string(error->code) : error->message;
        line += ": the page did not load: " + terminal_text::shortened(why, kLongestEcho);
    }
    return line;
}

std::string PageDrawing::draw(const web::WebView& page, int firstNumber, std::vector<std::size_t>& numbered)
{
    const auto& document = page.document();
    std::string text = terminal_text::escaped(pageLine(page)) + "\n";
    // A page that did not load shows nothing, nor links to follow.
    if (page.loadError()) {
        return text;
    }
    const ui::View* cover = PageCover::over(page);
    if (cover) {
        text += "  (covered by " + terminal_text::escaped(ui::describeViewLine(*cover)) +
                ": its links and buttons are not numbered)\n";
    }
    std::map<int, int> numbers; // control index -> number drawn
    std::size_t bytes = 0;
    std::size_t drawn = 0;
    const auto& blocks = document.blocks();
    for (; drawn < blocks.size() && drawn < kMostBlocks && bytes < kMostBytes; ++drawn) {
        const auto& block = blocks[drawn];
        std::string line = "  " + marker(block);
        for (const auto& span : block.spans) {
            if (span.control >= 0 && !cover) {
                auto [at, fresh] = numbers.try_emplace(span.control, firstNumber + static_cast<int>(numbered.size()));
                if (fresh) {
                    numbered.push_back(static_cast<std::size_t>(span.control));
                }
                line += "[" + std::to_string(at->second) + "]";
            }
            line += span.text;
        }
        const std::size_t room = kMostBytes - bytes;
        line = terminal_text::shortened(line, room);
        bytes += line.size();
        text += terminal_text::escaped(line) + "\n";
    }
    if (drawn < blocks.size()) {
        const std::size_t controlsLeft = document.controls().size() - numbered.size();
        text += "  … " + terminal_text::counted(blocks.size() - drawn, "more block", "more blocks") + " of text";
        if (controlsLeft > 0 && !cover) {
            text += " with " + terminal_text::counted(controlsLeft, "more link or button", "more links and buttons") +
                    " (tap one by its text)";
        }
        text += "\n";
    }
    return text;
}
