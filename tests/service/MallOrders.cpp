/*
 * Rewrites the answers to the mall's make, show and list requests so that each order a test makes
 * is an order of its own. A make answer takes its title, property, price, city, picture and rebate
 * from the product-detail and city-station fixtures. It takes its order and pay ids from the
 * fixture's, numbered by how many orders came before, and the order is kept in made_. Show and
 * list answers are then built from those kept orders and the set of paid pay ids, so a show or
 * list sees only orders made before it.
 */
#include "tests/service/MallOrders.h"

#include "platform/core/Json.h"

#include <algorithm>
#include <functional>

namespace fixture {

namespace {

// The answer's `data` object, or null when the body is not an answer.
core::DictionaryPtr dataOf(const core::Value& json)
{
    const auto root = json.isDictionary() ? json.dictionary() : nullptr;
    const core::Value& data = root ? root->get("data") : core::Value();
    return data.isDictionary() ? data.dictionary() : nullptr;
}

// The element of a list of objects whose field holds the text, else the
// first element, else null.
core::DictionaryPtr entryWith(const core::Value& list, const char* field, const std::string& text)
{
    if (!list.isList() || list.list()->empty()) {
        return nullptr;
    }
    core::DictionaryPtr first;
    for (const auto& item : *list.list()) {
        if (!item.isDictionary()) {
            continue;
        }
        if (!first) {
            first = item.dictionary();
        }
        // An empty text matches no element, so the first object comes back; a make request with no
        // PropertyID gets the fixture's first property.
        if (!text.empty() && item.dictionary()->get(field).stringValue() == text) {
            return item.dictionary();
        }
    }
    return first;
}

// The answer with its `data` object changed by `change`, which says
// whether it changed it; the answer as it came when its body holds no such
// object or nothing changed.
Response withChangedData(Response answer, const std::function<bool(core::Dictionary&)>& change)
{
    auto json = core::parseJson(answer.body);
    const auto data = json ? dataOf(*json) : nullptr;
    // When there is no data object or the change declines, the body is left exactly as it came
    // rather than rewritten.
    if (!data || !change(*data)) {
        return answer;
    }
    answer.body = core::writeJson(*json);
    return answer;
}

void setText(core::Dictionary& object, const char* key, const std::string& text)
{
    // An empty text keeps whatever the fixture has under the key.
    if (!text.empty()) {
        object.set(key, core::Value(text));
    }
}

bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

Response MallOrders::agreeing(const RecordedRequest& request, Response answer, const std::string& baseURL,
                              const std::set<std::string>& paid)
{
    // Any other path's answer passes through unchanged.
    if (request.path == kMakePath) {
        return made(request, std::move(answer), baseURL);
    }
    if (request.path == kShowPath) {
        return shown(request, std::move(answer), baseURL, paid);
    }
    if (request.path == kListPath) {
        return listed(request, std::move(answer), baseURL, paid);
    }
    return answer;
}

core::DictionaryPtr MallOrders::fixtureData(const std::string& path, const std::string& baseURL,
                                            const FixtureFiles::Fields& fields, const FixtureFiles::Fields& added) const
{
    const auto answer = files_.json(path, baseURL, fields, added);
    const auto json = answer ? core::parseJson(answer->body) : std::nullopt;
    return json ? dataOf(*json) : nullptr;
}

std::string MallOrders::stationName(const std::string& stationID, const std::string& baseURL) const
{
    const auto stations = fixtureData("safe/product/city-station", baseURL, {});
    if (stationID.empty() || !stations) {
        return {};
    }
    const auto station = entryWith(stations->get("stations"), "CityStationID", stationID);
    // entryWith falls back to the first station, so the id is checked again; an unknown id gives
    // an empty name, which setText then ignores, leaving the fixture's City.
    const bool named = station && station->get("CityStationID").stringValue() == stationID;
    return named ? station->get("CityStationName").stringValue() : std::string();
}

std::string MallOrders::orderNumber(const std::string& fixtureOrderID, std::size_t count)
{
    // The first order keeps the fixture's id; later ones add the count, so "0007" with count 2
    // gives 9, padded back to "0009". An id that is not all digits gets a suffix instead, so "A7"
    // with count 1 gives "A7-2".
    if (count == 0) {
        return fixtureOrderID;
    }
    // Allowing at most 18 digits keeps std::stoull and the sum within 64 bits.
    if (!allDigits(fixtureOrderID) || fixtureOrderID.size() > 18) {
        return fixtureOrderID + "-" + std::to_string(count + 1);
    }
    std::string number = std::to_string(std::stoull(fixtureOrderID) + count);
    return std::string(fixtureOrderID.size() > number.size() ? fixtureOrderID.size() - number.size() : 0, '0') + number;
}

std::vector<MallOrders::Made> MallOrders::madeSoFar() const
{
    // Hands out a copy taken under the lock, so callers walk it without holding the lock.
    std::lock_guard lock(mutex_);
    return made_;
}

Response MallOrders::made(const RecordedRequest& request, Response answer, const std::string& baseURL)
{
    const std::string productID = request.field("ProductID").value_or("");
    const std::string propertyID = request.field("PropertyID").value_or("");
    const auto detail = fixtureData("safe/product/detail", baseURL, {{"ProductID", productID}});
    const core::Value& info = detail ? detail->get("prodoctInfo") : core::Value();
    return withChangedData(std::move(answer), [&](core::Dictionary& order) {
        Made made;
        made.fixtureOrderID = order.get("SafeOrderID").stringValue();
        made.fixturePayID = order.get("UnitePayID").stringValue();
        made.time = order.get("Instime").stringValue();
        // A fixture order without SafeOrderID is not an order: the answer stays as it came and
        // nothing is kept.
        if (made.fixtureOrderID.empty()) {
            return false;
        }
        // Without a detail fixture, only the fixture order's own fields are kept as bought.
        if (info.isDictionary()) {
            const auto& product = *info.dictionary();
            const auto property = entryWith(detail->get("property"), "PropertyID", propertyID);
            order.set("Title", core::Value(product.get("Name").stringValue()));
            order.set("PropertyName",
                      core::Value(property ? property->get("PropertyName").stringValue() : std::string()));
            // A chosen property's price wins over the product's.
            setText(order, "Price", (property ? property->get("Price") : product.get("Price")).stringValue());
            setText(order, "City", stationName(request.field("City").value_or(""), baseURL));
            setText(order, "ListImg", product.get("ListImg").stringValue());
            setText(order, "RebatePercent", product.get("RebatePercent").stringValue());
            made.bought.propertyID = property ? property->get("PropertyID").stringValue() : std::string();
        }
        // Read back from the order after the changes, so what is kept matches what the answer
        // shows, including fixture values wherever setText left them.
        made.bought.title = order.get("Title").stringValue();
        made.bought.property = order.get("PropertyName").stringValue();
        made.bought.price = order.get("Price").stringValue();
        made.bought.city = order.get("City").stringValue();
        made.bought.picture = order.get("ListImg").stringValue();
        made.bought.rebate = order.get("RebatePercent").stringValue();
        made.bought.productID = productID;
        // The count and the push happen under one lock, so two makes at once never share a number.
        std::lock_guard lock(mutex_);
        made.orderID = orderNumber(made.fixtureOrderID, made_.size());
        // The pay id follows from the order id: order 0008 pays as UP0008.
        made.payID = "UP" + made.orderID;
        order.set("SafeOrderID", core::Value(made.orderID));
        order.set("UnitePayID", core::Value(made.payID));
        made_.push_back(std::move(made));
        return true;
    });
}

std::optional<Response> MallOrders::page(const Made& order, const std::string& baseURL, bool paid) const
{
    FixtureFiles::Fields added;
    if (paid) {
        // Paid adds the fixture's own pay id, not the new one, so the file is chosen as it would
        // be for the fixture order once paid.
        added.emplace_back(FixtureFiles::kPaidField, order.fixturePayID);
    }
    auto answer = files_.json(kShowPath, baseURL, {{"SafeOrderID", order.fixtureOrderID}}, added);
    if (!answer) {
        return std::nullopt;
    }
    const Bought& bought = order.bought;
    // The page's ids and product details are replaced with the made order's, so a second order
    // shown from the same fixture file shows its own ids and purchase.
    return withChangedData(std::move(*answer), [&](core::Dictionary& shown) {
        shown.set("SafeOrderID", core::Value(order.orderID));
        shown.set("UnitePayID", core::Value(order.payID));
        setText(shown, "OakPrice", bought.price);
        setText(shown, "InsuranceCity", bought.city);
        const core::Value& product = shown.get("OakProduct");
        if (product.isDictionary()) {
            auto& oak = *product.dictionary();
            setText(oak, "ProductID", bought.productID);
            setText(oak, "PropertyID", bought.propertyID);
            oak.set("Name", core::Value(bought.title));
            oak.set("PropertyName", core::Value(bought.property));
            setText(oak, "Price", bought.price);
            setText(oak, "ListImg", bought.picture);
            setText(oak, "RebatePercent", bought.rebate);
        }
        const core::Value& lines = shown.get("ProductList");
        for (const auto& line : lines.isList() ? lines.list()->items() : std::vector<core::Value>{}) {
            if (!line.isDictionary()) {
                continue;
            }
            line.dictionary()->set("ProductName", core::Value(bought.title));
            line.dictionary()->set("PropertyName", core::Value(bought.property));
            setText(*line.dictionary(), "Price", bought.price);
        }
        return true;
    });
}

Response MallOrders::shown(const RecordedRequest& request, Response answer, const std::string& baseURL,
                           const std::set<std::string>& paid)
{
    const std::string orderID = request.field("SafeOrderID").value_or("");
    for (const auto& order : madeSoFar()) {
        if (order.orderID == orderID) {
            // A made order is shown from its fixture page; when no fixture file answers, the
            // answer as it came is kept.
            return page(order, baseURL, paid.contains(order.payID)).value_or(std::move(answer));
        }
    }
    return answer;
}

core::Value MallOrders::row(const Made& order, const std::string& baseURL, bool paid) const
{
    // Type and Status come from the order's page, so a row's status follows whether it is paid;
    // both are empty when no page is found.
    const auto shown = page(order, baseURL, paid);
    const auto json = shown ? core::parseJson(shown->body) : std::nullopt;
    const auto data = json ? dataOf(*json) : nullptr;
    const Bought& bought = order.bought;
    return core::Value(core::makeDictionary({
        {"SafeOrderID", core::Value(order.orderID)},
        {"Type", core::Value(data ? data->get("Type").stringValue() : std::string())},
        {"Status", core::Value(data ? data->get("Status").stringValue() : std::string())},
        {"BusinessID", core::Value("SC" + order.orderID)},
        {"Price", core::Value(bought.price)},
        {"Instime", core::Value(order.time)},
        {"Name", core::Value(bought.title)},
        {"PropertyName", core::Value(bought.property)},
        {"ListImg", core::Value(bought.picture)},
        {"RebatePercent", core::Value(bought.rebate)},
        {"IsActivity", core::Value("0")},
        {"Crossed", core::Value("0")},
        {"TagText", core::Value(core::makeList())},
    }));
}

Response MallOrders::listed(const RecordedRequest& request, Response answer, const std::string& baseURL,
                            const std::set<std::string>& paid)
{
    // The tabs: the whole list, the paid orders, the orders awaiting payment.
    const std::string tab = request.field("OrderStatus").value_or("-1");
    const std::string pageNumber = request.field("Page").value_or("1");
    const bool firstPage = pageNumber == "1" || pageNumber.empty();
    const auto orders = madeSoFar();
    std::size_t counted = 0;
    std::vector<core::Value> rows;
    // Newest orders come first, since the rows are placed ahead of the fixture's.
    for (auto order = orders.rbegin(); order != orders.rend(); ++order) {
        const bool isPaid = paid.contains(order->payID);
        // Tab "-1" takes every order, "0" the paid ones and "1" the unpaid ones; any other tab
        // takes none, so the answer stays as it came.
        if (tab != "-1" && !(tab == "0" && isPaid) && !(tab == "1" && !isPaid)) {
            continue;
        }
        ++counted;
        // Only the first page gets rows, but every page counts them, so Total agrees across pages.
        if (firstPage) {
            rows.push_back(row(*order, baseURL, isPaid));
        }
    }
    if (counted == 0) {
        return answer;
    }
    return withChangedData(std::move(answer), [&](core::Dictionary& page) {
        const core::Value& list = page.get("List");
        if (!list.isList()) {
            return false;
        }
        // Total grows by the orders counted and is written back as text: a fixture Total of 3 with
        // 2 orders gives "5".
        const std::int64_t total = page.get("Total").intValue() + static_cast<std::int64_t>(counted);
        page.set("Total", core::Value(std::to_string(total)));
        auto& items = list.list()->items();
        items.insert(items.begin(), rows.begin(), rows.end());
        return true;
    });
}

} // namespace fixture
