#pragma once

#include "platform/core/Value.h"
#include "tests/service/FixtureFiles.h"
#include "tests/service/RecordedRequest.h"
#include "tests/service/Response.h"

#include <map>
#include <mutex>
#include <string>

namespace fixture {

// The demo's mall orders agree with what was bought. An order for a product
// ("safe/order/creat-oak-shop-order") is answered with the product's name,
// picture and rebate, the property's name and price as the product's own
// detail gives them (the property sent, else the product's first) and the
// name of the city station sent, as the station list names it; its order
// number and pay id stay the fixture's. The service keeps what each such
// order was made of, and its page ("safe/order/show-order") and its row in
// the order list ("safe/order/list") show that product, property, price and
// city in place of the fixture's.
class MallOrders {
public:
    static constexpr const char* kMakePath = "safe/order/creat-oak-shop-order";
    static constexpr const char* kShowPath = "safe/order/show-order";
    static constexpr const char* kListPath = "safe/order/list";

    explicit MallOrders(const FixtureFiles& files) : files_(files) {}

    // The answer the fixture files gave, made to agree with the orders made
    // so far; any other path's answer as it is.
    [[nodiscard]] Response agreeing(const RecordedRequest& request, Response answer, const std::string& baseURL);

private:
    struct Bought {
        std::string title;
        std::string property;
        std::string price;
        std::string city;
        std::string picture;
        std::string rebate;
    };

    [[nodiscard]] Response made(const RecordedRequest& request, Response answer, const std::string& baseURL);
    [[nodiscard]] Response shown(const RecordedRequest& request, Response answer);
    [[nodiscard]] Response listed(Response answer);
    // The `data` object of the answer of a fixture path the fields choose.
    [[nodiscard]] core::DictionaryPtr fixtureData(const std::string& path, const std::string& baseURL,
                                                  const FixtureFiles::Fields& fields) const;
    // The station's name in the station list, or empty.
    [[nodiscard]] std::string stationName(const std::string& stationID, const std::string& baseURL) const;

    const FixtureFiles& files_;
    std::mutex mutex_;
    // What each order made was made of, by its SafeOrderID.
    std::map<std::string, Bought> bought_;
};

} // namespace fixture
