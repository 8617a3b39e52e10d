#pragma once

#include "platform/core/Value.h"
#include "tests/service/FixtureFiles.h"
#include "tests/service/RecordedRequest.h"
#include "tests/service/Response.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fixture {

// The demo's mall orders: each purchase is an order of its own. An order
// for a product ("safe/order/creat-oak-shop-order") is answered from its
// fixture file with an order number and pay id of its own (the file's
// order number for the first purchase, counting up from it for each later
// one; the pay id "UP" and the order number) and with the product's name,
// picture and rebate, the property's name and price as the product's own
// detail gives them (the property sent, else the product's first) and the
// name of the city station sent, as the station list names it.
//
// An order made awaits payment until its pay id is paid. Its page
// ("safe/order/show-order") is the page of the fixture's order number, as
// the fixture files answer it unpaid or (once the order's pay id is paid)
// paid, showing the order's own number, pay id, product, property, price
// and city. The order list ("safe/order/list") shows every order made, the
// latest first, on the first page of the whole list and of the tab of its
// state ("OrderStatus" 1 awaiting payment, 0 paid), each row with its own
// state and what it was bought with; the total of every page counts them.
class MallOrders {
public:
    static constexpr const char* kMakePath = "safe/order/creat-oak-shop-order";
    static constexpr const char* kShowPath = "safe/order/show-order";
    static constexpr const char* kListPath = "safe/order/list";

    explicit MallOrders(const FixtureFiles& files) : files_(files) {}

    // The answer the fixture files gave, made to agree with the orders made
    // so far and the pay ids paid; any other path's answer as it is.
    [[nodiscard]] Response agreeing(const RecordedRequest& request, Response answer, const std::string& baseURL,
                                    const std::set<std::string>& paid);

private:
    struct Bought {
        std::string title;
        std::string property;
        std::string price;
        std::string city;
        std::string picture;
        std::string rebate;
        std::string productID;
        std::string propertyID;
    };
    // An order made: its own number and pay id, the fixture's it was made
    // from, when and what with.
    struct Made {
        std::string orderID;
        std::string payID;
        std::string fixtureOrderID;
        std::string fixturePayID;
        std::string time;
        Bought bought;
    };

    [[nodiscard]] Response made(const RecordedRequest& request, Response answer, const std::string& baseURL);
    [[nodiscard]] Response shown(const RecordedRequest& request, Response answer, const std::string& baseURL,
                                 const std::set<std::string>& paid);
    [[nodiscard]] Response listed(const RecordedRequest& request, Response answer, const std::string& baseURL,
                                  const std::set<std::string>& paid);
    // The fixture's page of the order, unpaid or paid, showing the order.
    [[nodiscard]] std::optional<Response> page(const Made& order, const std::string& baseURL, bool paid) const;
    // The order's row in the list, in the state its page gives.
    [[nodiscard]] core::Value row(const Made& order, const std::string& baseURL, bool paid) const;
    // The `data` object of the answer of a fixture path the fields choose.
    [[nodiscard]] core::DictionaryPtr fixtureData(const std::string& path, const std::string& baseURL,
                                                  const FixtureFiles::Fields& fields,
                                                  const FixtureFiles::Fields& added = {}) const;
    // The station's name in the station list, or empty.
    [[nodiscard]] std::string stationName(const std::string& stationID, const std::string& baseURL) const;
    // The number of the order made after `count` others from the fixture's.
    [[nodiscard]] static std::string orderNumber(const std::string& fixtureOrderID, std::size_t count);
    [[nodiscard]] std::vector<Made> madeSoFar() const;

    const FixtureFiles& files_;
    mutable std::mutex mutex_;
    // The orders made, in the order they were made.
    std::vector<Made> made_;
};

} // namespace fixture
