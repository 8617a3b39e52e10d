/*
 * Adds a thin coloured subview along one edge of a view.
 */
#include "platform/ui/BorderLine.h"

namespace ui {

ViewPtr addBorderLine(View& view, Edge edge, double width, Color color)
{
    const Size size = view.bounds().size;
    auto line = std::make_shared<View>();
    // The line is sized from the view's current bounds, and its mask keeps its own edge's margin
    // fixed while its length stretches. A 2-point bottom line on a view 100 high starts at y 98.
    switch (edge) {
    case Edge::Top:
        line->setFrame({0, 0, size.width, width});
        line->setAutoresizingMask(FlexibleWidth | FlexibleBottomMargin);
        break;
    case Edge::Bottom:
        line->setFrame({0, size.height - width, size.width, width});
        line->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
        break;
    case Edge::Left:
        line->setFrame({0, 0, width, size.height});
        line->setAutoresizingMask(FlexibleHeight | FlexibleRightMargin);
        break;
    case Edge::Right:
        line->setFrame({size.width - width, 0, width, size.height});
        line->setAutoresizingMask(FlexibleHeight | FlexibleLeftMargin);
        break;
    }
    line->setBackgroundColor(color);
    line->setUserInteractionEnabled(false);
    view.addSubview(line);
    return line;
}

} // namespace ui
