/*
 * Chooses which screen shows an order and builds it. Both public route forms reduce to the private
 * one, which maps a state code to a Route. makeScreen turns that Route into a view controller
 * carrying the order id and the share flag. lookup joins the two to an order-show request whose
 * answer pushes the screen.
 */
#include "order/ZQOrderRouting.h"

#include "api/ZQUserInfoAD.h"
#include "mall/ZQShangeChengNoVC.h"
#include "mall/ZQshangchengOrderVC.h"
#include "order/ZQOrderDetailVC.h"
#include "order/ZQOrderFinishDetailVC.h"
#include "order/ZQOrderStatus.h"
#include "order/ZQOrderType.h"
#include "shell/ZQViewController.h"

ZQOrderRouting::Route ZQOrderRouting::route(const ZQOrderShowData& answer)
{
    // A mall order's answer carries a non-empty OakProduct, so the product decides state 3 in the
    // lookup form.
    const bool hasProduct = !core::isEmptyValue(answer.valueForKey("OakProduct"));
    return route(answer.Status(), ZQOrderType::isMall(answer.Type()), hasProduct);
}

ZQOrderRouting::Route ZQOrderRouting::route(const OrderListData& row)
{
    const bool mallType = ZQOrderType::isMall(row.Type());
    // The list form has no product to look at, so the type decides state 3 as well as states 4 and
    // 5.
    return route(row.Status(), mallType, mallType);
}

ZQOrderRouting::Route ZQOrderRouting::route(const core::Value& status, bool mallType, bool unpaidMallOrder)
{
    const auto code = ZQOrderStatus::fromValue(status);
    // A status outside 1 to 5, such as "0" or "7", gives the empty Route, whose screen is None.
    if (!code) {
        return {};
    }
    // The detail screen is told the state itself: status "5" of an insurance order gives
    // OrderDetail with type "5".
    const Route detail{Screen::OrderDetail, std::to_string(*code)};
    switch (*code) {
    case ZQOrderStatus::AwaitingReview:
    case ZQOrderStatus::ReviewFailed: return detail;
    // For example, state 3 with a product in the lookup answer opens the unpaid mall screen;
    // without one, it opens the detail with type "3".
    case ZQOrderStatus::AwaitingPayment: return unpaidMallOrder ? Route{Screen::MallOrderUnpaid, {}} : detail;
    case ZQOrderStatus::Paid: return {mallType ? Screen::MallOrderPaid : Screen::OrderFinishDetail, {}};
    case ZQOrderStatus::Cancelled: return mallType ? Route{Screen::MallOrderUnpaid, {}} : detail;
    }
    return {};
}

std::shared_ptr<ZQOrderLookupVC> ZQOrderRouting::makeScreen(const Route& route, const std::string& safeOrderID,
                                                            bool shareBaidu)
{
    std::shared_ptr<ZQOrderLookupVC> screen;
    switch (route.screen) {
    case Screen::None: return nullptr;
    case Screen::OrderDetail: {
        auto detail = std::make_shared<ZQOrderDetailVC>();
        detail->setType(route.type);
        screen = detail;
        break;
    }
    case Screen::OrderFinishDetail: screen = std::make_shared<ZQOrderFinishDetailVC>(); break;
    case Screen::MallOrderUnpaid: screen = std::make_shared<ZQShangeChengNoVC>(); break;
    case Screen::MallOrderPaid: screen = std::make_shared<ZQshangchengOrderVC>(); break;
    }
    // Every screen built gets the id and the flag the same way, whatever its kind.
    if (screen) {
        screen->setSafeOrderID(safeOrderID);
        screen->setShareBaidu(shareBaidu);
    }
    return screen;
}

ZQOrderRouting::Lookup ZQOrderRouting::lookup(ZQViewController& caller, const std::string& safeOrderID)
{
    auto endpoint = ZQOrderShowHttp::create();
    endpoint->parameter()->setToken(ZQUserInfoAD::defaultUserInfoAD().userZQToken());
    endpoint->parameter()->setSafeOrderID(core::Value(safeOrderID));
    // send() calls back only while the caller lives.
    auto opened = [&caller, safeOrderID](ZQOrderShowHttp& answered) {
        // The share flag is off for screens opened through a lookup, and a state with no screen
        // pushes nothing.
        if (auto screen = makeScreen(route(*answered.resultModel()), safeOrderID, false)) {
            caller.pushNewViewController(std::move(screen));
        }
    };
    return {std::move(endpoint), {.spinner = "加载中...", .valid = std::move(opened)}};
}
