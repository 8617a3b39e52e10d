#pragma once

#include "platform/core/Owner.h"
#include "platform/ui/Alert.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class ActionSheet;
class View;

// Hears the taps on an action sheet's buttons; held weakly.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) = 0;
};

// A list of choices from the bottom of the screen: the destructive button
// (when given) is index 0, the other buttons follow, the cancel button
// (when given) comes last.
class ActionSheet final : public Alert {
public:
    using ClickHandler = std::function<void(ActionSheet& sheet, int index)>;

    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles = {});
    [[nodiscard]] std::string className() const override { return "ActionSheet"; }

    [[nodiscard]] int destructiveButtonIndex() const { return destructiveIndex_; }
    // A callback heard after the delegate; it does nothing once `owner` is gone.
    void setClickHandler(core::Owner owner, ClickHandler handler);
    // Shows on the window of the view (the key window when it has none).
    void showInView(View* view);

protected:
    void notifyClicked(int index) override;

private:
    std::weak_ptr<ActionSheetDelegate> delegate_;
    core::Owner handlerOwner_ = core::Owner::none();
    ClickHandler handler_;
    int destructiveIndex_ = -1;
};

} // namespace ui
