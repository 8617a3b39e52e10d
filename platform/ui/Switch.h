#pragma once

#include "platform/ui/Control.h"

namespace ui {

// An on/off switch; a tap flips it and sends value-changed.
class Switch : public Control {
public:
    Switch();
    [[nodiscard]] std::string className() const override { return "Switch"; }

    [[nodiscard]] bool isOn() const { return on_; }
    // From code: no event is sent.
    void setOn(bool on) { on_ = on; }
    bool handleTap(Point point) override;
    [[nodiscard]] std::string stateWords() const override;

private:
    bool on_ = false;
};

} // namespace ui
