/*
 * Holds a picker date that is clamped to optional limits, formats it for display per mode, and
 * parses shown text back into a date. Setters called from code clamp silently. turnWheelsToDate
 * clamps and sends ValueChanged only when the date actually moved. The registration at static
 * initialisation lets layouts create the class by name.
 */
#include "platform/ui/DatePicker.h"

#include "platform/core/DateFormat.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Layout.h"

#include <algorithm>

namespace ui {

namespace {

// Layouts may name the class.
[[maybe_unused]] const bool datePickerInLayouts =
    (ui::Layout::registerClass("DatePicker", [] { return std::make_shared<DatePicker>(); }), true);

} // namespace

DatePicker::DatePicker() : DatePicker(Rect{0, 0, 320, 216}) {}

// Starts at the wall time of the main run loop's clock.
DatePicker::DatePicker(Rect frame) : Control(frame), date_{core::RunLoop::main().clock().wallSeconds()} {}

// The animated flag is ignored, and no ValueChanged is sent.
void DatePicker::setDate(core::Date date, bool) { date_ = limited(date); }

void DatePicker::setMinimumDate(std::optional<core::Date> date)
{
    minimum_ = date;
    // Clamps the existing date again so that it stays within the new limit.
    date_ = limited(date_);
}

void DatePicker::setMaximumDate(std::optional<core::Date> date)
{
    maximum_ = date;
    date_ = limited(date_);
}

void DatePicker::turnWheelsToDate(core::Date date)
{
    const auto before = date_;
    date_ = limited(date);
    // Turning to the date already shown, or to one that clamps back to the current value, sends
    // nothing.
    if (date_ != before) {
        sendActionsForControlEvents(ValueChanged);
    }
}

std::string DatePicker::displayText() const { return textOf(date_); }

std::string DatePicker::textOf(core::Date date) const
{
    switch (mode_) {
    case Mode::Time: return core::DateFormat("HH:mm").format(date);
    case Mode::Date: return core::DateFormat("yyyy-MM-dd").format(date);
    case Mode::DateAndTime: return core::DateFormat("yyyy-MM-dd HH:mm").format(date);
    case Mode::CountDownTimer: break;
    }
    // Count-down mode formats hours and minutes in UTC, so the text does not shift with the local
    // zone.
    return core::DateFormat("HH:mm", "UTC").format(date);
}

std::optional<core::Date> DatePicker::dateShownAs(const std::string& shown) const
{
    switch (mode_) {
    case Mode::Date: return core::DateFormat("yyyy-MM-dd").parse(shown);
    case Mode::DateAndTime: return core::DateFormat("yyyy-MM-dd HH:mm").parse(shown);
    case Mode::Time:
        // The time on the day the wheels show.
        return core::DateFormat("yyyy-MM-dd HH:mm").parse(core::DateFormat("yyyy-MM-dd").format(date_) + " " + shown);
    case Mode::CountDownTimer: break;
    }
    // Count-down text is never read back as a date.
    return std::nullopt;
}

// Compares shown texts rather than seconds. In Date mode, 08:00 with a minimum of 12:00 the same
// day still counts as reached, because both show the same day.
bool DatePicker::reaches(core::Date date) const { return textOf(limited(date)) == textOf(date); }

core::Date DatePicker::limited(core::Date date) const
{
    // The comparisons are strict, so a date equal to a limit is kept as it is.
    if (minimum_ && date.seconds < minimum_->seconds) {
        return *minimum_;
    }
    if (maximum_ && date.seconds > maximum_->seconds) {
        return *maximum_;
    }
    return date;
}

} // namespace ui
