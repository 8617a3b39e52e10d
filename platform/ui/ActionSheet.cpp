/*
 * Builds an action sheet's buttons in their fixed order and tells the delegate, then the owned
 * click handler, which button was tapped; showing goes through the view's window or, failing that,
 * the key window.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/View.h"

namespace ui {

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : Alert(std::move(title), {}), delegate_(std::move(delegate))
{
    // For example destructive "Delete", others "A" and "B" and cancel "Cancel" give indices 0 to
    // 3, with cancel at 3; without a destructive button its index stays -1.
    if (destructiveButtonTitle) {
        destructiveIndex_ = addButtonWithTitle(*destructiveButtonTitle);
    }
    for (auto& other : otherButtonTitles) {
        addButtonWithTitle(std::move(other));
    }
    if (cancelButtonTitle) {
        setCancelButtonIndex(addButtonWithTitle(*cancelButtonTitle));
    }
}

void ActionSheet::showInView(View* view)
{
    // A null view counts as one without a window.
    Window* window = view ? view->window() : nullptr;
    if (!window) {
        show();
        return;
    }
    showOn(window);
}

void ActionSheet::setClickHandler(core::Owner owner, ClickHandler handler)
{
    handlerOwner_ = std::move(owner);
    handler_ = std::move(handler);
}

void ActionSheet::notifyClicked(int index)
{
    if (auto delegate = delegate_.lock()) {
        delegate->actionSheetClickedButtonAtIndex(*this, index);
    }
    if (handler_) {
        // Copies: the handler may replace itself.
        const auto owner = handlerOwner_;
        const auto handler = handler_;
        owner.run([&] { handler(*this, index); });
    }
}

} // namespace ui
