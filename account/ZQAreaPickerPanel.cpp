/*
 * Manages a screen's area-picker toolbar, its dimming control and the picker itself. install adds
 * the toolbar once, out of sight below the view. open drops any old picker, raises the dimming and
 * the toolbar, makes a fresh picker and slides the toolbar above it. close slides the toolbar back
 * down, drops the picker and clears the dimming; both open and close move the toolbar only if
 * install ran.
 */
#include "account/ZQAreaPickerPanel.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "shell/ZQUtils.h"

void ZQAreaPickerPanel::install(ui::View& view, core::Owner owner, std::function<void()> done, std::string doneTitle)
{
    owner_ = owner;
    // The bar spans the full screen width rather than the view's width.
    const double width = ZQUtils::GetFullScreeWidth();
    // Just below the view's bottom; the flexible top margin keeps it there
    // as the view is laid out under the bars, so it is out of sight until
    // the picker opens.
    auto bar = std::make_shared<ui::Toolbar>(ui::Rect(0, view.bounds().height(), width, ui::kToolbarHeight));
    bar->setAutoresizingMask(ui::FlexibleTopMargin);
    auto doneItem = std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::Done);
    if (!doneTitle.empty()) {
        doneItem->setTitle(std::move(doneTitle));
    }
    // The Done action runs only while the owner lives; the owner is also kept for the slide
    // animations.
    doneItem->setAction(std::move(owner), [done = std::move(done)](ui::BarButtonItem&) { done(); });
    bar->setItems({std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::FlexibleSpace), doneItem});
    view.addSubview(bar);
    toolBar_ = bar;
}

void ZQAreaPickerPanel::open(ui::View& view, ui::Control& dimming, double width,
                             std::weak_ptr<HZAreaPickerDelegate> delegate)
{
    dropPicker();
    // The dimming goes to the front first and the toolbar above it, so the toolbar stays on top.
    view.bringSubviewToFront(&dimming);
    auto bar = toolBar_.lock();
    if (bar) {
        view.bringSubviewToFront(bar.get());
    }
    dimming.setBackgroundColor(ui::Color::black().withAlpha(0.5));
    locatePicker_ = HZAreaPickerView::initWithStyle(HZAreaPickerView::kProvinceCityDistrict, std::move(delegate));
    locatePicker_->showInView(view);
    // The toolbar rests right above the picker: e.g. on a 600-point view with a 44-point toolbar,
    // barTop is 600 - 216 - 44 = 340.
    const double barTop = view.bounds().height() - kPickerHeight - ui::kToolbarHeight;
    std::weak_ptr<HZAreaPickerView> picker = locatePicker_;
    std::weak_ptr<ui::Toolbar> weakBar = bar;
    // The animation holds the picker and toolbar weakly; the picker only changes width here, since
    // showInView slides it up.
    ui::Animation::animate(kSlideSeconds, owner_, [picker, weakBar, width, barTop] {
        if (auto shown = picker.lock()) {
            const ui::Rect frame = shown->frame();
            shown->setFrame({frame.x(), frame.y(), width, frame.height()});
        }
        if (auto toolbar = weakBar.lock()) {
            toolbar->setFrame({0, barTop, width, ui::kToolbarHeight});
        }
    });
}

void ZQAreaPickerPanel::close(ui::View& view, ui::Control& dimming)
{
    if (auto bar = toolBar_.lock()) {
        const double bottom = view.bounds().height();
        const double width = bar->frame().width();
        std::weak_ptr<ui::Toolbar> weakBar = bar;
        ui::Animation::animate(kSlideSeconds, owner_, [weakBar, bottom, width] {
            if (auto toolbar = weakBar.lock()) {
                toolbar->setFrame({0, bottom, width, ui::kToolbarHeight});
            }
        });
    }
    // The picker slides itself away through cancelPicker while the toolbar slides down.
    dropPicker();
    view.endEditing(true);
    view.sendSubviewToBack(&dimming);
    dimming.setBackgroundColor(ui::Color::clear());
}

void ZQAreaPickerPanel::dropPicker()
{
    if (!locatePicker_) {
        return;
    }
    // The delegate is cleared so the leaving picker reports no more turns; after the reset, only
    // its host view holds it until it removes itself.
    locatePicker_->cancelPicker();
    locatePicker_->setDelegate({});
    locatePicker_.reset();
}
