#pragma once

#include "api/endpoints/ZQShareRankListHttp.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// A row of the friends ranking, from the layout "ZQShareFriendCell": the
// friend's avatar with the rank on its corner, the name and the amount
// earned. Ranks 1 and 2 sit in orange circles, 3 in a green one, 4 to 9
// plainly centred and from 10 on plainly to the left. The member's own
// row (named "我") shows name and amount in orange. A reused cell shows
// one rank, the one of its row, and nothing of a row shown before.
class ZQShareFriendCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQShareFriendCellIdentfier";

    explicit ZQShareFriendCell(std::string reuseIdentifier = kIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQShareFriendCell"; }

    // Row `index` (0 first) of the ranking.
    void showRank(const ScoreRankData& row, int index);

    // The amount as the ranking shows it: "0元" below 1, "1.23万" from
    // 10000 on, else as the service wrote it.
    [[nodiscard]] static std::string scoreText(const core::Value& score);

    [[nodiscard]] ui::Button* userBtn() const { return userBtn_.lock().get(); }
    [[nodiscard]] ui::Label* userNameLabel() const { return userNameLabel_.lock().get(); }
    [[nodiscard]] ui::Label* userNumLabel() const { return userNumLabel_.lock().get(); }
    [[nodiscard]] ui::ImageView* userImageView() const { return userImageView_.lock().get(); }
    [[nodiscard]] ui::Label* rankLabel() const { return rankLabel_.lock().get(); }

private:
    void showRankLabel(int index);
    void showAvatar(const core::Value& avatar);

    std::weak_ptr<ui::Button> userBtn_;
    std::weak_ptr<ui::Label> userNameLabel_;
    std::weak_ptr<ui::Label> userNumLabel_;
    std::weak_ptr<ui::ImageView> userImageView_;
    std::weak_ptr<ui::Label> rankLabel_;
    // Fetches the avatar for the button; a reused cell's late picture is dropped.
    std::shared_ptr<ui::ImageView> avatarLoader_ = std::make_shared<ui::ImageView>();
    ui::Color nameColor_;
    ui::Color numColor_;
};
