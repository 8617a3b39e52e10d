/*
 * Gives every delegate operation an empty body, so a delegate overrides only the ones it needs.
 */
#include "platform/ui/ScrollViewDelegate.h"

namespace ui {

void ScrollViewDelegate::scrollViewDidScroll(ScrollView&) {}
void ScrollViewDelegate::scrollViewWillBeginDragging(ScrollView&) {}
void ScrollViewDelegate::scrollViewDidEndDragging(ScrollView&, bool) {}
void ScrollViewDelegate::scrollViewDidEndDecelerating(ScrollView&) {}
void ScrollViewDelegate::scrollViewDidEndScrollingAnimation(ScrollView&) {}

} // namespace ui
