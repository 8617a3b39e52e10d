/*
 * Fills a redemption-code cell whose layout `ZQCodeCell` loads. `showCode` resets that layout
 * before it sets every text and the state stamp, passing in the image names for the expired and
 * unknown states.
 */
#include "order/ZQOrderFinshDetailCell.h"

#include "platform/core/Text.h"

ZQOrderFinshDetailCell::ZQOrderFinshDetailCell() : ZQCodeCell(kIdentifier) { loadCodeLayout("ZQOrderFinshDetailCell"); }

std::string ZQOrderFinshDetailCell::expiryText(const std::string& expiry)
{
    return "兑换码有效期至:" + core::text::characterSubstring(expiry, 0, kDateLength);
}

void ZQOrderFinshDetailCell::showCode(const Code& code)
{
    restoreCodeLayout();
    titleLB()->setText(code.title);
    priceLB()->setText(code.price);
    duihuanNunLB()->setText(code.code);
    // The detail gets a blank on each side, so an empty detail still shows two blanks.
    textLB()->setText(" " + code.detail + " ");
    IntimeLB()->setText(expiryText(code.expiry));
    showCodeState(code.status, {.expired = "yiguoqi", .unknown = "weiduihun"});
}
