/*
 * Shared set-up for the mall-order screens. The base load runs first, then the state label is
 * padded, the order is requested and the bar buttons are set. framed, yuanPerYear and drawFrame
 * format text and borders for the subclasses.
 */
#include "mall/ZQMallOrderVC.h"

#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kBackground;

} // namespace

ZQMallOrderVC::ZQMallOrderVC(std::string layoutName) : ZQOrderLookupVC(std::move(layoutName))
{
    outlet("orderStatusLB", orderStatusLB_);
}

void ZQMallOrderVC::viewDidLoad()
{
    ZQOrderLookupVC::viewDidLoad();
    view()->setBackgroundColor(kBackground);
    // This pads whatever text the layout gave the label, for example "待付款" becomes " 待付款 ".
    orderStatusLB()->setText(framed(orderStatusLB()->text()));
    requestOrder();
    setUpNavigationButtons();
}

std::string ZQMallOrderVC::framed(const std::string& text) { return " " + text + " "; }

std::string ZQMallOrderVC::yuanPerYear(const core::Value& price) { return yuan(price) + "/年"; }

void ZQMallOrderVC::drawFrame(ui::Label& label, double cornerRadius)
{
    auto& layer = label.layer();
    layer.setBorderWidth(1);
    // The border colour is read from the label's text colour at this call.
    layer.setBorderColor(label.textColor());
    layer.setCornerRadius(cornerRadius);
}
