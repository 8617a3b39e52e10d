#pragma once

#include "platform/core/Owner.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

// The date wheel of a form: a date picker under its toolbar ("请选择时间"
// and "完成"), both added to the screen's view and kept below its bottom
// edge until shown. The screen that makes it owns it; its callbacks run
// only while `owner` (the screen) lives.
class ZQDateWheel {
public:
    using Handler = std::function<void()>;

    static constexpr double kPickerHeight = 216;
    static constexpr double kSlideSeconds = 0.3;

    // `changed` runs on each turn of the wheel, `finished` on "完成".
    ZQDateWheel(ui::View& view, core::Owner owner, Handler changed, Handler finished);

    // Brings the bar and the wheel to the front and slides them up to the
    // bottom of the view.
    void show();
    // Slides them below the view's bottom edge.
    void hide();

    [[nodiscard]] ui::DatePicker* datePicker() const { return datePicker_.get(); }
    [[nodiscard]] ui::Toolbar* toolBar() const { return toolBar_.get(); }

private:
    // Moves the bar's top and the wheel's top to the heights, in 0.3 s.
    void slide(double toolbarY, double pickerY);

    ui::View* view_;
    core::Owner owner_;
    std::shared_ptr<ui::DatePicker> datePicker_;
    std::shared_ptr<ui::Toolbar> toolBar_;
};
