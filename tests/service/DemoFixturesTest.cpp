// The demo's answers agree with each other: a mall order shows what was
// bought, where; an insurance order's list of covers sums to its total;
// each product of the mall and each insurer of the quote opens its own.

#include "platform/core/Json.h"
#include "tests/service/FixtureService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixture::FixtureService;

class DemoFixturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.setSignatureCheck(false);
        ASSERT_TRUE(service.start());
        client = std::make_unique<httplib::Client>("127.0.0.1", service.port());
        client->set_read_timeout(3);
    }

    // The `data` object the path answers the form with (empty when none).
    core::Dictionary data(const std::string& path, const std::string& form)
    {
        const auto result = client->Post(("/" + path).c_str(), form, "application/x-www-form-urlencoded");
        const auto json = result ? core::parseJson(result->body) : std::nullopt;
        const auto root = json && json->isDictionary() ? json->dictionary() : nullptr;
        const core::Value& answer = root ? root->get("data") : core::Value();
        EXPECT_TRUE(answer.isDictionary()) << path << "?" << form;
        return answer.isDictionary() ? *answer.dictionary() : core::Dictionary();
    }

    // The objects of a list of the answer.
    static std::vector<core::Dictionary> objects(const core::Value& list)
    {
        std::vector<core::Dictionary> out;
        for (const auto& item : list.isList() ? list.list()->items() : std::vector<core::Value>{}) {
            if (item.isDictionary()) {
                out.push_back(*item.dictionary());
            }
        }
        return out;
    }

    static double yuan(const core::Value& value) { return value.doubleValue(); }

    // Alipay tells the service the pay id was paid.
    void pay(const std::string& payID)
    {
        const auto notice =
            client->Post(("/" + std::string(FixtureService::kNoticePath)).c_str(),
                         "out_trade_no=" + payID + "&trade_status=TRADE_SUCCESS", "application/x-www-form-urlencoded");
        ASSERT_TRUE(notice);
        ASSERT_EQ(notice->body, "success") << payID;
    }

    // The rows of a page of the order list: each one's business number,
    // state, name, property and price.
    std::vector<std::string> listed(const std::string& form)
    {
        std::vector<std::string> rows;
        for (const auto& row : objects(data("safe/order/list", "Token=demo-token-5f2c&" + form).get("List"))) {
            rows.push_back(row.get("BusinessID").text() + " " + row.get("Status").text() + " " +
                           row.get("Name").text() + " " + row.get("PropertyName").text() + " " +
                           row.get("Price").text());
        }
        return rows;
    }

    // The sum of the prices of a list's objects.
    static double sum(const core::Value& list)
    {
        double total = 0;
        for (const auto& item : objects(list)) {
            total += yuan(item.get("Price"));
        }
        return total;
    }

    FixtureService service;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DemoFixturesTest, AMallOrderShowsTheProductPropertyPriceAndCityItWasBoughtWith)
{
    struct Case {
        const char* form;
        const char* title;
        const char* property;
        const char* price;
        const char* city;
    };
    // Bought in a station of the list, or with no station and no property:
    // the fixture's city and the product's first property.
    const Case cases[] = {
        {"ProductID=102&PropertyID=1021&City=13", "全年洗车卡", "五座轿车", "699.00", "上海"},
        {"ProductID=102&PropertyID=1022&City=12", "全年洗车卡", "SUV/MPV", "799.00", "宁波"},
        {"ProductID=101&PropertyID=1011&City=14", "精致洗车", "五座轿车", "39.00", "苏州"},
        {"ProductID=103", "小保养套餐", "五座轿车", "299.00", "杭州"},
        {"ProductID=12&PropertyID=123&City=11", "精致洗车", "七座商务车", "149.00", "杭州"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const auto made = data("safe/order/creat-oak-shop-order", std::string("Token=demo-token-5f2c&") + c.form);
        EXPECT_EQ(made.get("Title").text(), c.title);
        EXPECT_EQ(made.get("PropertyName").text(), c.property);
        EXPECT_EQ(made.get("Price").text(), c.price);
        EXPECT_EQ(made.get("City").text(), c.city);

        const std::string order = made.get("SafeOrderID").text();
        ASSERT_FALSE(order.empty());
        // Awaiting payment: the product to pay for.
        const auto awaiting = data("safe/order/show-order", "Token=demo-token-5f2c&SafeOrderID=" + order);
        ASSERT_TRUE(awaiting.get("OakProduct").isDictionary());
        const auto& product = *awaiting.get("OakProduct").dictionary();
        EXPECT_EQ(product.get("Name").text(), c.title);
        EXPECT_EQ(product.get("PropertyName").text(), c.property);
        EXPECT_EQ(product.get("Price").text(), c.price);
        EXPECT_EQ(awaiting.get("OakPrice").text(), c.price);
        EXPECT_EQ(awaiting.get("InsuranceCity").text(), c.city);
        // Paid: the line bought, with its code.
        pay(made.get("UnitePayID").text());
        const auto shown = data("safe/order/show-order", "Token=demo-token-5f2c&SafeOrderID=" + order);
        const auto lines = objects(shown.get("ProductList"));
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].get("ProductName").text(), c.title);
        EXPECT_EQ(lines[0].get("PropertyName").text(), c.property);
        EXPECT_EQ(lines[0].get("Price").text(), c.price);
        EXPECT_EQ(shown.get("OakPrice").text(), c.price);
        EXPECT_EQ(shown.get("InsuranceCity").text(), c.city);
    }
    // Another order is shown as its fixture has it.
    const auto other = data("safe/order/show-order", "SafeOrderID=201612090006");
    EXPECT_EQ(other.get("InsuranceCity").text(), "杭州");
    const auto lines = objects(other.get("ProductList"));
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].get("ProductName").text(), "小保养套餐");
}

// Each purchase is an order of its own, awaiting payment until its own pay
// id is paid; a payment left (its pay record handed out, no payment made)
// pays nothing; every order is listed with what it was bought with, on the
// whole list and on the tab of its own state, and the list's second page
// stays as it was.
TEST_F(DemoFixturesTest, ThreePurchasesMakeThreeOrdersEachListedInItsOwnState)
{
    const char* const purchases[] = {"ProductID=101&PropertyID=1011&City=14", "ProductID=102&PropertyID=1022&City=12",
                                     "ProductID=103&PropertyID=1031&City=13"};
    std::vector<std::string> orders;
    std::vector<std::string> payIDs;
    for (const char* form : purchases) {
        const auto made = data("safe/order/creat-oak-shop-order", std::string("Token=demo-token-5f2c&") + form);
        orders.push_back(made.get("SafeOrderID").text());
        payIDs.push_back(made.get("UnitePayID").text());
    }
    EXPECT_EQ(orders, (std::vector<std::string>{"201612150008", "201612150009", "201612150010"}));
    EXPECT_EQ(payIDs, (std::vector<std::string>{"UP201612150008", "UP201612150009", "UP201612150010"}));

    // The second one paid; the first one's payment left on its pay record.
    ASSERT_FALSE(data("safe/order/go", "Type=2&UnitePayID=" + payIDs[0]).get("CorePayData").text().empty());
    pay(payIDs[1]);
    const char* const states[] = {"3", "4", "3"};
    const char* const titles[] = {"精致洗车", "全年洗车卡", "小保养套餐"};
    for (std::size_t at = 0; at < orders.size(); ++at) {
        SCOPED_TRACE(orders[at]);
        const auto shown = data("safe/order/show-order", "Token=demo-token-5f2c&SafeOrderID=" + orders[at]);
        EXPECT_EQ(shown.get("SafeOrderID").text(), orders[at]);
        EXPECT_EQ(shown.get("UnitePayID").text(), payIDs[at]);
        EXPECT_EQ(shown.get("Status").text(), states[at]);
        EXPECT_EQ(shown.get("OakProduct").dictionary()->get("Name").text(), titles[at]);
        const auto lines = objects(shown.get("ProductList"));
        // Only a paid order shows what was bought with its code.
        ASSERT_EQ(lines.size(), std::string(states[at]) == "4" ? 1U : 0U);
        for (const auto& line : lines) {
            EXPECT_EQ(line.get("ProductName").text(), titles[at]);
            EXPECT_FALSE(line.get("ExchangeCode").text().empty());
        }
    }

    using Rows = std::vector<std::string>;
    const Rows whole = listed("Page=1&OrderStatus=-1");
    ASSERT_GE(whole.size(), 3U);
    EXPECT_EQ(Rows(whole.begin(), whole.begin() + 3),
              (Rows{"SC201612150010 3 小保养套餐 五座轿车 299.00", "SC201612150009 4 全年洗车卡 SUV/MPV 799.00",
                    "SC201612150008 3 精致洗车 五座轿车 39.00"}));
    const Rows awaiting = listed("Page=1&OrderStatus=1");
    EXPECT_EQ(Rows(awaiting.begin(), awaiting.begin() + std::min<std::size_t>(2, awaiting.size())),
              (Rows{"SC201612150010 3 小保养套餐 五座轿车 299.00", "SC201612150008 3 精致洗车 五座轿车 39.00"}));
    const Rows paid = listed("Page=1&OrderStatus=0");
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(paid.front(), "SC201612150009 4 全年洗车卡 SUV/MPV 799.00");
    for (const auto& row : paid) {
        EXPECT_FALSE(row.starts_with("SC201612150008") || row.starts_with("SC201612150010")) << row;
    }
    // Every row of the whole list is on one of its pages, counted by its total.
    const Rows second = listed("Page=2&OrderStatus=-1");
    EXPECT_EQ(second.size(), 3U);
    const auto total = data("safe/order/list", "Token=demo-token-5f2c&Page=2&OrderStatus=-1").get("Total");
    EXPECT_EQ(total.text(), std::to_string(whole.size() + second.size()));
}

TEST_F(DemoFixturesTest, EveryInsuranceOrdersListSumsToItsTotal)
{
    // TW201612100005 is paid; the others await payment or review, and the
    // order a submission opens (201612140001) answers from the plain files.
    for (const char* order : {"201612100005", "201612080007", "201612120003", "201612130002", "201612140003",
                              "201612160009", "201612170010", "201612140001"}) {
        SCOPED_TRACE(order);
        const std::string form = std::string("Token=demo-token-5f2c&SafeOrderID=") + order;
        const auto shown = data("safe/order/show-order", form);
        ASSERT_EQ(shown.get("Type").text(), "1");
        const auto list = data("safe/order/show-insurance", form);
        EXPECT_EQ(list.get("Price").text(), shown.get("Price").text()) << "合计";
        EXPECT_EQ(list.get("InsuranceCompany").text(), shown.get("InsuranceCompany").text());
        const double own = yuan(list.get("OakPrice"));
        EXPECT_NEAR(sum(list.get("OakProductArr")), own, 0.005) << "the own package's items";
        const auto& types = list.get("InsuranceType");
        ASSERT_TRUE(types.isDictionary());
        double covers = 0;
        for (const char* section : {"BaseInsurance", "ExtraInsurance", "NoEven", "StrictInsurance"}) {
            covers += sum(types.dictionary()->get(section));
        }
        EXPECT_NEAR(covers, yuan(list.get("InsurancePrice")), 0.005) << "the insurer's covers";
        EXPECT_NEAR(own + covers, yuan(shown.get("Price")), 0.005) << "every row of the list";
    }
}

TEST_F(DemoFixturesTest, EachProductOfTheMallOpensItsOwnDetailAtItsListedPrice)
{
    int products = 0;
    for (const char* form :
         {"Page=1", "Page=2", "CategoryID=2", "Comment=1", "CityStationID=12", "CityStationID=12&Page=2"}) {
        const auto page = data("safe/product/list", form);
        const auto& content = page.get("content");
        ASSERT_TRUE(content.isDictionary()) << form;
        for (const auto& product : objects(content.dictionary()->get("list"))) {
            const std::string id = product.get("ProductID").text();
            SCOPED_TRACE(id);
            ++products;
            const auto detail = data("safe/product/detail", "ProductID=" + id);
            const auto& info = detail.get("prodoctInfo");
            ASSERT_TRUE(info.isDictionary());
            EXPECT_EQ(info.dictionary()->get("ProductID").text(), id);
            EXPECT_EQ(info.dictionary()->get("Name").text(), product.get("Name").text());
            EXPECT_DOUBLE_EQ(yuan(info.dictionary()->get("Price")), yuan(product.get("Price")));
            const auto properties = objects(detail.get("property"));
            ASSERT_FALSE(properties.empty());
            EXPECT_DOUBLE_EQ(yuan(properties[0].get("Price")), yuan(product.get("Price")));
        }
    }
    EXPECT_GE(products, 12);
}

TEST_F(DemoFixturesTest, EachQuoteOpensItsOwnInsurerAtItsQuotedPrice)
{
    const auto quote = data("safe/standard-price/insurance-quote", "City=330100&Price=20");
    const auto insurers = objects(quote.get("InsuranceCompany"));
    ASSERT_GE(insurers.size(), 12U);
    for (const auto& insurer : insurers) {
        const std::string id = insurer.get("InsuranceCompanyID").stringValue();
        SCOPED_TRACE(id);
        const auto detail = data("safe/standard-price/insurance-detail", "InsuranceCompanyID=" + id);
        const auto& company = detail.get("InsuranceCompany");
        ASSERT_TRUE(company.isDictionary());
        EXPECT_EQ(company.dictionary()->get("InsuranceCompany").text(), insurer.get("InsuranceCompany").text());
        EXPECT_NEAR(yuan(company.dictionary()->get("TotalPrice")), yuan(insurer.get("Price")), 0.005);
        EXPECT_NEAR(yuan(company.dictionary()->get("MarketPrice")), yuan(insurer.get("MarketPrice")), 0.005);
    }
}

} // namespace
