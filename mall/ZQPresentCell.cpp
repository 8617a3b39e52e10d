/*
 * Builds a gift row on top of ZQCodeCell and adds two clear, full-width 45-point button bands, one
 * at the top and one at y 145, above the loaded layout. showGift always calls restoreLayout first,
 * which hides the explain label and the copy band. It then fills the code cell's labels and, only
 * for an activity gift, shows the explain label and copy band and swaps in the company and price
 * wording. heightFor and expiryText are pure helpers for the table.
 */
#include "mall/ZQPresentCell.h"

#include "platform/core/Text.h"
#include "platform/ui/TextMeasure.h"
#include "shell/ZQUtils.h"

namespace {

constexpr double kDetailWidth = 205;
constexpr double kOneLineDetail = 21;
constexpr double kTwoLineDetail = 35;
constexpr double kAroundDetail = 164;

// An ActivityID below 1 marks an order gift; this is the same test that ZQPresentVC::kindOf uses.
bool isActivityGift(const GiftListData& gift) { return gift.ActivityID().intValue() >= 1; }

} // namespace

ZQPresentCell::ZQPresentCell(std::string reuseIdentifier) : ZQCodeCell(std::move(reuseIdentifier))
{
    outlet("jiantouzuoImage", jiantouzuoImage_);
    outlet("jiantouxiaImage", jiantouxiaImage_);
    outlet("explainLB", explainLB_);
    outlet("hengxianImage", hengxianImage_);
    outlet("shiyonTypeLb", shiyonTypeLb_);
    loadCodeLayout("ZQPresentCell");
    const double width = ZQUtils::GetScreeWidth();
    setBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, width, kTopBandHeight));
    copyBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, kCopyBandY, width, kTopBandHeight));
    // The bands are added after the layout loads, so they lie over its views and catch taps there.
    for (const auto& band : {setBtn_, copyBtn_}) {
        band->setBackgroundColor(ui::Color::clear());
        // The bands widen with the cell, so their start width from the screen does not limit them.
        band->setAutoresizingMask(ui::FlexibleWidth);
        contentView().addSubview(band);
    }
}

double ZQPresentCell::heightFor(const GiftListData& gift)
{
    const double detail =
        ui::textmeasure::boundingSize(gift.GiftDetail().text(), ui::Font::system(14), {kDetailWidth, 0}).height;
    // A detail measuring 17 gives 17 + 164 = 181. Anything over 21 counts as two lines and gives
    // 35 + 164 = 199. An empty detail gives 164.
    return (detail > kOneLineDetail ? kTwoLineDetail : detail) + kAroundDetail;
}

std::string ZQPresentCell::expiryText(const std::string& expireTime)
{
    // The count is in characters, not bytes. A shorter time is shown whole with no space after the
    // colon, and any other is cut to its first kDateLength characters after a space.
    if (core::text::characterCount(expireTime) < kDateLength) {
        return "兑换码有效期至:" + expireTime;
    }
    return "兑换码有效期至: " + core::text::characterSubstring(expireTime, 0, kDateLength);
}

void ZQPresentCell::restoreLayout()
{
    restoreCodeLayout();
    if (auto* explain = explainLB()) {
        explain->setHidden(true);
    }
    copyBtn_->setHidden(true);
}

void ZQPresentCell::showGift(const GiftListData& gift, int section, bool guideOpen)
{
    // This must come first so that a reused cell from an activity gift does not keep its explain
    // label or copy band.
    restoreLayout();
    titleLB()->setText(gift.GiftTitle().text());
    textLB()->setText(gift.GiftDetail().text());
    duihuanNunLB()->setText(gift.ExchangeCode().text());
    // An order gift shows "¥price/年". An activity gift with a positive price is rewritten below as
    // "¥price元", and one with price 0 keeps "/年".
    priceLB()->setText("¥" + gift.Price().stringValue() + "/年");
    userNameLB()->setText(gift.CarOwnerName().text());
    IntimeLB()->setText(expiryText(gift.ExpireTime().text()));
    showCodeState(gift.Status(), {.expired = "yiguoqi-", .unknown = ""});
    // The section tag is how ZQPresentVC's band actions find the gift.
    setBtn_->setTag(section);
    copyBtn_->setTag(section);
    if (isActivityGift(gift)) {
        explainLB()->setHidden(false);
        nameTextLB()->setText(gift.Company().text());
        userNameLB()->setHidden(true);
        if (gift.Price().doubleValue() > 0) {
            priceLB()->setText("¥" + gift.Price().stringValue() + "元");
        }
        statusLB()->setText("复制兑换码");
        copyBtn_->setHidden(false);
    }
    // jiantouzuoImage shows only while the guide is closed, and jiantouxiaImage only while it is
    // open.
    jiantouzuoImage()->setHidden(guideOpen);
    jiantouxiaImage()->setHidden(!guideOpen);
}
