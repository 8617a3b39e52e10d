#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextEditing.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class GestureRecognizer;
class Touch;
class View;
class ViewController;
class Window;

using ViewPtr = std::shared_ptr<View>;

// How a subview follows its superview's size (combine with |).
enum Autoresizing : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1u << 0,
    FlexibleWidth = 1u << 1,
    FlexibleRightMargin = 1u << 2,
    FlexibleTopMargin = 1u << 3,
    FlexibleHeight = 1u << 4,
    FlexibleBottomMargin = 1u << 5,
    FlexibleAll = 63u,
};

// A rectangle of the screen and the node of the view tree. A view owns its
// subviews (shared, so that screens and timers can hold weak references to
// the views they made) and knows its superview by a plain back-pointer.
// Views are always made with std::make_shared.
class View : public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The platform class name ("View", "Button"), for descriptions and finding.
    [[nodiscard]] virtual std::string className() const { return "View"; }

    // Geometry (see Layer for the semantics).
    [[nodiscard]] Rect frame() const { return layer_.frame(); }
    void setFrame(Rect frame) { layer_.setFrame(frame); }
    [[nodiscard]] Rect bounds() const { return layer_.bounds(); }
    void setBounds(Rect bounds) { layer_.setBounds(bounds); }
    [[nodiscard]] Point center() const { return layer_.position(); }
    void setCenter(Point center) { layer_.setPosition(center); }
    [[nodiscard]] Transform transform() const { return layer_.transform(); }
    void setTransform(Transform transform) { layer_.setTransform(transform); }
    [[nodiscard]] Layer& layer() { return layer_; }
    [[nodiscard]] const Layer& layer() const { return layer_; }

    // Look.
    [[nodiscard]] double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    [[nodiscard]] bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    [[nodiscard]] Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }
    [[nodiscard]] bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    [[nodiscard]] bool isUserInteractionEnabled() const { return interaction_; }
    void setUserInteractionEnabled(bool enabled) { interaction_ = enabled; }
    [[nodiscard]] int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] const std::string& accessibilityIdentifier() const { return accessibilityId_; }
    void setAccessibilityIdentifier(std::string id) { accessibilityId_ = std::move(id); }
    [[nodiscard]] const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    [[nodiscard]] std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color) { tint_ = color; }

    // The tree.
    [[nodiscard]] View* superview() const { return superview_; }
    [[nodiscard]] const std::vector<ViewPtr>& subviews() const { return subviews_; }
    void addSubview(ViewPtr view);
    void insertSubview(ViewPtr view, std::size_t index);
    void insertSubviewBelow(ViewPtr view, const View* sibling);
    void insertSubviewAbove(ViewPtr view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    void removeAllSubviews();
    // This view or the first descendant (depth first) with the tag.
    [[nodiscard]] View* viewWithTag(int tag);
    [[nodiscard]] bool isDescendantOf(const View* ancestor) const;
    // The window the view is in, or null.
    [[nodiscard]] virtual Window* window() const;
    // The shared owner of this view (null for a view not made shared).
    [[nodiscard]] ViewPtr sharedSelf() { return weak_from_this().lock(); }

    // Autoresizing: how this view follows its superview's size, and whether
    // this view resizes its own subviews when its size changes.
    [[nodiscard]] unsigned autoresizingMask() const { return autoresizing_; }
    void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }
    [[nodiscard]] bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }

    // Layout: a size change marks the view; the pass runs on the next turn
    // of the main run loop (or at once with layoutIfNeeded) and calls
    // viewWillLayoutSubviews of the screen whose view this is, then
    // layoutSubviews, then the screen's viewDidLayoutSubviews.
    void setNeedsLayout();
    [[nodiscard]] bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    [[nodiscard]] virtual Size sizeThatFits(Size limit) const;
    void sizeToFit();

    // Drawing: drawRect records into the context; drawing() runs it.
    virtual void drawRect(DrawContext& context, Rect rect);
    [[nodiscard]] DrawContext drawing();
    void setNeedsDisplay() { ++displayRequests_; }
    [[nodiscard]] int displayRequests() const { return displayRequests_; }

    // Coordinates between views of one tree (null: the root's coordinates).
    [[nodiscard]] Point convertPointTo(Point point, const View* target) const;
    [[nodiscard]] Point convertPointFrom(Point point, const View* source) const;
    [[nodiscard]] Rect convertRectTo(Rect rect, const View* target) const;

    // Touches: the deepest visible view at the point (in this view's
    // coordinates) that takes touches, front to back; null when none.
    [[nodiscard]] virtual View* hitTest(Point point);
    [[nodiscard]] virtual bool pointInside(Point point) const;
    // Whether the view itself may be the target of a touch.
    [[nodiscard]] virtual bool takesTouches() const;
    // A completed tap on this view (point in its own coordinates); true when
    // the view handled it. Views without handling pass it on to the
    // superview (see Window::sendTap).
    virtual bool handleTap(Point point);
    // Whether a tap on the view itself does something: true for views with
    // a tap recognizer; controls, text views and cells say so themselves.
    [[nodiscard]] virtual bool handlesTaps() const;
    // The finger itself: the view hit where a touch starts hears of its
    // start, of each move and of its end (a tap is a touch that does not
    // move; see Window::sendTap and Window::sendDrag). Nothing by default,
    // and a touch a view does not handle goes nowhere else.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    [[nodiscard]] const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const
    {
        return recognizers_;
    }

    // Whether the view and all its ancestors are shown (not hidden, alpha
    // above 0.01).
    [[nodiscard]] bool isVisibleInTree() const;

    // Editing: the first responder is kept by the window.
    [[nodiscard]] virtual bool canBecomeFirstResponder() const { return false; }
    // The keyboard a text input asks for; null for views that take no text.
    [[nodiscard]] virtual const TextInputTraits* inputTraits() const { return nullptr; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    [[nodiscard]] bool isFirstResponder() const;
    // Resigns the first responder when it is this view or inside it. The
    // phone's force flag is accepted; no field refuses here.
    bool endEditing(bool force);

    // The text a person reads on the view ("" for plain views), and the
    // words for its state ("disabled", "selected") in text renderings.
    [[nodiscard]] virtual std::string displayText() const { return {}; }
    [[nodiscard]] virtual std::string stateWords() const { return {}; }

    // The screen whose root view this is (null for other views).
    [[nodiscard]] ViewController* viewController() const { return viewController_; }

protected:
    // Runs the first tap recognizer of this view that may begin.
    bool recognizeTap();
    // Called by the first-responder machinery.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}

private:
    friend class Layer;
    friend class Window;
    friend class ViewController;
    void boundsSizeChanged(Size oldSize);
    void resizeSubview(View& subview, Size oldSize, Size newSize);
    void willLeaveTree();
    ViewPtr detach(const View* child);

    Layer layer_;
    double alpha_ = 1;
    bool hidden_ = false;
    Color background_ = Color::clear();
    bool interaction_ = true;
    int tag_ = 0;
    std::string accessibilityId_;
    std::string accessibilityLabel_;
    std::optional<Color> tint_;
    View* superview_ = nullptr;
    std::vector<ViewPtr> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    unsigned autoresizing_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = false;
    bool layoutPosted_ = false;
    int displayRequests_ = 0;
    ViewController* viewController_ = nullptr;
};

} // namespace ui
