#pragma once

#include "platform/ui/Alert.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"

#include <deque>
#include <memory>
#include <vector>

namespace ui {

class ViewController;

// The app's window: the root of the view tree, with its root screen (and
// the screens presented over it as views on top), the first responder and
// keyboard, and the alerts shown over everything.
class Window : public View {
public:
    explicit Window(Rect frame);
    ~Window() override;
    [[nodiscard]] std::string className() const override { return "Window"; }
    [[nodiscard]] Window* window() const override { return const_cast<Window*>(this); }

    [[nodiscard]] ViewController* rootViewController() const { return root_.get(); }
    // Replaces the root screen: the old one's views leave the window; on a
    // visible window the old root disappears and the new one appears.
    void setRootViewController(std::shared_ptr<ViewController> root);
    void makeKeyAndVisible();
    [[nodiscard]] bool isKeyWindow() const;
    [[nodiscard]] bool isVisible() const { return visible_; }

    // The screen a person sees: the root, then down the presented chain and
    // into the visible child of navigation and tab bar controllers.
    [[nodiscard]] ViewController* topViewController() const;

    [[nodiscard]] View* firstResponder() const { return firstResponder_; }
    [[nodiscard]] const Keyboard& keyboard() const { return keyboard_; }

    // Alerts: the one showing and those waiting, in order.
    [[nodiscard]] Alert* currentAlert() const { return alerts_.empty() ? nullptr : alerts_.front().get(); }
    [[nodiscard]] const std::deque<AlertPtr>& alerts() const { return alerts_; }

    // A tap at a point of the window, as a finger: through hit testing to the
    // deepest view that takes touches, then up its superviews to the first
    // that handles taps. Null when nothing took it (an alert is open, a
    // transition runs, or no view handles taps there).
    // The hit view hears the touch begin and end around the tap.
    View* sendTap(Point point);
    // A finger put down at the first point of the path, moved through the
    // others and lifted at the last: the view hit at the first point hears
    // touchesBegan, touchesMoved at each later point and touchesEnded; no
    // tap comes of it. Null when nothing took it (as for sendTap).
    View* sendDrag(const std::vector<Point>& path);

private:
    friend class View;
    friend class Alert;
    bool makeFirstResponder(View* view);
    void clearFirstResponder();
    void enqueueAlert(AlertPtr alert);
    void removeAlert(const Alert* alert);
    // Whether touches reach the views now (no alert open, no transition running).
    [[nodiscard]] bool takesTouchesNow() const;

    std::shared_ptr<ViewController> root_;
    bool visible_ = false;
    View* firstResponder_ = nullptr;
    Keyboard keyboard_;
    std::deque<AlertPtr> alerts_;
};

} // namespace ui
