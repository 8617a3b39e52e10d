#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// The profile's avatar row, from the layout "ZQUserAvatarCell": the title
// and the member's picture in a rounded frame, kept in front of the
// cell's other views.
class ZQUserAvatarCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    explicit ZQUserAvatarCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQUserAvatarCell"; }

    [[nodiscard]] ui::Label* titleLabel() const { return titleLabel_.lock().get(); }
    [[nodiscard]] ui::ImageView* cellImageView() const { return cellImageView_.lock().get(); }

    void layoutSubviews() override;

private:
    std::weak_ptr<ui::Label> titleLabel_;
    std::weak_ptr<ui::ImageView> cellImageView_;
};
