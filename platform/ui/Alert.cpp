/*
 * Keeps an alert's buttons by index and its place on a window: the window's current alert is the
 * visible one, and a tap notifies the subclass, then dismisses, which leaves the window and
 * notifies dismissal.
 */
#include "platform/ui/Alert.h"

#include "platform/core/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace ui {

int Alert::addButtonWithTitle(std::string title)
{
    buttons_.push_back(std::move(title));
    return static_cast<int>(buttons_.size()) - 1;
}

std::string Alert::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons()) {
        return {};
    }
    return buttons_[static_cast<std::size_t>(index)];
}

int Alert::indexOfButton(const std::string& title) const
{
    for (int i = 0; i < numberOfButtons(); ++i) {
        // Titles may repeat; the first match wins.
        if (buttons_[static_cast<std::size_t>(i)] == title) {
            return i;
        }
    }
    return -1;
}

void Alert::show() { showOn(Application::shared().keyWindow()); }

void Alert::showOn(Window* window)
{
    if (!window) {
        core::Log::line("An alert \"" + title_ + "\" was shown without a key window");
        return;
    }
    // Remembered while still queued, which is why isVisible() also asks the window whether this is
    // its current alert.
    window_ = window;
    window->enqueueAlert(shared_from_this());
}

bool Alert::isVisible() const { return window_ && window_->currentAlert() == this; }

bool Alert::tapButton(int index)
{
    if (!isVisible() || index < 0 || index >= numberOfButtons()) {
        return false;
    }
    // Holds the alert alive through the notifications and the removal, so a delegate or handler
    // that lets go of it cannot destroy it midway.
    auto self = shared_from_this();
    notifyClicked(index);
    dismissWithClickedButtonIndex(index, true);
    return true;
}

void Alert::dismissWithClickedButtonIndex(int index, bool)
{
    if (!window_) {
        return;
    }
    auto self = shared_from_this();
    Window* window = window_;
    // Cleared before removal, so a second dismissal returns at once.
    window_ = nullptr;
    window->removeAlert(this);
    notifyDismissed(index);
}

std::string Alert::description() const
{
    std::string text = className() + " \"" + title_ + "\"";
    if (!message_.empty()) {
        text += " \"" + message_ + "\"";
    }
    for (const auto& button : buttons_) {
        text += " [" + button + "]";
    }
    return text;
}

} // namespace ui
