/*
 * A pull-to-refresh bar for a list's header or footer, driven by three states. pull moves between
 * Normal and Pulling by distance, release turns Pulling into Refreshing and calls the begin
 * callback, and endRefreshing returns the bar to Normal. Header bars also store the time of the
 * last finished refresh in user defaults and show it under the status text.
 */
#include "shell/RefreshView.h"

#include "platform/core/DateFormat.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "shell/ZQUtils.h"

namespace shellkit {

namespace {

// One key for every header bar, so each shows the latest refresh of any of them.
constexpr const char* kLastRefreshKey = "ZQRefreshHeaderLastUpdate";

const char* textFor(RefreshView::Kind kind, RefreshView::State state)
{
    const bool header = kind == RefreshView::Kind::Header;
    switch (state) {
    case RefreshView::State::Pulling:
        return header ? "松开立即刷新" : "松开立即加载更多数据";
    case RefreshView::State::Refreshing:
        return header ? "正在刷新..." : "正在加载数据...";
    case RefreshView::State::Normal:
        break;
    }
    // Normal breaks out of the switch to reach the idle text.
    return header ? "上拉可以刷新" : "上拉可以加载更多数据";
}

double nowSeconds() { return core::RunLoop::main().clock().wallSeconds(); }

} // namespace

RefreshView::RefreshView(Kind kind)
    : ui::View(ui::Rect(0, 0, ZQUtils::GetScreeWidth(), kHeight)), kind_(kind),
      status_(std::make_shared<ui::Label>()), lastUpdate_(std::make_shared<ui::Label>())
{
    const double width = frame().width();
    const bool header = kind == Kind::Header;
    status_->setFont(ui::Font::boldSystem(13));
    status_->setTextColor(header ? ui::Color::rgb(153, 153, 153) : ui::Color::rgb(150, 150, 150));
    status_->setTextAlignment(ui::TextAlignment::Center);
    // The header's status sits higher to leave room for the last-update line, which footers hide.
    status_->setFrame({0, header ? 15.0 : 22.0, width, 20});
    addSubview(status_);
    lastUpdate_->setFont(ui::Font::boldSystem(12));
    lastUpdate_->setTextColor(ui::Color::rgb(153, 153, 153));
    lastUpdate_->setTextAlignment(ui::TextAlignment::Center);
    lastUpdate_->setFrame({0, 35, width, 20});
    lastUpdate_->setHidden(!header);
    addSubview(lastUpdate_);
    setState(State::Normal);
    showLastUpdate();
}

void RefreshView::pull(double distance)
{
    if (isRefreshing()) {
        return;
    }
    // Example: a pull past kHeight sets Pulling, and pulling back under it returns to Normal
    // before release.
    setState(distance > kHeight ? State::Pulling : State::Normal);
}

void RefreshView::release()
{
    if (state_ == State::Pulling) {
        beginRefreshing();
        return;
    }
    // Releasing from Normal leaves it Normal, and a running refresh is left alone.
    if (state_ != State::Refreshing) {
        setState(State::Normal);
    }
}

void RefreshView::beginRefreshing()
{
    if (isRefreshing()) {
        return;
    }
    // The state changes before the callback, so the callback sees a refreshing bar and a nested
    // beginRefreshing returns early.
    setState(State::Refreshing);
    if (begin_) {
        begin_(*this);
    }
}

void RefreshView::endRefreshing()
{
    if (!isRefreshing()) {
        return;
    }
    setState(State::Normal);
    if (kind_ != Kind::Header) {
        return;
    }
    // Only a header records the time, and only when a running refresh ends.
    core::UserDefaults::standard().setObject(core::Value(core::Date{nowSeconds()}), kLastRefreshKey);
    showLastUpdate();
}

std::optional<double> RefreshView::lastRefreshSeconds()
{
    const core::Value stored = core::UserDefaults::standard().objectForKey(kLastRefreshKey);
    // Nothing stored, or a stored value that is not a date, means no last-update text.
    if (!stored.isDate()) {
        return std::nullopt;
    }
    return stored.date().seconds;
}

std::string RefreshView::lastUpdateText(double refreshedSeconds, double now)
{
    const core::Date then{refreshedSeconds};
    const core::Date today{now};
    std::string when;
    // The same calendar day shows "今天 HH:mm", the same year "MM-dd HH:mm", and older refreshes the
    // full date and time.
    if (core::DateFormat("yyyy-MM-dd").format(then) == core::DateFormat("yyyy-MM-dd").format(today)) {
        when = "今天 " + core::DateFormat("HH:mm").format(then);
    } else if (core::DateFormat("yyyy").format(then) == core::DateFormat("yyyy").format(today)) {
        when = core::DateFormat("MM-dd HH:mm").format(then);
    } else {
        when = core::DateFormat("yyyy-MM-dd HH:mm").format(then);
    }
    return "最后更新：" + when;
}

std::string RefreshView::displayText() const
{
    const std::string& update = lastUpdate_->text();
    // The last-update text is joined to the status only when it is set and visible.
    return update.empty() || lastUpdate_->isHidden() ? status_->text() : status_->text() + " " + update;
}

void RefreshView::setState(State state)
{
    state_ = state;
    status_->setText(textFor(kind_, state));
}

void RefreshView::showLastUpdate()
{
    if (kind_ != Kind::Header) {
        return;
    }
    const auto refreshed = lastRefreshSeconds();
    lastUpdate_->setText(refreshed ? lastUpdateText(*refreshed, nowSeconds()) : std::string());
}

} // namespace shellkit
