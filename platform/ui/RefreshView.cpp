/*
 * Drives the strip's state from scroll-observer callbacks. Dragging switches between Idle and
 * Pulling by the pulled distance, and ending a drag while Pulling begins refreshing. endRefreshing
 * gives the inset back. Subclasses supply the geometry through virtual hooks. place and
 * updateTexts rerun on scroll, content-size and layout changes to keep the frame and texts
 * current.
 */
#include "platform/ui/RefreshView.h"

namespace ui {

namespace {

// State values index titles_, so the enum's four members match the array's size.
std::size_t slot(RefreshView::State state) { return static_cast<std::size_t>(state); }

} // namespace

RefreshView::RefreshView()
    : View(Rect{0, 0, 320, kHeight}),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Gray))
{
    setAutoresizingMask(FlexibleWidth);
    spinner_->setFrame({20, (kHeight - 20) / 2, 20, 20});
    addSubview(spinner_);
}

void RefreshView::setScrollView(const std::shared_ptr<ScrollView>& scrollView)
{
    // Leaves the old scroll view first; a null scroll view only detaches the strip.
    removeFromSuperview();
    scrollView_ = scrollView;
    if (!scrollView) {
        return;
    }
    scrollView->addSubview(sharedSelf());
    scrollView->addScrollObserver(std::static_pointer_cast<RefreshView>(sharedSelf()));
    place();
    updateTexts();
}

void RefreshView::beginRefreshing()
{
    auto scroll = scrollView();
    if (state_ == State::Refreshing || !scroll || isHidden()) {
        return;
    }
    // Keeps the strip alive while the delegate runs.
    auto keepAlive = sharedSelf();
    setState(State::Refreshing);
    // Adds kHeight to the inset and endRefreshing subtracts the same amount, so the two must pair;
    // the Refreshing checks in both keep them paired.
    scroll->setContentInset(insetWhileRefreshing(scroll->contentInset(), kHeight));
    // While the finger is down, the user is already holding the strip in view.
    if (!scroll->isDragging()) {
        reveal(*scroll);
    }
    if (auto delegate = delegate_.lock()) {
        delegate->refreshViewBeginRefreshing(*this);
    }
}

void RefreshView::endRefreshing()
{
    if (state_ != State::Refreshing) {
        return;
    }
    if (auto scroll = scrollView()) {
        scroll->setContentInset(insetWhileRefreshing(scroll->contentInset(), -kHeight));
        scroll->settle();
    }
    setState(State::Idle);
    // Runs before updateTexts so that a header's last-updated text already shows the new time.
    didEndRefreshing();
    updateTexts();
}

const std::string& RefreshView::titleForState(State state) const { return titles_[slot(state)]; }

void RefreshView::setTitle(std::string title, State state)
{
    titles_[slot(state)] = std::move(title);
    updateTexts();
}

void RefreshView::scrollViewOffsetChanged(ScrollView& scrollView)
{
    // Only a drag moves the strip between Idle and Pulling; Refreshing and NoMoreData stay as they
    // are.
    if (scrollView.isDragging() && !isHidden() && (state_ == State::Idle || state_ == State::Pulling)) {
        setState(pulledDistance(scrollView) >= kHeight ? State::Pulling : State::Idle);
    }
    updateTexts();
}

void RefreshView::scrollViewContentSizeChanged(ScrollView&)
{
    place();
    updateTexts();
}

void RefreshView::scrollViewWillEndDragging(ScrollView&)
{
    if (state_ == State::Pulling) {
        beginRefreshing();
    }
}

void RefreshView::layoutSubviews()
{
    place();
    updateTexts();
}

void RefreshView::setState(State state)
{
    state_ = state;
    if (state == State::Refreshing) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
    updateTexts();
}

Label& RefreshView::addTextLine(double top, double height, Font font, Color color)
{
    auto line = std::make_shared<Label>(Rect{0, top, bounds().width(), height});
    line->setAutoresizingMask(FlexibleWidth);
    line->setTextAlignment(TextAlignment::Center);
    line->setFont(font);
    line->setTextColor(color);
    addSubview(line);
    lines_.push_back(line);
    // The first line added becomes the status line.
    if (!status_) {
        status_ = line.get();
    }
    return *line;
}

void RefreshView::place()
{
    auto scroll = scrollView();
    if (!scroll) {
        return;
    }
    setFrame({0, stripTop(*scroll), scroll->bounds().width(), kHeight});
}

void RefreshView::updateTexts()
{
    auto scroll = scrollView();
    const bool inView = scroll && frame().intersects(scroll->bounds());
    for (const auto& line : lines_) {
        line->setHidden(!inView);
    }
    if (status_) {
        status_->setText(titleForState(state_));
    }
    if (inView) {
        updateOtherTexts();
    }
}

} // namespace ui
