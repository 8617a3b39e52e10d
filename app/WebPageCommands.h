#pragma once

#include "app/CommandOutcome.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Interaction;
}

namespace web {
class WebView;
}

// What the person does in the front-most web page shown: follows a link by
// its text (or an address), presses a link or button of the page, and runs
// script text in the page. A script or a press is waited for a second at
// most (kAnswerWithinMs): then it is said to be still running, and goes on
// without the terminal.
class WebPageCommands {
public:
    // How long a script or a press is waited for.
    static constexpr std::int64_t kAnswerWithinMs = 1000;

    explicit WebPageCommands(ui::Interaction& interaction);

    // The page's one link showing the text; else, when the text is an
    // address ("tq:order", "https://..."), that address.
    [[nodiscard]] CommandOutcome followLink(const std::string& textOrAddress);
    // Runs the script in the page ("showShopGood(12)", "document.title");
    // says what it answered.
    [[nodiscard]] CommandOutcome evaluate(const std::string& script);
    // Presses the page's link or button (an index in its document's
    // controls): its onclick script runs first (an answer of false stops
    // there); a link then goes to its address, a "javascript:" link runs
    // its script, a submit button sends its form (web::WebView::press).
    [[nodiscard]] CommandOutcome press(web::WebView& page, std::size_t control);
    // Presses the front-most page's one link or button showing the text
    // (with the blanks at either end left out when none shows it exactly);
    // none when the page has none. A page whose load failed shows none to
    // press or follow.
    [[nodiscard]] std::optional<CommandOutcome> pressShowing(const std::string& text);

private:
    // What the completion of a request holds while it may still be heard.
    using Heard = std::shared_ptr<bool>;
    // Asks the page (`ask` hands `Heard` to the completion) and waits
    // until `answered` holds, the page went, or kAnswerWithinMs passed.
    // Whether the page may still answer (or answered).
    bool waitFor(const std::function<void(Heard heard)>& ask, const std::function<bool()>& answered);

    ui::Interaction& interaction_;
};
