/*
 * Renders one row of the friends ranking. The constructor binds the layout's outlets, stores the
 * name and amount colours the layout gave, and rounds the avatar button into a white-bordered
 * circle. Each showRank call then sets the rank label, both texts with their colours, and the
 * avatar. It resets every property another row may have changed, so a reused cell keeps nothing of
 * the row it showed before.
 */
#include "mall/ZQShareFriendCell.h"

#include "platform/core/Value.h"
#include "platform/ui/RemoteImageLoader.h"
#include "shell/ZQPalette.h"
#include "shell/ZQUtils.h"

#include <cstdio>

namespace {

using ZQPalette::kGreen;
using ZQPalette::kOrange;
// The rank on the avatar's corner; from rank 10 on it runs to the right.
const ui::Rect kRankFrame{45, 45, 15, 15};
// Wider and starting further right, so ranks of two or more digits fit.
const ui::Rect kLongRankFrame{52, 45, 50, 15};
// Indices 0 to 2 (ranks 1 to 3) get circles; indices 0 to 8 (ranks 1 to 9) use the small centred
// frame, and index 9 (rank 10) on uses the long left-aligned one.
constexpr int kCircledRanks = 3;
constexpr int kCentredRanks = 9;

} // namespace

ZQShareFriendCell::ZQShareFriendCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("userBtn", userBtn_);
    outlet("userNameLabel", userNameLabel_);
    outlet("userNumLabel", userNumLabel_);
    outlet("userImageView", userImageView_);
    outlet("rankLabel", rankLabel_);
    loadContentLayout("ZQShareFriendCell", *this);
    setSelectionStyle(SelectionStyle::None);
    if (auto* name = userNameLabel()) {
        nameColor_ = name->textColor();
    }
    if (auto* num = userNumLabel()) {
        numColor_ = num->textColor();
    }
    if (auto* avatar = userBtn()) {
        auto& layer = avatar->layer();
        layer.setCornerRadius(avatar->frame().width() / 2);
        layer.setBorderWidth(2);
        layer.setBorderColor(ui::Color::white());
        avatar->setClipsToBounds(true);
    }
}

std::string ZQShareFriendCell::scoreText(const core::Value& score)
{
    // The choice goes by the integer value: a score below 1, or negative, shows "0元".
    const auto whole = score.intValue();
    if (whole < 1) {
        return "0元";
    }
    if (whole < 10000) {
        return score.stringValue();
    }
    char text[64];
    // For example 12345 becomes 1.2345 and shows "1.23万"; this branch and the one above add no
    // "元".
    std::snprintf(text, sizeof text, "%0.2f万", score.doubleValue() / 10000);
    return text;
}

void ZQShareFriendCell::showRank(const ScoreRankData& row, int index)
{
    showRankLabel(index);
    // The member's own row is known only by the name being exactly "我".
    const bool own = row.MemberName().text() == "我";
    if (auto* name = userNameLabel()) {
        name->setText(row.MemberName().text());
        // The stored layout colour undoes the orange left by a reused own row.
        name->setTextColor(own ? kOrange : nameColor_);
    }
    if (auto* num = userNumLabel()) {
        num->setText(scoreText(row.Score()));
        num->setTextColor(own ? kOrange : numColor_);
    }
    showAvatar(row.Avatar());
}

void ZQShareFriendCell::showRankLabel(int index)
{
    auto* rank = rankLabel();
    if (!rank) {
        return;
    }
    // Index 0 shows "1".
    rank->setText(std::to_string(index + 1));
    rank->setFrame(index < kCentredRanks ? kRankFrame : kLongRankFrame);
    rank->setTextAlignment(index < kCentredRanks ? ui::TextAlignment::Center : ui::TextAlignment::Left);
    auto& layer = rank->layer();
    // The plain style clears background, corner and border, since a reused cell may still carry a
    // circle.
    if (index >= kCircledRanks) {
        rank->setTextColor(ui::Color::rgb(51, 51, 51));
        rank->setBackgroundColor(ui::Color::clear());
        layer.setCornerRadius(0);
        layer.setBorderWidth(0);
        return;
    }
    // Index 2 (rank 3) is green; indices 0 and 1 are orange.
    const ui::Color colour = index == kCircledRanks - 1 ? kGreen : kOrange;
    rank->setTextColor(ui::Color::white());
    rank->setBackgroundColor(colour);
    // Half the 15-point width gives a radius of 7.5, a full circle.
    layer.setCornerRadius(kRankFrame.width() / 2);
    layer.setBorderWidth(2);
    layer.setBorderColor(colour);
    rank->setClipsToBounds(true);
}

void ZQShareFriendCell::showAvatar(const core::Value& avatar)
{
    auto* button = userBtn();
    if (!button) {
        return;
    }
    // The placeholder goes up first, so a reused cell never shows the previous row's avatar while
    // the new one loads.
    const auto placeholder = ui::Image::named("morentouxiang.png");
    button->setBackgroundImage(placeholder, ui::ControlState::Normal);
    if (core::isEmptyValue(avatar) || avatar.text().empty()) {
        // No picture to wait for: a late one of the row shown before stays away.
        avatarLoader_->setImageURL({}, placeholder);
        return;
    }
    // The callback holds only a weak reference, so a cell freed before the picture arrives is not
    // kept alive and is left alone.
    std::weak_ptr<ui::Button> shown = userBtn_;
    ui::RemoteImageLoader::shared().load(*avatarLoader_, ZQUtils::pictureAddress(avatar.text()), placeholder,
                                         [shown](ui::ImagePtr image) {
                                             // A failed load (no image) leaves the placeholder.
                                             if (auto target = shown.lock(); target && image) {
                                                 target->setBackgroundImage(image, ui::ControlState::Normal);
                                             }
                                         });
}
