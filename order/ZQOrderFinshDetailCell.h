#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

#include <array>
#include <memory>
#include <string>

// One redemption code, from the layout "ZQOrderFinshDetailCell": the
// product's title and price, its detail, the code, its expiry date, a
// bordered tag and the stamp of its state: not used yet ("weiduihun"),
// used ("yiduihuan", the tag greyed) or expired ("yiguoqi", every text
// greyed). A row shows only what its own code calls for, whatever code the
// reused cell showed before.
class ZQOrderFinshDetailCell : public ui::TableViewCell, public ui::LayoutOwner {
public:
    static constexpr const char* kIdentifier = "ZQOrderFinshDetailCell";
    static constexpr double kHeight = 158;

    // A code's state.
    enum State { kNotUsed = 0, kUsed = 1, kExpired = 2 };

    struct Code {
        std::string title;
        std::string price;
        std::string code;
        std::string detail;
        std::string expiry;
        core::Value status;
    };

    ZQOrderFinshDetailCell();
    [[nodiscard]] std::string className() const override { return "ZQOrderFinshDetailCell"; }

    void showCode(const Code& code);

    // "兑换码有效期至:" and the expiry: its date and the blank after it
    // (its first 11 characters) when it is that long, else all of it.
    [[nodiscard]] static std::string expiryText(const std::string& expiry);

    [[nodiscard]] ui::Label* userNameLB() const { return userNameLB_.lock().get(); }
    [[nodiscard]] ui::Label* titleLB() const { return titleLB_.lock().get(); }
    [[nodiscard]] ui::Label* textLB() const { return textLB_.lock().get(); }
    [[nodiscard]] ui::Label* duihuanNunLB() const { return duihuanNunLB_.lock().get(); }
    [[nodiscard]] ui::Label* priceLB() const { return priceLB_.lock().get(); }
    [[nodiscard]] ui::ImageView* duihuanImage() const { return duihuanImage_.lock().get(); }
    [[nodiscard]] ui::Label* IntimeLB() const { return IntimeLB_.lock().get(); }
    [[nodiscard]] ui::Label* statusLB() const { return statusLB_.lock().get(); }
    [[nodiscard]] ui::Label* nameTextLB() const { return nameTextLB_.lock().get(); }
    [[nodiscard]] ui::Label* duihuanTextLB() const { return duihuanTextLB_.lock().get(); }

private:
    // The nine labels that an expired code greys, in a fixed order.
    [[nodiscard]] std::array<ui::Label*, 9> labels() const;

    std::weak_ptr<ui::Label> userNameLB_;
    std::weak_ptr<ui::Label> titleLB_;
    std::weak_ptr<ui::Label> textLB_;
    std::weak_ptr<ui::Label> duihuanNunLB_;
    std::weak_ptr<ui::Label> priceLB_;
    std::weak_ptr<ui::ImageView> duihuanImage_;
    std::weak_ptr<ui::Label> IntimeLB_;
    std::weak_ptr<ui::Label> statusLB_;
    std::weak_ptr<ui::Label> nameTextLB_;
    std::weak_ptr<ui::Label> duihuanTextLB_;
    // What the layout gives, restored before each code.
    std::array<ui::Color, 9> layoutColors_{};
    std::string statusText_;
};
