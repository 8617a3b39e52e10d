/*
 * Converts the touch's stored window points into a view's coordinates, or returns them unchanged
 * when no view is given.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace ui {

Point Touch::locationInView(const View* view) const { return view ? view->convertPointFrom(point_, nullptr) : point_; }

Point Touch::previousLocationInView(const View* view) const
{
    return view ? view->convertPointFrom(previous_, nullptr) : previous_;
}

} // namespace ui
