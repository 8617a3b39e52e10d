#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Control.h"

#include <optional>

namespace ui {

// A wheel of dates, times or both. The date always lies within the minimum
// and maximum dates when they are set. Turning the wheels (the driver and
// the terminal) sends ValueChanged; setting the date from code does not.
class DatePicker : public Control {
public:
    enum class Mode { Time, Date, DateAndTime, CountDownTimer };

    DatePicker();
    explicit DatePicker(Rect frame);
    [[nodiscard]] std::string className() const override { return "DatePicker"; }

    [[nodiscard]] Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    [[nodiscard]] core::Date date() const { return date_; }
    void setDate(core::Date date, bool animated = false);
    [[nodiscard]] std::optional<core::Date> minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<core::Date> date);
    [[nodiscard]] std::optional<core::Date> maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<core::Date> date);

    // The user turns the wheels to the date (kept within the limits).
    void turnWheelsToDate(core::Date date);

    // The date as the wheels show it for the mode ("2026-01-01", "08:00").
    [[nodiscard]] std::string displayText() const override;

    // The date that the text names as the wheels show it in the mode
    // ("2026-03-15", "2026-03-15 08:30", "08:30" on the day they show), or
    // nothing when it is no date of the mode.
    [[nodiscard]] std::optional<core::Date> dateShownAs(const std::string& shown) const;
    // Whether the wheels, turned to that date, would show it: false when the
    // limits keep them from it.
    [[nodiscard]] bool reaches(core::Date date) const;

private:
    [[nodiscard]] std::string textOf(core::Date date) const;
    [[nodiscard]] core::Date limited(core::Date date) const;

    Mode mode_ = Mode::DateAndTime;
    core::Date date_;
    std::optional<core::Date> minimum_;
    std::optional<core::Date> maximum_;
};

} // namespace ui
