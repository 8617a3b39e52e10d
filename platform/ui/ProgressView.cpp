/*
 * Clamps progress into 0..1 and reports it as a rounded percentage.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

namespace ui {

ProgressView::ProgressView() { setFrame({0, 0, 150, 2}); }

void ProgressView::setProgress(double progress) { progress_ = std::clamp(progress, 0.0, 1.0); }

std::string ProgressView::stateWords() const
{
    // For example, 0.456 rounds to "46%".
    return std::to_string(static_cast<int>(std::lround(progress_ * 100))) + "%";
}

} // namespace ui
