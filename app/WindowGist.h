#pragma once

#include <string>

namespace ui {
class Window;
}

// What of a window a person notices when it changes on its own, while
// they look at the prompt: the screens and their titles, an alert, a
// spinner or a toast, the keyboard, how many rows each list holds, and the
// front-most web page's line (its title, address and load). A
// carousel turning its page or a count-down ticking leaves it alone.
namespace window_gist {

[[nodiscard]] std::string of(const ui::Window& window);

} // namespace window_gist
