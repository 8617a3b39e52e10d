#pragma once

#include "platform/ui/View.h"

#include <memory>

// A scrolling view until the UI kit has its own: the content offset is the
// bounds' origin, and every change of it tells the delegate.
namespace shellkit {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) = 0;
};

class ScrollView : public ui::View {
public:
    explicit ScrollView(ui::Rect frame);
    [[nodiscard]] std::string className() const override { return "ScrollView"; }

    [[nodiscard]] ui::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(ui::Point offset, bool animated = false);
    [[nodiscard]] ui::Size contentSize() const { return contentSize_; }
    void setContentSize(ui::Size size) { contentSize_ = size; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool pagingEnabled = false;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;

    // A finger drags the content to the offset (kept inside the content).
    void dragTo(ui::Point offset);
    // A drag and a release: with paging, the content settles on the nearest page.
    void swipeTo(ui::Point offset);

private:
    ui::Size contentSize_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
};

} // namespace shellkit
