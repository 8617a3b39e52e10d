/*
 * Builds a mall order row from its layout and fills it. The constructor names eight outlets, loads
 * the layout, and then styles the property label as a bordered tag. showOrder rewrites every
 * label, the picture and the state button from one OrderListData, so a reused cell keeps nothing
 * of its last order.
 */
#include "mall/ZQOrdershangchengCell.h"

#include "order/ZQOrderListCell.h"
#include "shell/ZQUtils.h"

ZQOrdershangchengCell::ZQOrdershangchengCell() : TableViewCell(Style::Default, kIdentifier)
{
    outlet("instimeLB", instimeLB_);
    outlet("listImg", listImg_);
    outlet("rebatePercentLB", rebatePercentLB_);
    outlet("businessIDLB", businessIDLB_);
    outlet("priceLB", priceLB_);
    outlet("statusBtn", statusBtn_);
    outlet("nameLB", nameLB_);
    outlet("propertyNameLB", propertyNameLB_);
    // The outlets are named before the layout loads, and the property label is styled only after
    // it.
    loadContentLayout("ZQOrdershangchengCell", *this);
    setSelectionStyle(SelectionStyle::None);
    auto& property = propertyNameLB()->layer();
    property.setBorderWidth(1);
    property.setCornerRadius(4);
    // The border takes the text colour set in the layout.
    property.setBorderColor(propertyNameLB()->textColor());
}

void ZQOrdershangchengCell::showOrder(const OrderListData& order)
{
    priceLB()->setText("¥" + order.Price().text());
    businessIDLB()->setText(order.BusinessID().text());
    instimeLB()->setText(order.Instime().text());
    nameLB()->setText(order.Name().text());
    // The blanks pad the text inside its border, as ZQMallOrderVC::framed does.
    propertyNameLB()->setText(" " + order.PropertyName().text() + " ");
    // With no rebate text the label is set empty rather than left with a reused cell's old rebate.
    rebatePercentLB()->setText(ZQOrderListCell::rebateText(order.RebatePercent()).value_or(""));
    // "shangcheng.png" is the fallback image name handed to showPicture with the order's picture
    // address.
    ZQUtils::showPicture(*listImg(), order.ListImg().text(), "shangcheng.png");
    ZQOrderListCell::showState(*statusBtn(), order.Status());
}
