#pragma once

#include "api/endpoints/ZQMyMessageHttp.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One message on a card, from the layout "ZQMsgCenterCell": its title,
// time and content; an unread message has an orange dot before its title,
// a read one is greyed.
class ZQMsgCenterCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    explicit ZQMsgCenterCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQMsgCenterCell"; }

    // Fills the cell from the message; the card grows with a long content
    // within a screen `width` wide.
    void showMessage(const MessageData& message, double width);
    void layoutSubviews() override;

    [[nodiscard]] ui::View* background() const { return background_.lock().get(); }
    [[nodiscard]] ui::Label* discountLabel() const { return discountLabel_.lock().get(); }
    [[nodiscard]] ui::Label* instimeLabel() const { return instimeLabel_.lock().get(); }
    [[nodiscard]] ui::Label* contentsLabel() const { return contentsLabel_.lock().get(); }
    [[nodiscard]] ui::Label* checkLabel() const { return checkLabel_.lock().get(); }
    [[nodiscard]] ui::ImageView* headlineImageView() const { return headlineImageView_.lock().get(); }
    // The unread dot; null while the message is read.
    [[nodiscard]] ui::ImageView* unreadDot() const { return unreadDot_.get(); }

private:
    void restoreLayout();

    std::weak_ptr<ui::View> background_;
    std::weak_ptr<ui::ImageView> backImage_;
    std::weak_ptr<ui::View> unreadView_;
    std::weak_ptr<ui::Label> discountLabel_;
    std::weak_ptr<ui::Label> instimeLabel_;
    std::weak_ptr<ui::Label> contentsLabel_;
    std::weak_ptr<ui::Label> checkLabel_;
    std::weak_ptr<ui::ImageView> headlineImageView_;
    std::shared_ptr<ui::ImageView> unreadDot_;
    // The layout's looks, put back before each message.
    ui::Rect titleFrame_;
    ui::Rect cardFrame_;
    ui::Color titleColor_;
    ui::Color timeColor_;
    ui::Color contentColor_;
    ui::Color headlineColor_;
};
