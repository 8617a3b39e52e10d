/*
 * Fills in the RefreshView hooks for a strip above the content. The pulled distance is how far the
 * offset goes above the top inset, the strip sits at -kHeight, and refreshing grows the top inset.
 * The first text line added becomes the status line and the second the last-updated line. Ending a
 * refresh records the wall time.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/RefreshLastUpdated.h"

namespace ui {

namespace {

core::Date wallNow() { return core::Date{core::RunLoop::main().clock().wallSeconds()}; }

} // namespace

RefreshHeader::RefreshHeader()
{
    const Color grey = Color::rgb(153, 153, 153);
    (void)addTextLine(12, 20, Font::boldSystem(13), grey);
    lastUpdated_ = &addTextLine(34, 20, Font::boldSystem(12), grey);
    setTitle("上拉可以刷新", State::Idle);
    setTitle("松开立即刷新", State::Pulling);
    setTitle("正在刷新...", State::Refreshing);
}

double RefreshHeader::pulledDistance(const ScrollView& scrollView) const
{
    // For example, with a top inset of 64 and an offset of -150, the strip is pulled 86 points,
    // which is past kHeight (65), so the strip becomes Pulling.
    return -(scrollView.contentOffset().y + scrollView.contentInset().top);
}

double RefreshHeader::stripTop(const ScrollView&) const { return -kHeight; }

EdgeInsets RefreshHeader::insetWhileRefreshing(EdgeInsets inset, double extra) const
{
    inset.top += extra;
    return inset;
}

void RefreshHeader::reveal(ScrollView& scrollView)
{
    scrollView.setContentOffset({scrollView.contentOffset().x, -scrollView.contentInset().top});
}

void RefreshHeader::didEndRefreshing() { RefreshLastUpdated::record(wallNow()); }

void RefreshHeader::updateOtherTexts()
{
    lastUpdated_->setText(RefreshLastUpdated::text(wallNow()));
    lastUpdated_->setHidden(lastUpdated_->text().empty());
}

} // namespace ui
