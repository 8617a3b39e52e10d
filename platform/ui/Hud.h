#pragma once

#include "platform/core/Timer.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// Clock time of an overlay's animated showing and hiding.
inline constexpr core::Millis kOverlayAnimationMs = 300;

// A progress or toast overlay over a view: a box in the middle of the view
// (moved by the offsets) with a spinner and a label, or the label alone.
// It covers its view and takes its touches while it shows. Hiding,
// animated, takes kOverlayAnimationMs, after which the overlay leaves its
// view. Several overlays may show over one view at once.
class Hud : public View {
public:
    enum class Mode { Indeterminate, Text };

    // Prefer showOn(); the overlay takes the view's bounds.
    explicit Hud(Rect frame);
    ~Hud() override;
    [[nodiscard]] std::string className() const override { return "Hud"; }

    // Makes an overlay over the view, adds it and shows it.
    static std::shared_ptr<Hud> showOn(View& view, bool animated);
    // The overlays over the view that have not finished hiding, back to front.
    [[nodiscard]] static std::vector<Hud*> overlaysOf(const View& view);
    // Hides every overlay of the view; returns how many.
    static int hideAllOf(const View& view, bool animated);
    // Whether an overlay anywhere under the view is still fading out (it
    // takes touches until it has left).
    [[nodiscard]] static bool isAnyHidingWithin(const View& view);

    [[nodiscard]] Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    [[nodiscard]] const std::string& labelText() const { return label_; }
    void setLabelText(std::string text) { label_ = std::move(text); }
    [[nodiscard]] const std::string& detailsLabelText() const { return details_; }
    void setDetailsLabelText(std::string text) { details_ = std::move(text); }
    [[nodiscard]] double margin() const { return margin_; }
    void setMargin(double margin) { margin_ = margin; }
    [[nodiscard]] double xOffset() const { return xOffset_; }
    void setXOffset(double offset) { xOffset_ = offset; }
    [[nodiscard]] double yOffset() const { return yOffset_; }
    void setYOffset(double offset) { yOffset_ = offset; }

    void show(bool animated);
    void hide(bool animated);
    // Hides after the delay, by a timer on the main run loop.
    void hideAfterDelay(bool animated, double seconds);
    [[nodiscard]] bool isShowing() const { return showing_; }
    [[nodiscard]] bool isHiding() const { return hiding_; }
    // The box's centre in the overlay's coordinates.
    [[nodiscard]] Point boxCenter() const;

    [[nodiscard]] std::string displayText() const override { return label_; }
    [[nodiscard]] std::string stateWords() const override;

private:
    void finishHiding();

    Mode mode_ = Mode::Indeterminate;
    std::string label_;
    std::string details_;
    double margin_ = 20;
    double xOffset_ = 0;
    double yOffset_ = 0;
    bool showing_ = false;
    bool hiding_ = false;
    std::shared_ptr<core::Timer> hideTimer_;
    core::RunLoop::TaskId hideTask_ = 0;
};

} // namespace ui
