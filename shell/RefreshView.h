#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>

// The pull-down refresh header and the pull-up load-more footer of the list
// screens, until the UI kit has its own: as wide as the screen, 65 points
// high, showing the state's text and (the header) the last refresh time.
namespace shellkit {

class RefreshView : public ui::View {
public:
    enum class Kind { Header, Footer };
    enum class State { Normal, Pulling, Refreshing };
    using BeginRefreshing = std::function<void(RefreshView&)>;

    static constexpr double kHeight = 65;

    explicit RefreshView(Kind kind);
    [[nodiscard]] std::string className() const override { return "RefreshView"; }

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] State state() const { return state_; }
    // Runs when the view starts refreshing (loading, for the footer).
    void setBeginRefreshing(BeginRefreshing callback) { begin_ = std::move(callback); }

    // A finger pulls the list by the distance; letting go past the
    // threshold starts the refresh.
    void pull(double distance);
    void release();
    void beginRefreshing();
    void endRefreshing();
    [[nodiscard]] bool isRefreshing() const { return state_ == State::Refreshing; }

    [[nodiscard]] const ui::Label& statusLabel() const { return *status_; }
    [[nodiscard]] const ui::Label& lastUpdateLabel() const { return *lastUpdate_; }

    // The last refresh time shown under a header's status.
    [[nodiscard]] static std::optional<double> lastRefreshSeconds();
    [[nodiscard]] static std::string lastUpdateText(double refreshedSeconds, double nowSeconds);

    [[nodiscard]] std::string displayText() const override;

private:
    void setState(State state);
    void showLastUpdate();

    Kind kind_;
    State state_ = State::Normal;
    BeginRefreshing begin_;
    std::shared_ptr<ui::Label> status_;
    std::shared_ptr<ui::Label> lastUpdate_;
};

} // namespace shellkit
