#pragma once

#include "platform/ui/Button.h"

#include <memory>
#include <string>

// The plain buttons the account screens put into their navigation bars;
// the screen adds the action.
class ZQBarButton {
public:
    ZQBarButton() = delete;

    // A title in the system font of 14 points, black, 40 points wide and 50 high.
    [[nodiscard]] static std::shared_ptr<ui::Button> titled(const std::string& title);
    // The picture "jiantou" at its own size.
    [[nodiscard]] static std::shared_ptr<ui::Button> backArrow();
};
