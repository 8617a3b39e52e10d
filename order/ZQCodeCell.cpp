#include "order/ZQCodeCell.h"

#include "platform/ui/Image.h"

namespace {

const ui::Color kUsedTag = ui::Color::rgb(199, 199, 199);
const ui::Color kUsedPrice = ui::Color::rgb(51, 51, 51);
const ui::Color kExpiredGrey = ui::Color::rgb(212, 212, 212);

ui::ImagePtr stamp(const std::string& name) { return name.empty() ? nullptr : ui::Image::named(name); }

} // namespace

ZQCodeCell::ZQCodeCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier))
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
}

void ZQCodeCell::loadCodeLayout(const std::string& layoutName)
{
    loadContentLayout(layoutName, *this);
    for (auto* label : codeLabels()) {
        layoutLooks_[label] = {label->text(), label->textColor()};
    }
    if (auto* tag = statusLB()) {
        tag->layer().setBorderWidth(1);
        tag->layer().setCornerRadius(4);
    }
}

std::vector<ui::Label*> ZQCodeCell::codeLabels() const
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

void ZQCodeCell::restoreCodeLayout()
{
    for (auto* label : codeLabels()) {
        const auto& [text, colour] = layoutLooks_[label];
        label->setText(text);
        label->setTextColor(colour);
        label->setHidden(false);
    }
}

void ZQCodeCell::showCodeState(const core::Value& status, const Stamps& stamps)
{
    auto& tag = *statusLB();
    tag.setText(" " + tag.text() + " ");
    switch (status.intValue()) {
    case kNotUsed: duihuanImage()->setImage(ui::Image::named("weiduihun")); break;
    case kUsed:
        duihuanImage()->setImage(ui::Image::named("yiduihuan"));
        tag.setTextColor(kUsedTag);
        priceLB()->setTextColor(kUsedPrice);
        break;
    case kExpired:
        duihuanImage()->setImage(stamp(stamps.expired));
        for (auto* label : codeLabels()) {
            label->setTextColor(kExpiredGrey);
        }
        break;
    default: duihuanImage()->setImage(stamp(stamps.unknown)); break;
    }
    tag.layer().setBorderColor(tag.textColor());
}
