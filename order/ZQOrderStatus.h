#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Color.h"

#include <optional>
#include <string>

// The state of an order, carried as text in `Status` of the order list's
// rows and of the order lookup's answer, and read as an integer (a text
// that does not start with a number reads as 0). Each state has one text,
// a blank before and after its words, and a colour in the order list and
// in the order detail. Codes outside 1 to 5 have neither.
class ZQOrderStatus {
public:
    enum Code { AwaitingReview = 1, ReviewFailed = 2, AwaitingPayment = 3, Paid = 4, Cancelled = 5 };

    // How a state shows: its text and the colour of that text.
    struct Look {
        std::string text;
        ui::Color color;
    };

    ZQOrderStatus() = delete;

    // The state of the value, or none for a code outside 1 to 5.
    [[nodiscard]] static std::optional<Code> fromValue(const core::Value& status);
    // " 等待审核 ", " 审核失败 ", " 待付款 ", " 已付款 " or " 订单取消 ".
    [[nodiscard]] static std::string text(Code code);
    // The state button of an order in the list.
    [[nodiscard]] static std::optional<Look> listLook(const core::Value& status);
    // The state label of the order detail; none for an order awaiting
    // payment, whose detail shows its pay bar instead.
    [[nodiscard]] static std::optional<Look> detailLook(const core::Value& status);
};
