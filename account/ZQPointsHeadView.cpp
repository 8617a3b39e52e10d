#include "account/ZQPointsHeadView.h"

namespace {

const ui::Color kDark = ui::Color::rgb(51, 51, 51);
const ui::Color kGrey = ui::Color::rgb(153, 153, 153);
const ui::Color kOrange = ui::Color::rgb(235, 91, 38);

std::shared_ptr<ui::Label> makeLabel(ui::Rect frame, double size, ui::Color color)
{
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::system(size));
    label->setTextColor(color);
    return label;
}

// A label drawn as a thin grey line across the header.
std::shared_ptr<ui::Label> makeLine(ui::Rect frame)
{
    auto line = std::make_shared<ui::Label>(frame);
    line->setBackgroundColor(ui::Color::rgb(199, 198, 203));
    line->setAutoresizingMask(ui::FlexibleWidth);
    return line;
}

} // namespace

ZQPointsHeadView::ZQPointsHeadView() : TableViewHeaderFooterView(kIdentifier)
{
    setFrame({0, 0, 375, 70});
    auto& content = contentView();
    content.setBackgroundColor(ui::Color::white());

    indicatorBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(12, 25, 20, 20));
    indicatorBtn_->setTitleFont(ui::Font::system(12));
    indicatorBtn_->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    indicatorBtn_->layer().setCornerRadius(10);
    indicatorBtn_->setUserInteractionEnabled(false);
    nameLabel_ = makeLabel({40, 12, 180, 22}, 15, kDark);
    timeLabel_ = makeLabel({40, 38, 180, 20}, 12, kGrey);
    pointsLabel_ = makeLabel({220, 12, 115, 22}, 15, kOrange);
    pointsLabel_->setTextAlignment(ui::TextAlignment::Right);
    countsLabel_ = makeLabel({200, 38, 135, 20}, 12, kGrey);
    countsLabel_->setTextAlignment(ui::TextAlignment::Right);
    arrowBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(345, 28, 15, 15));
    arrowBtn_->setImage(ui::Image::named("jiatou_right.png"), ui::ControlState::Normal);
    arrowBtn_->setUserInteractionEnabled(false);
    downArrowImage_ = std::make_shared<ui::ImageView>(ui::Rect(345, 31, 15, 8));
    downArrowImage_->setImage(ui::Image::named("jiatou_xia.png"));
    clickBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom, ui::Rect(0, 0, 375, 70));
    clickBtn_->setAutoresizingMask(ui::FlexibleWidth);
    lineLabel1_ = makeLine({10, 0, 355, 0.3});
    lineLabel2_ = makeLine({10, 70, 355, 0.3});

    for (const auto& view :
         std::initializer_list<ui::ViewPtr>{indicatorBtn_, nameLabel_, timeLabel_, pointsLabel_, countsLabel_,
                                            arrowBtn_, downArrowImage_, clickBtn_, lineLabel1_, lineLabel2_}) {
        content.addSubview(view);
    }
}

std::shared_ptr<ZQPointsHeadView> ZQPointsHeadView::headerView(ui::TableView& table)
{
    auto header = std::dynamic_pointer_cast<ZQPointsHeadView>(table.dequeueReusableHeaderFooterView(kIdentifier));
    if (!header) {
        header = std::make_shared<ZQPointsHeadView>();
    }
    header->setBackgroundColor(ui::Color::clear());
    return header;
}
