#pragma once

#include <functional>
#include <memory>

namespace ui {

class GestureRecognizer;
class View;

// Asked before a recognizer acts; held weakly by the recognizer.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    [[nodiscard]] virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);
};

// A gesture attached to a view (the view owns it). The recognizer acts
// when enabled and its delegate, if any is still alive, lets it begin.
class GestureRecognizer {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer() = default;

    [[nodiscard]] virtual const char* kind() const { return "gesture"; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
    [[nodiscard]] std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setAction(Action action) { action_ = std::move(action); }
    [[nodiscard]] View* view() const { return view_; }

    // Whether the gesture may begin now (enabled, and the delegate agrees).
    [[nodiscard]] bool shouldBegin();
    // Runs the action if the gesture may begin; true when it ran.
    bool recognize();

private:
    friend class View;
    Action action_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    View* view_ = nullptr;
    bool enabled_ = true;
};

// A single tap (the only touch gesture the screens attach).
class TapGestureRecognizer final : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    [[nodiscard]] const char* kind() const override { return "tap"; }
};

} // namespace ui
