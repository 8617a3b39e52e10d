/*
 * A reusable section header or footer whose content view, and lazily made label, resize with it.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

namespace ui {

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 28}), reuseIdentifier_(std::move(reuseIdentifier)),
      content_(std::make_shared<View>(Rect{0, 0, 320, 28}))
{
    content_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(content_);
}

Label& TableViewHeaderFooterView::textLabel()
{
    if (!text_) {
        // Framed at the content bounds inset by 15 horizontally and flexible, so it keeps those
        // insets as the view resizes.
        text_ = std::make_shared<Label>(content_->bounds().insetBy(15, 0));
        text_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        content_->addSubview(text_);
    }
    return *text_;
}

} // namespace ui
