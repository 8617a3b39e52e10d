#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace ui {

enum class Edge { Top, Left, Bottom, Right };

// Adds a line `width` thick in the colour along one side of the view,
// inside its bounds and in front of what it holds so far; the line keeps
// to its side as the view changes size and takes no touches. Answers the
// line, which the view owns.
ViewPtr addBorderLine(View& view, Edge edge, double width, Color color);

} // namespace ui
