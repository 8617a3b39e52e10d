#pragma once

#include "platform/ui/Geometry.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ui {

class View;
class Window;

// Whether the rectangle lies at least partly in `area`, an empty one
// counting where it lies (a line inside the area meets it).
[[nodiscard]] bool meets(const Rect& rect, const Rect& area);

// The share of a view's area inside the window that one opaque view in
// front must cover to hide it.
inline constexpr double kCoveredShare = 0.5;

// What of a window a person sees at one moment: a view lying wholly
// outside the window, or at least half of whose area inside the window
// lies under one opaque view drawn in front of it (a list over its
// empty-list label, a screen over the one below; not a thin line over a
// label), is not seen; a view without area is seen unless its middle is
// covered. Taken once, for one picture of the window.
class Occlusion {
public:
    explicit Occlusion(const Window& window);

    // Whether the seen view (isSeenInSuperview up to the window) is out of
    // the window or covered; false for a view the snapshot does not hold.
    [[nodiscard]] bool hides(const View& view) const;

private:
    struct Entry {
        const View* view;
        Rect inWindow;
        bool opaque;
        // The index after the view's last descendant.
        std::size_t end;
    };

    void collect(const View& view);

    Rect windowBounds_;
    std::vector<Entry> entries_;
    std::unordered_map<const View*, std::size_t> index_;
};

} // namespace ui
