#pragma once

#include "platform/ui/LayoutOwner.h"
#include "platform/ui/View.h"

#include <string>

// A view made from an interface layout, for section headers and other
// views that screens make by name: the view takes the layout root's size
// and background and holds the root, filling it. A subclass registers its
// outlets and actions, then calls loadLayout in its constructor.
class ZQLayoutView : public ui::View, public ui::LayoutOwner {
public:
    [[nodiscard]] std::string className() const override { return "ZQLayoutView"; }

protected:
    // False when there is no such layout (the view stays empty).
    bool loadLayout(const std::string& name);
};
