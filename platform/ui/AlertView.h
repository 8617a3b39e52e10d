#pragma once

#include "platform/core/Owner.h"
#include "platform/ui/Alert.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class AlertView;

// Hears the taps on an alert's buttons; held weakly.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& alert, int index) = 0;
    virtual void alertViewDidDismissWithButtonIndex(AlertView& alert, int index);
};

// An alert in the middle of the screen: the cancel button (when given) is
// index 0, the other buttons follow in order.
class AlertView final : public Alert {
public:
    using ClickHandler = std::function<void(AlertView& alert, int index)>;

    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles = {});
    [[nodiscard]] std::string className() const override { return "AlertView"; }

    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // A callback heard after the delegate, for screens that take no delegate
    // role; it does nothing once `owner` is gone.
    void setClickHandler(core::Owner owner, ClickHandler handler);

protected:
    void notifyClicked(int index) override;
    void notifyDismissed(int index) override;

private:
    std::weak_ptr<AlertViewDelegate> delegate_;
    core::Owner handlerOwner_ = core::Owner::none();
    ClickHandler handler_;
};

} // namespace ui
