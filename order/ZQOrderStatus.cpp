/*
 * Reads an order's state from its status value and gives each of the five states its text and
 * colours. listLook and detailLook both go through fromValue, so any code outside 1 to 5 shows
 * nothing.
 */
#include "order/ZQOrderStatus.h"

#include "shell/ZQPalette.h"

namespace {

using ZQPalette::kDark;
using ZQPalette::kGreen;
using ZQPalette::kLightGrey;
using ZQPalette::kOrange;

} // namespace

std::optional<ZQOrderStatus::Code> ZQOrderStatus::fromValue(const core::Value& status)
{
    const auto code = status.intValue();
    // Both "0" (also what text not starting with a number reads as) and "6" are rejected here.
    if (code < AwaitingReview || code > Cancelled) {
        return std::nullopt;
    }
    return static_cast<Code>(code);
}

std::string ZQOrderStatus::text(Code code)
{
    switch (code) {
    case AwaitingReview: return " 等待审核 ";
    case ReviewFailed: return " 审核失败 ";
    case AwaitingPayment: return " 待付款 ";
    case Paid: return " 已付款 ";
    case Cancelled: return " 订单取消 ";
    }
    return {};
}

std::optional<ZQOrderStatus::Look> ZQOrderStatus::listLook(const core::Value& status)
{
    const auto code = fromValue(status);
    if (!code) {
        return std::nullopt;
    }
    switch (*code) {
    case AwaitingReview:
    case ReviewFailed: return Look{text(*code), kDark};
    case AwaitingPayment:
    // Awaiting payment and cancelled share orange in the list.
    case Cancelled: return Look{text(*code), kOrange};
    case Paid: return Look{text(*code), kGreen};
    }
    return std::nullopt;
}

std::optional<ZQOrderStatus::Look> ZQOrderStatus::detailLook(const core::Value& status)
{
    const auto code = fromValue(status);
    if (!code || *code == AwaitingPayment) {
        return std::nullopt;
    }
    // Only a paid order shows green in the detail; the review states and cancelled show light
    // grey.
    return Look{text(*code), *code == Paid ? kGreen : kLightGrey};
}
