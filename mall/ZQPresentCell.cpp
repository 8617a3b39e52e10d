#include "mall/ZQPresentCell.h"

#include "platform/core/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextMeasure.h"
#include "shell/ZQUtils.h"

namespace {

// Redemption-code states.
constexpr int kUnused = 0;
constexpr int kUsed = 1;
constexpr int kExpired = 2;
const ui::Color kUsedTag = ui::Color::rgb(199, 199, 199);
const ui::Color kUsedPrice = ui::Color::rgb(51, 51, 51);
const ui::Color kExpiredText = ui::Color::rgb(212, 212, 212);
constexpr double kDetailWidth = 205;
constexpr double kOneLineDetail = 21;
constexpr double kTwoLineDetail = 35;
constexpr double kAroundDetail = 164;
constexpr std::size_t kDateLength = 11;

bool isActivityGift(const GiftListData& gift) { return gift.ActivityID().intValue() >= 1; }

// Framed labels keep a blank on each side of their text.
std::string framed(const std::string& text) { return " " + text + " "; }

} // namespace

ZQPresentCell::ZQPresentCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("userNameLB", userNameLB_);
    outlet("titleLB", titleLB_);
    outlet("textLB", textLB_);
    outlet("duihuanNunLB", duihuanNunLB_);
    outlet("priceLB", priceLB_);
    outlet("duihuanImage", duihuanImage_);
    outlet("IntimeLB", IntimeLB_);
    outlet("statusLB", statusLB_);
    outlet("nameTextLB", nameTextLB_);
    outlet("duihuanTextLB", duihuanTextLB_);
    outlet("jiantouzuoImage", jiantouzuoImage_);
    outlet("jiantouxiaImage", jiantouxiaImage_);
    outlet("explainLB", explainLB_);
    outlet("hengxianImage", hengxianImage_);
    outlet("shiyonTypeLb", shiyonTypeLb_);
    loadContentLayout("ZQPresentCell", *this);
    for (auto* label : paintedLabels()) {
        layoutLooks_[label] = {label->text(), label->textColor()};
    }
    if (auto* status = statusLB()) {
        status->layer().setCornerRadius(4);
        status->layer().setBorderWidth(1);
    }
    const double width = ZQUtils::GetScreeWidth();
    setBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, width, kTopBandHeight));
    copyBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, kCopyBandY, width, kTopBandHeight));
    for (const auto& band : {setBtn_, copyBtn_}) {
        band->setBackgroundColor(ui::Color::clear());
        band->setAutoresizingMask(ui::FlexibleWidth);
        contentView().addSubview(band);
    }
}

std::vector<ui::Label*> ZQPresentCell::paintedLabels() const
{
    std::vector<ui::Label*> labels;
    for (auto* label : {userNameLB(), nameTextLB(), priceLB(), titleLB(), textLB(), duihuanNunLB(), duihuanTextLB(),
                        IntimeLB(), statusLB()}) {
        if (label) {
            labels.push_back(label);
        }
    }
    return labels;
}

double ZQPresentCell::heightFor(const GiftListData& gift)
{
    const double detail =
        ui::textmeasure::boundingSize(gift.GiftDetail().text(), ui::Font::system(14), {kDetailWidth, 0}).height;
    return (detail > kOneLineDetail ? kTwoLineDetail : detail) + kAroundDetail;
}

std::string ZQPresentCell::expiryText(const std::string& expireTime)
{
    if (core::text::characterCount(expireTime) < kDateLength) {
        return "兑换码有效期至:" + expireTime;
    }
    return "兑换码有效期至: " + core::text::characterSubstring(expireTime, 0, kDateLength);
}

void ZQPresentCell::restoreLayout()
{
    for (auto* label : paintedLabels()) {
        const auto& [text, colour] = layoutLooks_[label];
        label->setText(text);
        label->setTextColor(colour);
        label->setHidden(false);
    }
    if (auto* explain = explainLB()) {
        explain->setHidden(true);
    }
    copyBtn_->setHidden(true);
}

void ZQPresentCell::showGift(const GiftListData& gift, int section, bool guideOpen)
{
    restoreLayout();
    titleLB()->setText(gift.GiftTitle().text());
    textLB()->setText(gift.GiftDetail().text());
    duihuanNunLB()->setText(gift.ExchangeCode().text());
    priceLB()->setText("¥" + gift.Price().stringValue() + "/年");
    userNameLB()->setText(gift.CarOwnerName().text());
    IntimeLB()->setText(expiryText(gift.ExpireTime().text()));
    showState(gift);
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
    jiantouzuoImage()->setHidden(guideOpen);
    jiantouxiaImage()->setHidden(!guideOpen);
}

void ZQPresentCell::showState(const GiftListData& gift)
{
    auto& status = *statusLB();
    status.setText(framed(status.text()));
    switch (gift.Status().intValue()) {
    case kUnused: duihuanImage()->setImage(ui::Image::named("weiduihun")); break;
    case kUsed:
        duihuanImage()->setImage(ui::Image::named("yiduihuan"));
        status.setTextColor(kUsedTag);
        priceLB()->setTextColor(kUsedPrice);
        break;
    case kExpired:
        duihuanImage()->setImage(ui::Image::named("yiguoqi-"));
        for (auto* label : paintedLabels()) {
            label->setTextColor(kExpiredText);
        }
        break;
    default: duihuanImage()->setImage(nullptr); break;
    }
    status.layer().setBorderColor(status.textColor());
}
