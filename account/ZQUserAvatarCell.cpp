/*
 * Builds the avatar row. It binds the title and picture outlets, loads the layout, then rounds,
 * borders and clips the picture. Each layout pass brings the picture to the front of its parent
 * view.
 */
#include "account/ZQUserAvatarCell.h"

ZQUserAvatarCell::ZQUserAvatarCell(std::string reuseIdentifier)
    : TableViewCell(Style::Default, std::move(reuseIdentifier))
{
    outlet("titleLabel", titleLabel_);
    outlet("cellImageView", cellImageView_);
    loadContentLayout("ZQUserAvatarCell", *this);
    setSelectionStyle(SelectionStyle::None);
    if (auto* picture = cellImageView()) {
        picture->layer().setCornerRadius(5);
        picture->layer().setBorderWidth(1);
        picture->layer().setBorderColor(ui::Color::rgb(240, 241, 241));
        picture->setClipsToBounds(true);
    }
}

void ZQUserAvatarCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    auto picture = cellImageView_.lock();
    if (picture && picture->superview()) {
        picture->superview()->bringSubviewToFront(picture.get());
    }
}
