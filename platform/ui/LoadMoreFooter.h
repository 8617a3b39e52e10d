#pragma once

#include "platform/ui/RefreshView.h"

namespace ui {

// The pull-up footer of the paging list screens: it sits under the content
// (or under the visible area when the content is shorter) and shows its
// state ("上拉可以加载更多数据", "松开立即加载更多数据", "正在加载数据...") in
// bold 13 points, grey 150. With no more data it shows that and no longer
// starts until reset.
class LoadMoreFooter : public RefreshView {
public:
    LoadMoreFooter();
    [[nodiscard]] std::string className() const override { return "LoadMoreFooter"; }

    // Ends loading, if it runs, and stops loading for good.
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

protected:
    [[nodiscard]] double pulledDistance(const ScrollView& scrollView) const override;
    [[nodiscard]] double stripTop(const ScrollView& scrollView) const override;
    [[nodiscard]] EdgeInsets insetWhileRefreshing(EdgeInsets inset, double extra) const override;
};

} // namespace ui
