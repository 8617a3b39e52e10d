#pragma once

#include "platform/core/Owner.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

// Events a control sends (combine with |).
enum ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchUpInside = 1u << 6,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
};

// The states a control's looks are chosen by.
enum class ControlState { Normal, Highlighted, Disabled, Selected };

// A view that sends actions to targets on events. An action is a function
// with the owner it belongs to (core::Owner): once the owner is gone the
// action is skipped. Actions run on the main run loop's thread, at once,
// in the order they were added.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    using View::View;
    [[nodiscard]] std::string className() const override { return "Control"; }

    void addTarget(core::Owner owner, Action action, unsigned events);
    void removeAllTargets(unsigned events);
    // Moves the actions that answer `from` to answer `to` instead.
    void retargetActions(unsigned from, unsigned to);
    // How many live actions answer the event.
    [[nodiscard]] std::size_t actionCount(ControlEvent event) const;
    void sendActionsForControlEvents(unsigned events);

    [[nodiscard]] bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // The state whose looks show: disabled, else highlighted, else selected.
    [[nodiscard]] ControlState state() const;

    // A disabled control takes no touches.
    [[nodiscard]] bool takesTouches() const override;
    // A tap: touch down, then touch up inside.
    bool handleTap(Point point) override;
    [[nodiscard]] bool handlesTaps() const override { return true; }
    [[nodiscard]] std::string stateWords() const override;

private:
    struct Target {
        core::Owner owner;
        Action action;
        unsigned events;
    };
    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace ui
