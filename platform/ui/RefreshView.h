#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshViewDelegate.h"
#include "platform/ui/ScrollObserver.h"
#include "platform/ui/ScrollView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// What a pull-to-refresh header and a load-more footer have in common: a
// strip 65 points high riding on a scroll view, a state, a status text per
// state, and the delegate call when refreshing starts. Pulling the strip
// fully into view makes it Pulling; letting go then starts refreshing,
// which keeps the strip in view (the scroll view's inset grows by its
// height) until the screen calls endRefreshing. The strip is a subview of
// its scroll view, which owns it; its texts show only while some of it is
// in view. A hidden strip does not start.
class RefreshView : public View, public ScrollObserver {
public:
    enum class State { Idle, Pulling, Refreshing, NoMoreData };
    static constexpr double kHeight = 65;

    RefreshView();
    [[nodiscard]] std::string className() const override { return "RefreshView"; }

    // Puts the strip on the scroll view (taking it off the previous one).
    void setScrollView(const std::shared_ptr<ScrollView>& scrollView);
    [[nodiscard]] std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }
    void setDelegate(std::weak_ptr<RefreshViewDelegate> delegate) { delegate_ = std::move(delegate); }

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] bool isRefreshing() const { return state_ == State::Refreshing; }
    void beginRefreshing();
    void endRefreshing();

    [[nodiscard]] const std::string& titleForState(State state) const;
    void setTitle(std::string title, State state);
    [[nodiscard]] const Label& statusLabel() const { return *status_; }

    void scrollViewOffsetChanged(ScrollView& scrollView) override;
    void scrollViewContentSizeChanged(ScrollView& scrollView) override;
    void scrollViewWillEndDragging(ScrollView& scrollView) override;
    void layoutSubviews() override;

protected:
    // How far the strip has come into view.
    [[nodiscard]] virtual double pulledDistance(const ScrollView& scrollView) const = 0;
    // Where the strip sits in the scroll view's content.
    [[nodiscard]] virtual double stripTop(const ScrollView& scrollView) const = 0;
    // The inset that keeps the strip in view while refreshing.
    [[nodiscard]] virtual EdgeInsets insetWhileRefreshing(EdgeInsets inset, double extra) const = 0;
    // Brings the strip into view when refreshing starts from code.
    virtual void reveal(ScrollView&) {}
    virtual void didEndRefreshing() {}
    // Fills texts other than the status line (runs whenever they may show).
    virtual void updateOtherTexts() {}
    void setState(State state);
    // A centred line of text across the strip; shown only while in view.
    [[nodiscard]] Label& addTextLine(double top, double height, Font font, Color color);

private:
    void place();
    void updateTexts();

    // The scroll view owns the strip; this only finds it back.
    std::weak_ptr<ScrollView> scrollView_;
    std::weak_ptr<RefreshViewDelegate> delegate_;
    State state_ = State::Idle;
    std::array<std::string, 4> titles_;
    std::vector<std::shared_ptr<Label>> lines_;
    Label* status_ = nullptr;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

} // namespace ui
