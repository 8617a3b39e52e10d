/*
 * Keeps a control's targets, each an owner, an action and a mask of events, and fires the ones
 * whose mask matches. It also derives the state that picks the control's looks. A tap becomes
 * TouchDown then TouchUpInside, with the control highlighted only for the first of the two.
 */
#include "platform/ui/Control.h"

namespace ui {

void Control::addTarget(core::Owner owner, Action action, unsigned events)
{
    if (!action) {
        return;
    }
    targets_.push_back({std::move(owner), std::move(action), events});
}

void Control::removeAllTargets(unsigned events)
{
    std::erase_if(targets_, [events](Target& target) {
        // A target answering several events loses only the removed bits, and is dropped once none
        // remain. For example, TouchDown|ValueChanged minus ValueChanged keeps the target for
        // TouchDown.
        target.events &= ~events;
        return target.events == 0;
    });
}

void Control::retargetActions(unsigned from, unsigned to)
{
    for (auto& target : targets_) {
        if (target.events & from) {
            // Moving TouchUpInside to TouchDown turns a mask of TouchUpInside|ValueChanged into
            // TouchDown|ValueChanged.
            target.events = (target.events & ~from) | to;
        }
    }
}

std::size_t Control::actionCount(ControlEvent event) const
{
    std::size_t count = 0;
    for (const auto& target : targets_) {
        // Targets whose owner is gone stay in the list but are not counted.
        if ((target.events & event) && target.owner.alive()) {
            ++count;
        }
    }
    return count;
}

void Control::sendActionsForControlEvents(unsigned events)
{
    // A copy: an action may add or remove targets, or release this control's owner.
    const auto targets = targets_;
    // Holds this control so that it outlives any action that drops its last other owner.
    auto keepAlive = sharedSelf();
    for (const auto& target : targets) {
        if (!(target.events & events)) {
            continue;
        }
        target.owner.run([&] { target.action(*this); });
    }
}

ControlState Control::state() const
{
    // Disabled wins over highlighted, which wins over selected.
    if (!enabled_) {
        return ControlState::Disabled;
    }
    if (highlighted_) {
        return ControlState::Highlighted;
    }
    return selected_ ? ControlState::Selected : ControlState::Normal;
}

bool Control::takesTouches() const { return enabled_ && View::takesTouches(); }

bool Control::handleTap(Point point)
{
    // A tap recognizer on the control itself takes precedence.
    if (recognizeTap()) {
        return true;
    }
    (void)point;
    // Same reason as in sendActionsForControlEvents: an action may release the control.
    auto keepAlive = sharedSelf();
    setHighlighted(true);
    sendActionsForControlEvents(TouchDown);
    setHighlighted(false);
    sendActionsForControlEvents(TouchUpInside);
    return true;
}

std::string Control::stateWords() const
{
    std::string words;
    if (!enabled_) {
        words += "disabled";
    }
    if (selected_) {
        // A disabled, selected control gives "disabled selected"; an enabled, unselected one gives
        // an empty string.
        words += words.empty() ? "selected" : " selected";
    }
    return words;
}

} // namespace ui
