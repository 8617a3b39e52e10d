#pragma once

#include "app/CommandOutcome.h"

#include <string>

namespace ui {
class Interaction;
}

// What the person and the page do in the front-most web page shown: the
// person follows a link by its text (or an address), and the page calls one
// of the screen's native functions, written as its script writes the call.
class WebPageCommands {
public:
    explicit WebPageCommands(ui::Interaction& interaction);

    // The page's one link showing the text; else, when the text is an
    // address ("tq:order", "https://..."), that address.
    [[nodiscard]] CommandOutcome followLink(const std::string& textOrAddress);
    // "showShopGood(12)"; says what the function answered.
    [[nodiscard]] CommandOutcome callFromPage(const std::string& call);

private:
    ui::Interaction& interaction_;
};
