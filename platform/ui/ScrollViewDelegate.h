#pragma once

namespace ui {

class ScrollView;

// Told of a scroll view's movements. Every operation is optional: the
// defaults do nothing. A scroll view holds its delegate weakly.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // Every change of the content offset, by finger, code or animation.
    virtual void scrollViewDidScroll(ScrollView& scrollView);
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView);
    // The finger left; `decelerate` when the view moves on by itself.
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate);
    // The view came to rest after a drag.
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView);
    // An animated offset change set from code ended.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView);
};

} // namespace ui
