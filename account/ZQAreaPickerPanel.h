#pragma once

#include "account/HZAreaPickerView.h"
#include "platform/core/Owner.h"
#include "platform/ui/Control.h"
#include "platform/ui/Toolbar.h"

#include <functional>
#include <memory>

// The area picker as a screen shows it: a toolbar with Done that lies
// below the screen's view until the picker opens, the screen's
// tap-to-dismiss control dimming the fields meanwhile, and the picker
// itself, made anew at each opening and dropped at each closing. The
// screen owns the panel; the panel's views belong to the screen's view.
class ZQAreaPickerPanel {
public:
    // How far above the view's bottom the toolbar rests while the picker shows.
    static constexpr double kPickerHeight = 216;
    static constexpr double kSlideSeconds = 0.3;

    // Puts the toolbar into the view, out of sight; its Done item runs
    // `done` while `owner` lives. The item reads `doneTitle` when given,
    // else the platform's own "完成".
    void install(ui::View& view, core::Owner owner, std::function<void()> done, std::string doneTitle = {});
    // Closes an open picker, dims the view behind the toolbar and slides a
    // new picker up, `width` wide, telling `delegate` of its wheels.
    void open(ui::View& view, ui::Control& dimming, double width, std::weak_ptr<HZAreaPickerDelegate> delegate);
    // Slides the toolbar and the picker out and lifts the dimming.
    void close(ui::View& view, ui::Control& dimming);

    // The open picker, or null.
    [[nodiscard]] HZAreaPickerView* locatePicker() const { return locatePicker_.get(); }
    [[nodiscard]] ui::Toolbar* toolBar() const { return toolBar_.lock().get(); }

private:
    void dropPicker();

    core::Owner owner_ = core::Owner::none();
    std::weak_ptr<ui::Toolbar> toolBar_;
    std::shared_ptr<HZAreaPickerView> locatePicker_;
};
