/*
 * Declares a spinner view whose style is fixed at construction and whose visibility follows
 * startAnimating(), stopAnimating() and hidesWhenStopped, which starts on.
 */
#pragma once

#include "platform/ui/View.h"

namespace ui {

// A spinner. While stopped it hides itself when hidesWhenStopped is on.
class ActivityIndicatorView : public View {
public:
    enum class Style { White, WhiteLarge, Gray };

    explicit ActivityIndicatorView(Style style = Style::Gray);
    [[nodiscard]] std::string className() const override { return "ActivityIndicatorView"; }

    [[nodiscard]] Style style() const { return style_; }
    void startAnimating();
    void stopAnimating();
    [[nodiscard]] bool isAnimating() const { return animating_; }
    [[nodiscard]] bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    // "spinning" while animating, empty words when stopped.
    [[nodiscard]] std::string stateWords() const override { return animating_ ? "spinning" : ""; }

private:
    Style style_;
    // Only the start and stop calls change it; hiding the view by hand does not.
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

} // namespace ui
