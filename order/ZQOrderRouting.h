#pragma once

#include "api/endpoints/ZQOrderShowHttp.h"
#include "order/ZQOrderLookupVC.h"

#include <memory>
#include <string>

// Which screen shows one order, by the state and type of its lookup
// answer ("safe/order/show-order"):
//   1, 2  ZQOrderDetailVC with type "1" or "2"
//   3     the unpaid mall order when the order is a mall order, else
//         ZQOrderDetailVC with type "3"
//   4     the paid mall order when Type is 2, else ZQOrderFinishDetailVC
//   5     the unpaid mall order when Type is 2, else ZQOrderDetailVC with type "5"
//   any other state: no screen.
// State 3 is told a mall order by a non-empty OakProduct on the push road
// and by Type 2 in the order list.
class ZQOrderRouting {
public:
    enum class Screen { None, OrderDetail, OrderFinishDetail, MallOrderUnpaid, MallOrderPaid };
    enum class Form { Push, List };

    struct Route {
        Screen screen = Screen::None;
        std::string type; // ZQOrderDetailVC's type; empty for the others
        friend bool operator==(const Route&, const Route&) = default;
    };

    ZQOrderRouting() = delete;

    [[nodiscard]] static Route route(const ZQOrderShowData& answer, Form form);
    // The route's screen, made with its plain initialiser and given the
    // order id and the flag; null for no screen.
    [[nodiscard]] static std::shared_ptr<ZQOrderLookupVC> makeScreen(const Route& route, const std::string& safeOrderID,
                                                                     bool shareBaidu);
};
