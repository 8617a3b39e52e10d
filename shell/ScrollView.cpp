#include "shell/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace shellkit {

ScrollView::ScrollView(ui::Rect frame) : ui::View(frame) {}

void ScrollView::setContentOffset(ui::Point offset, bool)
{
    ui::Rect b = bounds();
    b.origin = offset;
    setBounds(b);
    if (const auto delegate = delegate_.lock()) {
        delegate->scrollViewDidScroll(*this);
    }
}

void ScrollView::swipeTo(ui::Point offset)
{
    const double maxX = std::max(0.0, contentSize_.width - bounds().width());
    const double maxY = std::max(0.0, contentSize_.height - bounds().height());
    offset = {std::clamp(offset.x, 0.0, maxX), std::clamp(offset.y, 0.0, maxY)};
    setContentOffset(offset);
    if (!pagingEnabled || bounds().width() <= 0) {
        return;
    }
    const double page = std::round(offset.x / bounds().width());
    setContentOffset({std::min(page * bounds().width(), maxX), offset.y});
}

} // namespace shellkit
