#pragma once

#include "order/ZQCodeCell.h"

#include <string>

// One redemption code, from the layout "ZQOrderFinshDetailCell": the
// product's title and price, its detail, the code, its expiry date, a
// bordered tag and the stamp of its state: not used yet ("weiduihun"),
// used ("yiduihuan", the tag greyed) or expired ("yiguoqi", every text
// greyed). A row shows only what its own code calls for, whatever code the
// reused cell showed before.
class ZQOrderFinshDetailCell : public ZQCodeCell {
public:
    static constexpr const char* kIdentifier = "ZQOrderFinshDetailCell";
    static constexpr double kHeight = 158;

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
};
