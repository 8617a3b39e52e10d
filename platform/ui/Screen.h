#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

// Height of the status bar while it shows.
inline constexpr double kStatusBarHeight = 20;

// The device's screen. Its size and scale are settable (320x568, 375x667,
// 414x736 are the phones the app knows).
class Screen {
public:
    [[nodiscard]] static Screen& main();

    [[nodiscard]] Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    [[nodiscard]] double scale() const { return scale_; }
    void setSize(Size size) { size_ = size; }
    void setScale(double scale) { scale_ = scale; }
    // The bounds without the status bar, when it shows.
    [[nodiscard]] Rect applicationFrame() const;
    // Back to 375x667 at scale 2.
    void reset();

private:
    Size size_{375, 667};
    double scale_ = 2;
};

} // namespace ui
