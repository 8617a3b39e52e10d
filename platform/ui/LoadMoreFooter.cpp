/*
 * Sets the footer's single text line and a title for each state, and gives the refresh base class
 * the footer's geometry: where its strip starts, how far the list is pulled past it, and the
 * larger bottom inset while loading.
 */
#include "platform/ui/LoadMoreFooter.h"

#include <algorithm>

namespace ui {

LoadMoreFooter::LoadMoreFooter()
{
    (void)addTextLine(0, kHeight, Font::boldSystem(13), Color::rgb(150, 150, 150));
    setTitle("上拉可以加载更多数据", State::Idle);
    setTitle("松开立即加载更多数据", State::Pulling);
    setTitle("正在加载数据...", State::Refreshing);
    setTitle("没有更多数据了", State::NoMoreData);
}

void LoadMoreFooter::endRefreshingWithNoMoreData()
{
    endRefreshing();
    setState(State::NoMoreData);
}

void LoadMoreFooter::resetNoMoreData()
{
    // Only NoMoreData goes back to Idle, so a reset during loading leaves Refreshing alone.
    if (state() == State::NoMoreData) {
        setState(State::Idle);
    }
}

double LoadMoreFooter::pulledDistance(const ScrollView& scrollView) const
{
    const double visibleBottom = scrollView.contentOffset().y + scrollView.bounds().height();
    // Example: offset 500 plus height 600 gives 1100; with the strip at 1000 and a bottom inset of
    // 50, the pull is 50.
    return visibleBottom - stripTop(scrollView) - scrollView.contentInset().bottom;
}

double LoadMoreFooter::stripTop(const ScrollView& scrollView) const
{
    const double visible = scrollView.bounds().height() - scrollView.contentInset().top;
    // Content 300 high, bounds 600 and top inset 64 give 536, so the strip sits under the visible
    // area rather than inside it.
    return std::max(scrollView.contentSize().height, visible);
}

EdgeInsets LoadMoreFooter::insetWhileRefreshing(EdgeInsets inset, double extra) const
{
    inset.bottom += extra;
    return inset;
}

} // namespace ui
