#pragma once

#include "api/endpoints/ZQLocationDeleteHttp.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// One mailing address, from the layout "ZQMyLocationCell": the receiver,
// the phone, the area and street, and the default mark. The address list,
// the order form and the order detail show it.
class ZQMyLocationCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQMyLocationCellIdentfier";
    static constexpr double kRowHeight = 86;

    explicit ZQMyLocationCell(std::string reuseIdentifier);
    [[nodiscard]] std::string className() const override { return "ZQMyLocationCell"; }

    // Receiver, phone, area followed by street; the default mark only for
    // the member's default address when `markDefault` is true.
    void showAddress(const ListDara& address, bool markDefault);

    [[nodiscard]] ui::Label* nameLabel() const { return nameLabel_.lock().get(); }
    [[nodiscard]] ui::Label* phoneLabel() const { return phoneLabel_.lock().get(); }
    [[nodiscard]] ui::Label* locationLabel() const { return locationLabel_.lock().get(); }
    [[nodiscard]] ui::Label* defaultLB() const { return defaultLB_.lock().get(); }
    [[nodiscard]] ui::Label* morenLB() const { return morenLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* jiantouImage() const { return jiantouImage_.lock().get(); }

private:
    std::weak_ptr<ui::Label> nameLabel_;
    std::weak_ptr<ui::Label> phoneLabel_;
    std::weak_ptr<ui::Label> locationLabel_;
    std::weak_ptr<ui::Label> defaultLB_;
    std::weak_ptr<ui::Label> morenLB_;
    std::weak_ptr<ui::ImageView> jiantouImage_;
};
