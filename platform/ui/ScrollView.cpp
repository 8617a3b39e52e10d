/*
 * A scroll view whose bounds origin is the content offset, driven by a simulated finger, with
 * paging and timed settling. Every offset change goes through applyOffset, which sets the bounds,
 * then calls contentOffsetDidChange, the delegate's scrollViewDidScroll and the observers, in that
 * order. A drag is beginDragging, any dragBy calls, then endDragging, which works out the resting
 * offset. If that offset differs, endDragging posts one main-run-loop task that jumps there after
 * kScrollAnimationMs, with no frames in between. Only one such task is pending at a time:
 * dragging, setting an offset or animating again cancels it.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Owner.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Layouts may name the class.
[[maybe_unused]] const bool scrollViewInLayouts =
    (ui::Layout::registerClass("ScrollView", [] { return std::make_shared<ScrollView>(); }), true);

} // namespace

ScrollView::ScrollView() { setClipsToBounds(true); }

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

// Cancels any pending settle task, so it never runs for this view once it is destroyed.
ScrollView::~ScrollView() { cancelAnimation(); }

void ScrollView::setContentSize(Size size)
{
    if (size == contentSize_) {
        return;
    }
    contentSize_ = size;
    // Content that shrank under the offset would leave the view showing
    // nothing: the offset stays within the new edges (a finger holding the
    // content keeps it where it is).
    if (!dragging_) {
        // Content 1000 tall in a 400-tall view at y 600 that shrinks to 700 tall moves to y 300.
        applyOffset(clamped(contentOffset()));
    }
    tellObservers([this](ScrollObserver& o) { o.scrollViewContentSizeChanged(*this); });
}

void ScrollView::setContentOffset(Point offset)
{
    cancelAnimation();
    applyOffset(offset);
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    // The target is not clamped on this path: code may animate past the edges.
    animateTo(offset, false);
}

void ScrollView::addScrollObserver(std::weak_ptr<ScrollObserver> observer)
{
    observers_.push_back(std::move(observer));
}

Point ScrollView::minimumOffset() const { return {-inset_.left, -inset_.top}; }

Point ScrollView::maximumOffset() const
{
    const Point least = minimumOffset();
    const Size view = bounds().size;
    // The maximum never falls below the minimum: 300-tall content in a 667-tall view with no
    // insets gives max y = max(0, -367) = 0.
    return {std::max(least.x, contentSize_.width + inset_.right - view.width),
            std::max(least.y, contentSize_.height + inset_.bottom - view.height)};
}

void ScrollView::settle()
{
    if (!dragging_) {
        setContentOffset(clamped(contentOffset()));
    }
}

int ScrollView::currentPage() const
{
    const double width = bounds().width();
    if (width <= 0) {
        return 0;
    }
    // Rounds to the nearest page: offset 200 at width 375 gives floor(387.5 / 375) = 1.
    return static_cast<int>(std::floor((contentOffset().x + width / 2) / width));
}

int ScrollView::pageCount() const
{
    const double width = bounds().width();
    if (width <= 0) {
        return 0;
    }
    // A partial page counts: 800 wide at width 375 gives ceil(2.13) = 3.
    return static_cast<int>(std::ceil(contentSize_.width / width));
}

bool ScrollView::beginDragging()
{
    if (!scrollEnabled_) {
        return false;
    }
    cancelAnimation();
    dragging_ = true;
    if (auto d = delegate()) {
        d->scrollViewWillBeginDragging(*this);
    }
    return true;
}

void ScrollView::dragBy(double dx, double dy)
{
    if (!dragging_) {
        return;
    }
    const Point now = contentOffset();
    // A finger moving right (dx > 0) lowers the offset, so the content follows the finger.
    Point next{now.x - dx, now.y - dy};
    if (!bounces_) {
        next = clamped(next);
    }
    applyOffset(next);
}

void ScrollView::endDragging()
{
    if (!dragging_) {
        return;
    }
    // The delegate or an observer may drop the last owner of this view during the calls below.
    auto keepAlive = sharedSelf();
    tellObservers([this](ScrollObserver& o) { o.scrollViewWillEndDragging(*this); });
    // Cleared only after the observers hear of the release, so they still see isDragging true.
    dragging_ = false;
    const Point target = restingOffset();
    // `decelerate` is true exactly when a settle task will move the view.
    const bool moves = target != contentOffset();
    if (auto d = delegate()) {
        d->scrollViewDidEndDragging(*this, moves);
    }
    if (moves) {
        animateTo(target, true);
    }
}

bool ScrollView::dragAndRelease(double dx, double dy)
{
    if (!beginDragging()) {
        return false;
    }
    dragBy(dx, dy);
    endDragging();
    return true;
}

bool ScrollView::swipeToPage(int page)
{
    const double width = bounds().width();
    // max(pageCount, 1) still allows page 0 with no content width. At width 375, offset 0 and page
    // 2, the drag is dx = -750, so the offset goes to 750 and then settles.
    if (width <= 0 || page < 0 || page >= std::max(pageCount(), 1)) {
        return false;
    }
    // One movement of the finger over the pages in between; the view then
    // settles on the page in kScrollAnimationMs.
    return dragAndRelease(contentOffset().x - page * width, 0);
}

std::string ScrollView::stateWords() const
{
    if (!paging_ || pageCount() < 2) {
        return {};
    }
    return "page " + std::to_string(currentPage() + 1) + "/" + std::to_string(pageCount());
}

void ScrollView::applyOffset(Point offset)
{
    Rect b = bounds();
    // An equal offset changes nothing and tells no one.
    if (b.origin == offset) {
        return;
    }
    b.origin = offset;
    setBounds(b);
    auto keepAlive = sharedSelf();
    contentOffsetDidChange();
    if (auto d = delegate()) {
        d->scrollViewDidScroll(*this);
    }
    tellObservers([this](ScrollObserver& o) { o.scrollViewOffsetChanged(*this); });
}

void ScrollView::cancelAnimation()
{
    if (animation_ != 0) {
        core::RunLoop::main().cancel(animation_);
        animation_ = 0;
    }
    // Cleared even when no task was pending, so isDecelerating reads false after any cancel.
    decelerating_ = false;
}

void ScrollView::animateTo(Point target, bool afterDrag)
{
    cancelAnimation();
    decelerating_ = afterDrag;
    animation_ = core::RunLoop::main().postAfter(kScrollAnimationMs, weak_from_this(), [this, target, afterDrag] {
        // Cleared before the offset moves, so a callback that starts or cancels an animation never
        // sees this finished task's id.
        animation_ = 0;
        decelerating_ = false;
        // Settling after a drag ends within the edges of the content as it
        // is now, which may have changed meanwhile.
        applyOffset(afterDrag ? clamped(target) : target);
        auto d = delegate();
        if (!d) {
            return;
        }
        if (afterDrag) {
            d->scrollViewDidEndDecelerating(*this);
        } else {
            d->scrollViewDidEndScrollingAnimation(*this);
        }
    });
}

Point ScrollView::restingOffset() const
{
    Point target = contentOffset();
    const Size page = bounds().size;
    if (paging_ && page.width > 0 && page.height > 0) {
        // With paging, an offset x of 500 at width 375 gives round(1.33) = 1, so it rests at 375.
        target.x = std::round(target.x / page.width) * page.width;
        target.y = std::round(target.y / page.height) * page.height;
    }
    return clamped(target);
}

Point ScrollView::clamped(Point offset) const
{
    const Point least = minimumOffset();
    const Point most = maximumOffset();
    return {std::clamp(offset.x, least.x, most.x), std::clamp(offset.y, least.y, most.y)};
}

void ScrollView::tellObservers(const std::function<void(ScrollObserver&)>& call)
{
    // Gone observers are pruned. The loop walks a copy, so an observer added or dropped during a
    // call does not disturb it.
    std::erase_if(observers_, [](const auto& o) { return o.expired(); });
    const auto observers = observers_;
    for (const auto& weak : observers) {
        if (auto observer = weak.lock()) {
            call(*observer);
        }
    }
}

} // namespace ui
