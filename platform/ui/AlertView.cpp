/*
 * Builds a centred alert's buttons, cancel first, and passes taps to the delegate and then to the
 * owned click handler, and dismissals to the delegate alone.
 */
#include "platform/ui/AlertView.h"

namespace ui {

// Delegates that ignore dismissal need not override this.
void AlertViewDelegate::alertViewDidDismissWithButtonIndex(AlertView&, int) {}

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : Alert(std::move(title), std::move(message)), delegate_(std::move(delegate))
{
    if (cancelButtonTitle) {
        setCancelButtonIndex(addButtonWithTitle(*cancelButtonTitle));
    }
    for (auto& other : otherButtonTitles) {
        addButtonWithTitle(std::move(other));
    }
}

void AlertView::setClickHandler(core::Owner owner, ClickHandler handler)
{
    handlerOwner_ = std::move(owner);
    handler_ = std::move(handler);
}

void AlertView::notifyClicked(int index)
{
    if (auto delegate = delegate_.lock()) {
        delegate->alertViewClickedButtonAtIndex(*this, index);
    }
    if (handler_) {
        // Copies: the handler may replace itself.
        const auto owner = handlerOwner_;
        const auto handler = handler_;
        // Runs only while the owner lives; the delegate has already heard the tap.
        owner.run([&] { handler(*this, index); });
    }
}

void AlertView::notifyDismissed(int index)
{
    // Called after the alert has left its window, so isVisible() is false here.
    if (auto delegate = delegate_.lock()) {
        delegate->alertViewDidDismissWithButtonIndex(*this, index);
    }
}

} // namespace ui
