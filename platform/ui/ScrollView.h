#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/ScrollObserver.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

// Clock time of an animated scroll and of the settling after a drag.
inline constexpr core::Millis kScrollAnimationMs = 300;

// A view whose bounds origin is the content offset: the subviews are the
// content, laid out over `contentSize`. The finger is simulated by
// beginDragging / dragBy / endDragging (the driver and the terminal use
// them): the content follows the finger one to one, past the edges only
// when the view bounces, and on letting go it settles inside the edges, on
// the nearest page when paging. Settling and animated offsets take
// kScrollAnimationMs of clock time; the delegate hears of every offset
// change. The delegate and the observers are held weakly.
class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(Rect frame);
    ~ScrollView() override;
    [[nodiscard]] std::string className() const override { return "ScrollView"; }

    [[nodiscard]] Size contentSize() const { return contentSize_; }
    // Keeps the offset within the new edges (maximumOffset) unless a finger
    // holds the content: content that shrank does not leave the view empty.
    void setContentSize(Size size);
    [[nodiscard]] Point contentOffset() const { return bounds().origin; }
    // Moves at once (ending any running animation).
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    [[nodiscard]] EdgeInsets contentInset() const { return inset_; }
    void setContentInset(EdgeInsets inset) { inset_ = inset; }

    [[nodiscard]] bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    [[nodiscard]] bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    [[nodiscard]] bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    [[nodiscard]] bool showsHorizontalScrollIndicator() const { return horizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { horizontalIndicator_ = shows; }
    [[nodiscard]] bool showsVerticalScrollIndicator() const { return verticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { verticalIndicator_ = shows; }

    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
    [[nodiscard]] std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void addScrollObserver(std::weak_ptr<ScrollObserver> observer);

    // The edges the offset settles within (insets included).
    [[nodiscard]] Point minimumOffset() const;
    [[nodiscard]] Point maximumOffset() const;
    // Moves the offset back inside the edges at once (after an inset shrank).
    void settle();
    // The page shown, counted in view widths from the left.
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] int pageCount() const;

    // The finger. Each returns false when scrolling is off.
    [[nodiscard]] bool isDragging() const { return dragging_; }
    [[nodiscard]] bool isDecelerating() const { return decelerating_; }
    bool beginDragging();
    // The finger moves by (dx, dy); the content moves with it.
    void dragBy(double dx, double dy);
    void endDragging();
    // Touch, move by (dx, dy) and let go.
    bool dragAndRelease(double dx, double dy);
    // Swipes sideways until `page` shows once the view has settled.
    bool swipeToPage(int page);

    [[nodiscard]] std::string stateWords() const override;

protected:
    // Runs on every offset change, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}

private:
    // Sets the offset and tells the delegate and the observers.
    void applyOffset(Point offset);
    void cancelAnimation();
    void animateTo(Point target, bool afterDrag);
    [[nodiscard]] Point restingOffset() const;
    [[nodiscard]] Point clamped(Point offset) const;
    void tellObservers(const std::function<void(ScrollObserver&)>& call);

    Size contentSize_;
    EdgeInsets inset_;
    bool paging_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool horizontalIndicator_ = true;
    bool verticalIndicator_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;
    core::RunLoop::TaskId animation_ = 0;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::vector<std::weak_ptr<ScrollObserver>> observers_;
};

} // namespace ui
