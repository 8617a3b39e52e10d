#pragma once

#include "platform/ui/RefreshView.h"

namespace ui {

// The pull-down header of the list screens: it sits above the content and
// shows its state ("上拉可以刷新", "松开立即刷新", "正在刷新...") in bold 13
// points, grey 153, and under it the time the last refresh of any header
// ended (RefreshLastUpdated), in bold 12 points. Ending a refresh records
// that time.
class RefreshHeader : public RefreshView {
public:
    RefreshHeader();
    [[nodiscard]] std::string className() const override { return "RefreshHeader"; }
    [[nodiscard]] const Label& lastUpdatedLabel() const { return *lastUpdated_; }

protected:
    [[nodiscard]] double pulledDistance(const ScrollView& scrollView) const override;
    [[nodiscard]] double stripTop(const ScrollView& scrollView) const override;
    [[nodiscard]] EdgeInsets insetWhileRefreshing(EdgeInsets inset, double extra) const override;
    void reveal(ScrollView& scrollView) override;
    void didEndRefreshing() override;
    void updateOtherTexts() override;

private:
    Label* lastUpdated_;
};

} // namespace ui
