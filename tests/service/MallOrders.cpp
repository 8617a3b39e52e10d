#include "tests/service/MallOrders.h"

#include "platform/core/Json.h"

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
    if (!data || !change(*data)) {
        return answer;
    }
    answer.body = core::writeJson(*json);
    return answer;
}

void setText(core::Dictionary& object, const char* key, const std::string& text)
{
    if (!text.empty()) {
        object.set(key, core::Value(text));
    }
}

} // namespace

Response MallOrders::agreeing(const RecordedRequest& request, Response answer, const std::string& baseURL)
{
    if (request.path == kMakePath) {
        return made(request, std::move(answer), baseURL);
    }
    if (request.path == kShowPath) {
        return shown(request, std::move(answer));
    }
    if (request.path == kListPath) {
        return listed(std::move(answer));
    }
    return answer;
}

core::DictionaryPtr MallOrders::fixtureData(const std::string& path, const std::string& baseURL,
                                            const FixtureFiles::Fields& fields) const
{
    const auto answer = files_.json(path, baseURL, fields);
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
    const bool named = station && station->get("CityStationID").stringValue() == stationID;
    return named ? station->get("CityStationName").stringValue() : std::string();
}

Response MallOrders::made(const RecordedRequest& request, Response answer, const std::string& baseURL)
{
    const std::string productID = request.field("ProductID").value_or("");
    const auto detail = fixtureData("safe/product/detail", baseURL, {{"ProductID", productID}});
    const core::Value& info = detail ? detail->get("prodoctInfo") : core::Value();
    if (!info.isDictionary()) {
        return answer;
    }
    return withChangedData(std::move(answer), [&](core::Dictionary& order) {
        const auto& product = *info.dictionary();
        const auto property =
            entryWith(detail->get("property"), "PropertyID", request.field("PropertyID").value_or(""));
        Bought bought{product.get("Name").stringValue(),
                      property ? property->get("PropertyName").stringValue() : std::string(),
                      (property ? property->get("Price") : product.get("Price")).stringValue(),
                      stationName(request.field("City").value_or(""), baseURL),
                      product.get("ListImg").stringValue(),
                      product.get("RebatePercent").stringValue()};
        order.set("Title", core::Value(bought.title));
        order.set("PropertyName", core::Value(bought.property));
        setText(order, "Price", bought.price);
        setText(order, "City", bought.city);
        setText(order, "ListImg", bought.picture);
        setText(order, "RebatePercent", bought.rebate);
        std::lock_guard lock(mutex_);
        bought_[order.get("SafeOrderID").stringValue()] = std::move(bought);
        return true;
    });
}

Response MallOrders::shown(const RecordedRequest& request, Response answer)
{
    Bought bought;
    {
        std::lock_guard lock(mutex_);
        const auto found = bought_.find(request.field("SafeOrderID").value_or(""));
        if (found == bought_.end()) {
            return answer;
        }
        bought = found->second;
    }
    return withChangedData(std::move(answer), [&bought](core::Dictionary& order) {
        const auto line = entryWith(order.get("ProductList"), "ProductName", "");
        if (!line) {
            return false;
        }
        line->set("ProductName", core::Value(bought.title));
        line->set("PropertyName", core::Value(bought.property));
        setText(*line, "Price", bought.price);
        setText(order, "OakPrice", bought.price);
        setText(order, "InsuranceCity", bought.city);
        return true;
    });
}

Response MallOrders::listed(Response answer)
{
    std::map<std::string, Bought> bought;
    {
        std::lock_guard lock(mutex_);
        bought = bought_;
    }
    if (bought.empty()) {
        return answer;
    }
    return withChangedData(std::move(answer), [&bought](core::Dictionary& page) {
        const core::Value& rows = page.get("List");
        if (!rows.isList()) {
            return false;
        }
        for (const auto& row : *rows.list()) {
            const auto found =
                row.isDictionary() ? bought.find(row.dictionary()->get("SafeOrderID").stringValue()) : bought.end();
            if (found == bought.end()) {
                continue;
            }
            auto& shown = *row.dictionary();
            shown.set("Name", core::Value(found->second.title));
            shown.set("PropertyName", core::Value(found->second.property));
            setText(shown, "Price", found->second.price);
            setText(shown, "ListImg", found->second.picture);
        }
        return true;
    });
}

} // namespace fixture
