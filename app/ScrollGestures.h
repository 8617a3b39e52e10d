#pragma once

#include "app/CommandOutcome.h"

#include <string>

namespace ui {
class Interaction;
}

// What a finger does to the front-most scrolling view of the window: a
// swipe by a page (on the front-most view that scrolls its way), a pull
// down to refresh a list or up to load more, on the UI kit's scroll views.
class ScrollGestures {
public:
    explicit ScrollGestures(ui::Interaction& interaction);

    // direction: left, right, up or down, as the finger moves.
    [[nodiscard]] CommandOutcome swipe(const std::string& direction);
    // The refresh header (header) or the load-more footer.
    [[nodiscard]] CommandOutcome pull(bool header);

private:
    ui::Interaction& interaction_;
};
