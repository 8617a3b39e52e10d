#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

class View;

// One finger on the screen, as a view hears of it: where it is now and
// where it was at the last report, in the coordinates of any view (asked
// at the moment, so a view that moved since reads the point against its
// new place).
class Touch {
public:
    enum class Phase { Began, Moved, Ended };

    Touch(Phase phase, Point windowPoint, Point previousWindowPoint)
        : phase_(phase), point_(windowPoint), previous_(previousWindowPoint)
    {
    }

    [[nodiscard]] Phase phase() const { return phase_; }
    // In the view's coordinates (null: the window's).
    [[nodiscard]] Point locationInView(const View* view) const;
    [[nodiscard]] Point previousLocationInView(const View* view) const;

private:
    Phase phase_;
    Point point_;
    Point previous_;
};

} // namespace ui
