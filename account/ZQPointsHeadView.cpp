/*
 * Lays out a record's section header by code. The constructor builds and stacks the views, and
 * layoutSubviews places them relative to the measured name. showSource sets the badge and, for
 * friends' records, disables the unfold parts. headerView hands out a reused or new header and
 * marks it for layout, so the texts the caller sets next are measured.
 */
#include "account/ZQPointsHeadView.h"

#include "platform/ui/TextMeasure.h"
#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kDark;
using ZQPalette::kGreen;
using ZQPalette::kGrey;
using ZQPalette::kOrange;
const ui::Color kLine = ui::Color::rgb(199, 198, 203);
const ui::Color kFriendBadge = ui::Color::rgb(140, 201, 238);
// A record's source when it is the person's own, and the friend's source without a total.
constexpr int kOwnRecord = 1;
constexpr int kRecordWithoutTotal = 6;
const ui::Font kNameFont = ui::Font::system(16);
// The name wraps within this box; the time goes below its last line.
constexpr ui::Size kNameLimit{300, 50};

std::shared_ptr<ui::Label> makeLabel(ui::Font font, ui::Color color)
{
    auto label = std::make_shared<ui::Label>();
    label->setText(" ");
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

// A label drawn as a thin grey line across the header.
std::shared_ptr<ui::Label> makeLine()
{
    auto line = std::make_shared<ui::Label>();
    line->setBackgroundColor(kLine);
    return line;
}

} // namespace

ZQPointsHeadView::ZQPointsHeadView() : TableViewHeaderFooterView(kIdentifier)
{
    // A starting size only; layoutSubviews places everything from the bounds it gets.
    setFrame({0, 0, 375, 70});
    auto& content = contentView();
    content.setBackgroundColor(ui::Color::white());

    arrowBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    arrowBtn_->setImage(ui::Image::named("jiatou_right.png"), ui::ControlState::Normal);
    // The arrow takes no taps, so they reach the button underneath.
    arrowBtn_->setUserInteractionEnabled(false);
    clickBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    clickBtn_->setBackgroundColor(ui::Color::rgb(240, 241, 241));
    lineLabel1_ = makeLine();
    nameLabel_ = makeLabel(kNameFont, kDark);
    nameLabel_->setNumberOfLines(0);
    timeLabel_ = makeLabel(ui::Font::system(15), kGrey);
    pointsLabel_ = makeLabel(ui::Font::system(15), kOrange);
    pointsLabel_->setTextAlignment(ui::TextAlignment::Right);
    countsLabel_ = makeLabel(ui::Font::system(15), kGrey);
    countsLabel_->setTextAlignment(ui::TextAlignment::Right);
    lineLabel2_ = makeLine();
    indicatorBtn_ = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    indicatorBtn_->layer().setCornerRadius(3);
    indicatorBtn_->setBackgroundColor(ui::Color::rgb(143, 201, 240));
    indicatorBtn_->setTitle("友", ui::ControlState::Normal);
    indicatorBtn_->setTitleFont(ui::Font::system(11));
    indicatorBtn_->setTitleColor(ui::Color::white(), ui::ControlState::Normal);
    // A tap on the badge is a tap on the header.
    indicatorBtn_->setUserInteractionEnabled(false);
    downArrowImage_ = std::make_shared<ui::ImageView>();
    downArrowImage_->setImage(ui::Image::named("jiatou_xia.png"));

    // Bottom to top: the tap target under everything, the badge on top.
    for (const auto& view :
         std::initializer_list<ui::ViewPtr>{clickBtn_, nameLabel_, timeLabel_, pointsLabel_, countsLabel_, arrowBtn_,
                                            downArrowImage_, lineLabel1_, lineLabel2_, indicatorBtn_}) {
        content.addSubview(view);
    }
    // A first layout so the views have frames before the table lays the header out.
    layoutSubviews();
}

void ZQPointsHeadView::layoutSubviews()
{
    TableViewHeaderFooterView::layoutSubviews();
    const double w = bounds().width();
    const double h = bounds().height();
    // Names are measured in the label's own font within 300 by 50; e.g. a name 120 wide and 20
    // high puts the badge at x 140, y 10, and the time at y 40.
    const ui::Size name = ui::textmeasure::boundingSize(nameLabel_->text(), kNameFont, kNameLimit);
    nameLabel_->setFrame({10, 10, name.width, name.height});
    const ui::Rect nameFrame = nameLabel_->frame();
    indicatorBtn_->setFrame({nameFrame.maxX() + 10, nameFrame.y(), 15, 15});
    // Right column: with width 375 the points run from x 190 to 340, and both arrows sit at x 350.
    pointsLabel_->setFrame({w - 185, 10, 150, 20});
    arrowBtn_->setFrame({w - 25, 13, 8, 12});
    // Both arrows share a place; the caller shows one of them.
    downArrowImage_->setFrame({w - 25, 18, 13, 7});
    timeLabel_->setFrame({10, nameFrame.maxY() + 10, 150, nameFrame.height()});
    const ui::Rect points = pointsLabel_->frame();
    // The total takes the points' column and the time's row.
    countsLabel_->setFrame({points.x(), timeLabel_->frame().y(), points.width(), points.height()});
    lineLabel1_->setFrame({10, 0, w - 20, 0.3});
    // The second separator sits at y h, the bottom edge.
    lineLabel2_->setFrame({10, h, w - 20, 0.3});
    clickBtn_->setFrame(bounds());
}

bool ZQPointsHeadView::showSource(int source)
{
    // The own-record branch changes only the badge; the arrow, the tap button and the total keep
    // whatever state they had.
    if (source == kOwnRecord) {
        indicatorBtn().setTitle("我", ui::ControlState::Normal);
        indicatorBtn().setBackgroundColor(kGreen);
        return true;
    }
    indicatorBtn().setTitle("友", ui::ControlState::Normal);
    indicatorBtn().setBackgroundColor(kFriendBadge);
    arrowBtn().setHidden(true);
    clickBtn().setUserInteractionEnabled(false);
    // Only source 6 hides the total; any other friend source, e.g. 2, shows it.
    countsLabel().setHidden(source == kRecordWithoutTotal);
    return false;
}

std::shared_ptr<ZQPointsHeadView> ZQPointsHeadView::headerView(ui::TableView& table)
{
    auto header = std::dynamic_pointer_cast<ZQPointsHeadView>(table.dequeueReusableHeaderFooterView(kIdentifier));
    if (!header) {
        header = std::make_shared<ZQPointsHeadView>();
    }
    // Clear so only the white content view shows.
    header->setBackgroundColor(ui::Color::clear());
    // The caller fills the texts next: the name's lines place the rest.
    header->setNeedsLayout();
    return header;
}
