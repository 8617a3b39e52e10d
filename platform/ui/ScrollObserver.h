#pragma once

namespace ui {

class ScrollView;

// Views that ride along with a scroll view (the pull-to-refresh header and
// the load-more footer) watch it through this. The scroll view holds its
// observers weakly; they are normally its own subviews.
class ScrollObserver {
public:
    virtual ~ScrollObserver() = default;
    virtual void scrollViewOffsetChanged(ScrollView& scrollView) = 0;
    virtual void scrollViewContentSizeChanged(ScrollView& scrollView) = 0;
    // The finger lets go (before the view settles).
    virtual void scrollViewWillEndDragging(ScrollView& scrollView) = 0;
};

} // namespace ui
