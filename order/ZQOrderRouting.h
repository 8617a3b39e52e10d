#pragma once

#include "api/endpoints/ZQOrderListHttp.h"
#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQOrderLookupVC.h"
#include "shell/ZQRequest.h"

#include <memory>
#include <string>

class ZQViewController;

// Which screen shows one order, by its state (ZQOrderStatus) and type
// (ZQOrderType):
//   1, 2  ZQOrderDetailVC with type "1" or "2", whatever the type
//   3     the unpaid mall order for a mall order, else ZQOrderDetailVC with type "3"
//   4     the paid mall order when Type is 2, else ZQOrderFinishDetailVC
//   5     the unpaid mall order when Type is 2, else ZQOrderDetailVC with type "5"
//   any other state: no screen.
// The two forms differ only in state 3. The order list decides it by the
// row's Type; a lookup answer ("safe/order/show-order") by its OakProduct,
// which is a mall order's product: the answer starts with an empty product
// object, so only an empty list there says "no product".
class ZQOrderRouting {
public:
    enum class Screen { None, OrderDetail, OrderFinishDetail, MallOrderUnpaid, MallOrderPaid };

    struct Route {
        Screen screen = Screen::None;
        std::string type; // ZQOrderDetailVC's type (the order's state); empty for the others
        friend bool operator==(const Route&, const Route&) = default;
    };

    // A lookup ready to send with the caller's send(endpoint, request).
    struct Lookup {
        std::shared_ptr<ZQOrderShowHttp> endpoint;
        ZQRequest<ZQOrderShowHttp> request;
    };

    ZQOrderRouting() = delete;

    // The lookup form, over the answer of an order lookup.
    [[nodiscard]] static Route route(const ZQOrderShowData& answer);
    // The list form, over a row of the order list.
    [[nodiscard]] static Route route(const OrderListData& row);
    // The route's screen, made with its plain initialiser and given the
    // order id and the flag; null for no screen.
    [[nodiscard]] static std::shared_ptr<ZQOrderLookupVC> makeScreen(const Route& route, const std::string& safeOrderID,
                                                                     bool shareBaidu);
    // The lookup of a screen that opens an order by its id (the message
    // centre, the gift list): a fresh endpoint, so the answer routed is this
    // order's, sent with the member's token under "加载中..."; a valid answer
    // pushes the chosen screen, for the id asked, on the caller's
    // navigation stack. An invalid answer shows its message, a failure the
    // network toast (the caller's send does both).
    //
    //   auto lookup = ZQOrderRouting::lookup(*this, message.CoreData().text());
    //   send(lookup.endpoint, std::move(lookup.request));
    [[nodiscard]] static Lookup lookup(ZQViewController& caller, const std::string& safeOrderID);

private:
    [[nodiscard]] static Route route(const core::Value& status, bool mallType, bool unpaidMallOrder);
};
