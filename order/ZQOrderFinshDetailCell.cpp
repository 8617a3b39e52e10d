#include "order/ZQOrderFinshDetailCell.h"

#include "platform/ui/Image.h"

namespace {

const ui::Color kUsedTag = ui::Color::rgb(199, 199, 199);
const ui::Color kUsedPrice = ui::Color::rgb(51, 51, 51);
const ui::Color kExpiredGrey = ui::Color::rgb(212, 212, 212);

// The first `count` characters of a UTF-8 text (all of it when shorter).
std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && seen < count; ++seen) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return text.substr(0, end);
}

} // namespace

ZQOrderFinshDetailCell::ZQOrderFinshDetailCell() : TableViewCell(Style::Default, kIdentifier)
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
    loadContentLayout("ZQOrderFinshDetailCell", *this);
    const auto shown = labels();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        layoutColors_[i] = shown[i]->textColor();
    }
    statusText_ = statusLB()->text();
    auto& tag = statusLB()->layer();
    tag.setBorderWidth(1);
    tag.setCornerRadius(4);
}

std::array<ui::Label*, 9> ZQOrderFinshDetailCell::labels() const
{
    return {userNameLB(),   nameTextLB(),    priceLB(),  titleLB(), textLB(),
            duihuanNunLB(), duihuanTextLB(), IntimeLB(), statusLB()};
}

std::string ZQOrderFinshDetailCell::expiryText(const std::string& expiry)
{
    return "兑换码有效期至:" + firstCharacters(expiry, 11);
}

void ZQOrderFinshDetailCell::showCode(const Code& code)
{
    const auto shown = labels();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->setTextColor(layoutColors_[i]);
    }
    titleLB()->setText(code.title);
    priceLB()->setText(code.price);
    duihuanNunLB()->setText(code.code);
    textLB()->setText(" " + code.detail + " ");
    IntimeLB()->setText(expiryText(code.expiry));
    switch (code.status.intValue()) {
    case kUsed:
        duihuanImage()->setImage(ui::Image::named("yiduihuan"));
        statusLB()->setTextColor(kUsedTag);
        priceLB()->setTextColor(kUsedPrice);
        break;
    case kExpired:
        duihuanImage()->setImage(ui::Image::named("yiguoqi"));
        for (auto* label : shown) {
            label->setTextColor(kExpiredGrey);
        }
        break;
    default: duihuanImage()->setImage(ui::Image::named("weiduihun")); break;
    }
    statusLB()->layer().setBorderColor(statusLB()->textColor());
    statusLB()->setText(" " + statusText_ + " ");
}
