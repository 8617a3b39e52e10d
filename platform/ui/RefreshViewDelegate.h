#pragma once

namespace ui {

class RefreshView;

// Told when a pull-to-refresh header starts refreshing or a load-more
// footer starts loading, by the finger or from code. Refresh views hold
// their delegate weakly.
class RefreshViewDelegate {
public:
    virtual ~RefreshViewDelegate() = default;
    virtual void refreshViewBeginRefreshing(RefreshView& refreshView) = 0;
};

} // namespace ui
