/*
 * Fills a reused message card from one MessageData. The constructor binds the layout's views and
 * records their looks. restoreLayout puts those looks back and drops any unread dot made in code.
 * showMessage then marks the message unread or read and grows the card for long content. Because
 * showMessage always calls restoreLayout first, a cell reused for another message never keeps the
 * previous dot, grey text, shifted title or tall card.
 */
#include "account/ZQMsgCenterCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextMeasure.h"

namespace {

// Grey for the title, time and content of a read message (status 1).
const ui::Color kRead = ui::Color::rgb(199, 199, 199);
// The card grows once the content needs more than two short lines.
constexpr double kContentFits = 30;
// Added to the measured content height to give the grown card's height.
constexpr double kCardAroundContent = 95;

} // namespace

// Outlets are bound before loadContentLayout so the layout can fill them, and the looks are read
// only after loading, so they hold the layout's own values.
ZQMsgCenterCell::ZQMsgCenterCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("background", background_);
    outlet("backImage", backImage_);
    outlet("unreadView", unreadView_);
    outlet("discountLabel", discountLabel_);
    outlet("instimeLabel", instimeLabel_);
    outlet("contentsLabel", contentsLabel_);
    outlet("checkLabel", checkLabel_);
    outlet("headlineImageView", headlineImageView_);
    loadContentLayout("ZQMsgCenterCell", *this);
    if (auto* title = discountLabel()) {
        titleFrame_ = title->frame();
        titleColor_ = title->textColor();
    }
    if (auto* time = instimeLabel()) {
        timeColor_ = time->textColor();
    }
    if (auto* content = contentsLabel()) {
        contentColor_ = content->textColor();
    }
    if (auto* card = background()) {
        cardFrame_ = card->frame();
    }
    if (auto* headline = headlineImageView()) {
        headlineColor_ = headline->backgroundColor();
    }
}

void ZQMsgCenterCell::restoreLayout()
{
    if (unreadDot_) {
        unreadDot_->removeFromSuperview();
        unreadDot_.reset();
    }
    if (auto* title = discountLabel()) {
        title->setFrame(titleFrame_);
        title->setTextColor(titleColor_);
    }
    if (auto* time = instimeLabel()) {
        time->setTextColor(timeColor_);
    }
    if (auto* content = contentsLabel()) {
        content->setTextColor(contentColor_);
    }
    if (auto* card = background()) {
        card->setFrame(cardFrame_);
    }
    if (auto* headline = headlineImageView()) {
        headline->setBackgroundColor(headlineColor_);
    }
}

// Status 0 adds a 12-point orange dot at (15, 16) and moves the title to x 25. Status 1 greys the
// three labels. Any other status keeps the layout's looks. The check label hides only for type 1.
void ZQMsgCenterCell::showMessage(const MessageData& message, double width)
{
    restoreLayout();
    auto* title = discountLabel();
    auto* time = instimeLabel();
    auto* content = contentsLabel();
    if (!title || !time || !content) {
        return;
    }
    content->setText(message.Content().text());
    title->setText(message.Title().text());
    time->setText(message.Instime().text());
    if (auto dot = unreadView_.lock()) {
        dot->setHidden(true);
    }
    if (auto* check = checkLabel()) {
        check->setHidden(message.Type().intValue() == 1);
    }
    const auto status = message.Status().intValue();
    if (status == 0) {
        unreadDot_ = std::make_shared<ui::ImageView>(ui::Rect(15, 16, 12, 12));
        unreadDot_->setImage(ui::Image::named("yueli-orange@2x.png"));
        unreadDot_->setAccessibilityIdentifier("unreadDot");
        contentView().addSubview(unreadDot_);
        title->setFrame({25, 7, 145, 20});
        if (auto* headline = headlineImageView()) {
            headline->setBackgroundColor(ui::Color::rgb(255, 237, 212));
        }
    } else if (status == 1) {
        for (ui::Label* label : {title, time, content}) {
            label->setTextColor(kRead);
        }
    }
    // The height is measured at the content label's width with no height limit. Example: content
    // needing 40 points exceeds 30, so the card becomes (0, 3, width, 135); at 30 or less it keeps
    // its layout frame.
    const double needed =
        ui::textmeasure::boundingSize(content->text(), content->font(), {content->frame().width(), 0}).height;
    if (needed > kContentFits) {
        if (auto* card = background()) {
            card->setFrame({0, 3, width, needed + kCardAroundContent});
        }
    }
}

void ZQMsgCenterCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (auto* card = background()) {
        card->setClipsToBounds(true);
        card->layer().setBorderWidth(0.5);
        card->layer().setBorderColor(ui::Color::rgb(213, 213, 213));
    }
    setBackgroundColor(ui::Color::rgb(238, 238, 238));
}
