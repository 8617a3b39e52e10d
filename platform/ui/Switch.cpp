/*
 * A tap flips the switch, then sends ValueChanged; its state words put on or off before the
 * control's own words.
 */
#include "platform/ui/Switch.h"

namespace ui {

Switch::Switch() { setFrame({0, 0, 51, 31}); }

bool Switch::handleTap(Point)
{
    // An action target may drop the last owner of the switch while the event is sent.
    auto keepAlive = sharedSelf();
    on_ = !on_;
    sendActionsForControlEvents(ValueChanged);
    return true;
}

std::string Switch::stateWords() const
{
    const std::string base = Control::stateWords();
    return (on_ ? std::string("on") : std::string("off")) + (base.empty() ? "" : " " + base);
}

} // namespace ui
