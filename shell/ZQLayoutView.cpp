/*
 * Loads a named layout into this view. The view takes the root's size and background colour while
 * keeping its own origin, and holds the root as a child stretched to fill it. The result is false
 * when the layout doesn't load.
 */
#include "shell/ZQLayoutView.h"

#include "platform/ui/Layout.h"

bool ZQLayoutView::loadLayout(const std::string& name)
{
    auto root = ui::Layout::load(name, *this);
    if (!root) {
        return false;
    }
    const ui::Size size = root->frame().size;
    setFrame({frame().origin, size});
    setBackgroundColor(root->backgroundColor());
    root->setFrame({{0, 0}, size});
    root->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    addSubview(root);
    return true;
}
