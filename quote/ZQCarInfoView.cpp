/*
 * A header view built from the layout "ZQCarInfoView": the constructor binds its five views by
 * name, instanceView wraps the loaded content in a header with the same frame and background, and
 * the first draw wires the switch button's action.
 */
#include "quote/ZQCarInfoView.h"

#include "platform/ui/Layout.h"

ZQCarInfoView::ZQCarInfoView()
{
    outlet("brandLogoBtn", brandLogoBtn_);
    outlet("carBrandLabel", carBrandLabel_);
    outlet("carModelLabel", carModelLabel_);
    outlet("arrowImage", arrowImage_);
    outlet("switchCarBtn", switchCarBtn_);
}

std::shared_ptr<ZQCarInfoView> ZQCarInfoView::instanceView()
{
    auto header = std::make_shared<ZQCarInfoView>();
    auto content = ui::Layout::load("ZQCarInfoView", *header);
    if (!content) {
        return header;
    }
    header->setFrame(content->frame());
    header->setBackgroundColor(content->backgroundColor());
    content->setFrame(header->bounds());
    header->addSubview(content);
    return header;
}

void ZQCarInfoView::drawRect(ui::DrawContext& context, ui::Rect rect)
{
    Control::drawRect(context, rect);
    auto* button = switchCarBtn();
    // The action is wired at most once, guarded by canClick_: calling setCanClick(true) before the
    // first draw skips it, and a missing button leaves it for a later draw.
    if (canClick_ || !button) {
        return;
    }
    button->addTarget(weak_from_this(), [this](ui::Control&) { onInfoViewClick(); }, ui::TouchUpInside);
    canClick_ = true;
}

ui::ViewController* ZQCarInfoView::viewController() const
{
    for (const ui::View* view = superview(); view; view = view->superview()) {
        if (auto* screen = view->ui::View::viewController()) {
            return screen;
        }
    }
    return nullptr;
}
