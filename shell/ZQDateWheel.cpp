/*
 * Builds and animates a form's date wheel. The constructor places the picker and its toolbar below
 * the view's bottom edge and wires the change and done callbacks through the owner. show and hide
 * slide both views by changing only their top edges, and show raises them first so that other
 * subviews don't cover them.
 */
#include "shell/ZQDateWheel.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "shell/ViewUtils.h"
#include "shell/ZQUtils.h"

ZQDateWheel::ZQDateWheel(ui::View& view, core::Owner owner, Handler changed, Handler finished)
    : view_(&view), owner_(std::move(owner))
{
    const int width = ZQUtils::GetScreeWidth();
    const double height = view.frame().height();
    // Starting the picker at the view's height plus the toolbar height keeps it below where the
    // bar rests when hidden, with both off screen; the initial date comes from the main run loop's
    // wall clock.
    datePicker_ = std::make_shared<ui::DatePicker>(ui::Rect(0, height + ui::kToolbarHeight, width, kPickerHeight));
    datePicker_->setBackgroundColor(ui::Color::white());
    datePicker_->setMode(ui::DatePicker::Mode::Date);
    datePicker_->setDate(core::Date{core::RunLoop::main().clock().wallSeconds()});
    datePicker_->addTarget(
        owner_, [changed = std::move(changed)](ui::Control&) { changed(); }, ui::ValueChanged);
    view.addSubview(datePicker_);

    // Unlike the picker, the bar is first placed from the screen height rather than the view
    // height; the first slide moves it to a position based on the view.
    toolBar_ = std::make_shared<ui::Toolbar>(
        ui::Rect(0, ZQUtils::GetScreeHeight() - ui::kToolbarHeight, width, ui::kToolbarHeight));
    toolBar_->setAutoresizingMask(ui::FlexibleTopMargin);
    auto title = std::make_shared<ui::Label>(ui::Rect(20, 7, width - 40, 30));
    title->setText("请选择时间");
    title->setTextColor(ui::Color::rgb(51, 51, 51));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setFont(ui::Font::system(16));
    toolBar_->addSubview(title);
    auto done = std::make_shared<ui::BarButtonItem>("完成");
    done->setAction(owner_, [finished = std::move(finished)](ui::BarButtonItem&) { finished(); });
    toolBar_->setItems({std::make_shared<ui::BarButtonItem>(ui::BarButtonItem::SystemItem::FlexibleSpace), done});
    view.addSubview(toolBar_);
}

void ZQDateWheel::show()
{
    view_->bringSubviewToFront(toolBar_.get());
    view_->bringSubviewToFront(datePicker_.get());
    const double height = view_->frame().height();
    // The picker ends flush with the view's bottom and the bar sits directly above it; for a
    // 600-high view the picker's top goes to 384.
    slide(height - kPickerHeight - ui::kToolbarHeight, height - kPickerHeight);
}

void ZQDateWheel::hide()
{
    const double height = view_->frame().height();
    // The bar's top goes to the bottom edge and the picker's top goes one toolbar height lower,
    // matching the constructor's layout.
    slide(height, height + ui::kToolbarHeight);
}

void ZQDateWheel::slide(double toolbarY, double pickerY)
{
    // The views are the wheel's own: they live as long as the animation's owner keeps it.
    ui::Animation::animate(kSlideSeconds, owner_, [toolBar = toolBar_, picker = datePicker_, toolbarY, pickerY] {
        ViewUtils::frameSetY(*toolBar, toolbarY);
        ViewUtils::frameSetY(*picker, pickerY);
    });
}
