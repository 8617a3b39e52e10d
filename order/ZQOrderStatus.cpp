#include "order/ZQOrderStatus.h"

namespace {

const ui::Color kDark = ui::Color::rgb(51, 51, 51);
const ui::Color kGrey = ui::Color::rgb(199, 199, 199);
const ui::Color kOrange = ui::Color::rgb(235, 91, 38);
const ui::Color kGreen = ui::Color::rgb(137, 202, 158);

} // namespace

std::optional<ZQOrderStatus::Code> ZQOrderStatus::fromValue(const core::Value& status)
{
    const auto code = status.intValue();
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
    return Look{text(*code), *code == Paid ? kGreen : kGrey};
}
