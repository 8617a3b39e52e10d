/*
 * A progress bar view, 150 by 2 points by default, that holds a progress clamped to 0..1 and a
 * tint colour, and describes its state as a percentage.
 */
#pragma once

#include "platform/ui/View.h"

namespace ui {

// A bar showing progress from 0 to 1.
class ProgressView : public View {
public:
    ProgressView();
    [[nodiscard]] std::string className() const override { return "ProgressView"; }

    [[nodiscard]] double progress() const { return progress_; }
    // Clamped to 0..1.
    void setProgress(double progress);
    [[nodiscard]] Color progressTintColor() const { return tint_; }
    void setProgressTintColor(Color color) { tint_ = color; }
    [[nodiscard]] std::string stateWords() const override;

private:
    double progress_ = 0;
    Color tint_ = Color::rgb(0, 122, 255);
};

} // namespace ui
