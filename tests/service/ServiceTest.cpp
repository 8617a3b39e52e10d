#include "platform/core/Json.h"
#include "tests/service/FixtureService.h"
#include "tests/service/Signature.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using fixture::FixtureService;
using fixture::Response;

constexpr const char* kPrefix = "zq@tw";
constexpr const char* kForm = "application/x-www-form-urlencoded";

// Sent as mobile, password, Zone, remark, token, appVersion; signed in byte
// order as Zone, appVersion, mobile, password, remark (an empty value adds
// its bare name), the "nil" field left out. Digest made with
// `printf '%s' '...' | openssl md5`.
constexpr const char* kSignedFields =
    "mobile=13800138000&password=abc%20123&Zone=%E4%B8%8A%E6%B5%B7&remark=&token=nil&appVersion=1.0.0";
constexpr const char* kSignedDigest = "18E361A934FAF4170628CFA68CBD2BDA";

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start());
        client = std::make_unique<httplib::Client>("127.0.0.1", service.port());
        client->set_read_timeout(3);
    }

    httplib::Result post(const std::string& path, const std::string& body)
    {
        return client->Post(("/" + path).c_str(), body, kForm);
    }

    // The "msg" of the JSON envelope the service answered with.
    static std::string message(const httplib::Result& result)
    {
        const auto json = result ? core::parseJson(result->body) : std::nullopt;
        return json && json->isDictionary() ? json->dictionary()->get("msg").stringValue() : "<no envelope>";
    }

    // The `data` object of a JSON answer, or null.
    static core::DictionaryPtr dataOf(const httplib::Result& result)
    {
        const auto json = result ? core::parseJson(result->body) : std::nullopt;
        const auto root = json && json->isDictionary() ? json->dictionary() : nullptr;
        return root && root->get("data").isDictionary() ? root->get("data").dictionary() : nullptr;
    }

    // The order's "Status" as the service shows it now.
    std::string statusOf(const std::string& order)
    {
        const auto shown = dataOf(post("safe/order/show-order", "SafeOrderID=" + order));
        return shown ? shown->get("Status").stringValue() : std::string();
    }

    // What a pay record of the channel's type hands out for the pay id: the
    // bank's page, or UnionPay's transaction number.
    std::string payDataOf(const std::string& type, const std::string& payID)
    {
        const auto record = dataOf(post("safe/order/go", "Type=" + type + "&UnitePayID=" + payID));
        return record ? record->get("CorePayData").stringValue() : std::string();
    }

    FixtureService service{FixtureService::defaultFixtureFolder(), kPrefix};
    std::unique_ptr<httplib::Client> client;
};

TEST(SignatureTest, MatchesDigestMadeByOpenSslCommand)
{
    const std::vector<std::pair<std::string, std::string>> fields{
        {"mobile", "13800138000"}, {"password", "abc 123"}, {"Zone", "上海"},
        {"remark", ""},            {"token", "nil"},        {"appVersion", "1.0.0"},
        {"Signature", "ignored"}};
    EXPECT_EQ(fixture::expectedSignature(kPrefix, fields), kSignedDigest);
}

TEST_F(ServiceTest, ChecksSignatureOfFormFields)
{
    struct Case {
        const char* name;
        std::string signature;
        bool check;
        bool matched;
        const char* message;
    };
    const Case cases[] = {
        {"right", kSignedDigest, true, true, ""},
        {"wrong", "00000000000000000000000000000000", true, false, "签名错误"},
        {"lower-case hex", "c2969a83073b5d099dee0d5ca6d5d8c5", true, false, "签名错误"},
        {"missing", "", true, false, "签名错误"},
        {"wrong, check off", "0", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.setSignatureCheck(c.check);
        service.clearRequests();
        const std::string body =
            std::string(kSignedFields) + (c.signature.empty() ? "" : "&Signature=" + c.signature);
        const auto result = post("safe/index/version", body);
        ASSERT_TRUE(result);
        EXPECT_EQ(message(result), c.message);
        ASSERT_EQ(service.requestCount(), 1u);
        EXPECT_EQ(service.requests()[0].signatureMatched, c.matched);
    }
}

TEST_F(ServiceTest, SignsTextPartsOfMultipartButNotTheFile)
{
    // printf '%s' 'zq@twcarNo沪A12345userId42' | openssl md5
    const httplib::MultipartFormDataItems parts{
        {"userId", "42", "", ""},
        {"carNo", "沪A12345", "", ""},
        {"Signature", "1879EF61996371D5D66DE717FECA91B4", "", ""},
        {"photo", std::string("\x89PNG\0\x01", 6), "car.png", "image/png"},
    };
    const auto result = client->Post("/safe/car/upload", parts);
    ASSERT_TRUE(result);
    EXPECT_EQ(message(result), "no fixture");
    ASSERT_EQ(service.requestCount(), 1u);
    const auto recorded = service.requests()[0];
    EXPECT_TRUE(recorded.signatureMatched);
    ASSERT_EQ(recorded.parts.size(), 4u);
    EXPECT_EQ(recorded.parts[3].fileName, "car.png");
    EXPECT_EQ(recorded.parts[3].bytes, std::string("\x89PNG\0\x01", 6));
}

TEST_F(ServiceTest, AnswersInOrderOfPreference)
{
    service.setSignatureCheck(false);
    struct Case {
        const char* path;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"safe/index/version", 200, ""},           // fixture file
        {"safe/no/such", 404, "no fixture"},       // nothing
        {"index/version", 404, "no fixture"},      // fixture files serve "safe/" only
        {"safe/../safe/index/version", 404, "no fixture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = post(c.path, "a=1");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(message(result), c.message);
    }
}

TEST_F(ServiceTest, APageOfAListComesFromItsOwnFileWhenThereIsOne)
{
    service.setSignatureCheck(false);
    struct Case {
        const char* form;
        const char* firstModel;
    };
    // Page 1 and pages without a file of their own answer from the list's file.
    const Case cases[] = {
        {"Page=1", "大众FV7146FBDBG 宝来 1.4T 自动 舒适型"},
        {"Page=2", "大众FV7186TATG 宝来 1.8T 自动 豪华型"},
        {"Page=7", "大众FV7146FBDBG 宝来 1.4T 自动 舒适型"},
        {"Page=..%2F..%2Findex", "大众FV7146FBDBG 宝来 1.4T 自动 舒适型"},
        {"VinCode=LFV", "大众FV7146FBDBG 宝来 1.4T 自动 舒适型"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const auto result = post("safe/car/getCarList", c.form);
        ASSERT_TRUE(result);
        const auto json = core::parseJson(result->body);
        ASSERT_TRUE(json && json->isDictionary());
        const auto models = json->dictionary()->get("data").dictionary()->get("CarList").list();
        ASSERT_TRUE(models && !models->empty());
        EXPECT_EQ(models->items().front().text(), c.firstModel);
    }
}

TEST_F(ServiceTest, TheFileWhoseNameMatchesMostFieldsAnswers)
{
    service.setSignatureCheck(false);
    struct Case {
        const char* form;
        const char* firstName;
    };
    // Tab and page both, the page alone, the tab alone, neither.
    const Case cases[] = {
        {"Cate=2&Page=2", "沪B6T903 交强险+商业险"},
        {"Page=2&Cate=3", "好友周女士出单"},
        {"Cate=1&Page=2", "浙A88C21 商业险"},
        {"Cate=3&Page=1", "好友李女士出单"},
        {"Cate=1&Page=1", "粤A12345 交强险+商业险"},
        {"Cate=4&Page=1", "粤A12345 交强险+商业险"},
        {"Cate=3.page2", "粤A12345 交强险+商业险"},
        {"Cate=..%2Findex-score", "粤A12345 交强险+商业险"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const auto result = post("safe/index/index-income", c.form);
        ASSERT_TRUE(result);
        const auto json = core::parseJson(result->body);
        ASSERT_TRUE(json && json->isDictionary());
        const auto records = json->dictionary()->get("data").dictionary()->get("List").list();
        ASSERT_TRUE(records && !records->empty());
        EXPECT_EQ(records->items().front().dictionary()->get("Name").text(), c.firstName);
    }
    // Another phone number gets another member's session.
    for (const auto& [form, token] : {std::pair{"Mobile=13900139000&VerifyCode=123456", "agent-demo-8e41"},
                                      std::pair{"Mobile=13800138000&VerifyCode=123456", "demo-token-5f2c"}}) {
        const auto json = core::parseJson(post("safe/login/do-login", form)->body);
        ASSERT_TRUE(json && json->isDictionary());
        EXPECT_EQ(json->dictionary()->get("data").dictionary()->get("Token").text(), token) << form;
    }
}

TEST_F(ServiceTest, ScriptedAnswersComeFirstAndTheLastRepeats)
{
    service.setSignatureCheck(false);
    service.answer("safe/index/version", core::Value(core::makeDictionary({{"msg", core::Value("first")}})));
    service.answerRaw("/safe/index/version", Response{500, "text/plain", "{\"msg\":\"second\"}", 0});
    const char* expected[][2] = {{"first", "200"}, {"second", "500"}, {"second", "500"}};
    for (const auto& [text, status] : expected) {
        const auto result = post("safe/index/version", "a=1");
        ASSERT_TRUE(result);
        EXPECT_EQ(message(result), text);
        EXPECT_EQ(std::to_string(result->status), status);
    }
    service.clearAnswers();
    EXPECT_EQ(message(post("safe/index/version", "a=1")), "");
}

TEST_F(ServiceTest, ClearingOnePathKeepsTheOthersAnswers)
{
    service.setSignatureCheck(false);
    service.answerRaw("safe/index/version", Response{200, "application/json", R"({"msg":"scripted"})", 0});
    service.answerRaw("safe/index/banner", Response{200, "application/json", R"({"msg":"kept"})", 0});

    service.clearAnswers("/safe/index/version");

    EXPECT_EQ(message(post("safe/index/version", "a=1")), "");
    EXPECT_EQ(message(post("safe/index/banner", "a=1")), "kept");
}

TEST_F(ServiceTest, FillsInItsAddressInFixtureFiles)
{
    service.setSignatureCheck(false);
    const auto result = post("safe/index/banner", "");
    ASSERT_TRUE(result);
    EXPECT_NE(result->body.find("\"" + service.baseURL() + "images/pixel.png\""), std::string::npos) << result->body;
}

TEST_F(ServiceTest, ServesStaticFilesToGet)
{
    struct Case {
        const char* path;
        int status;
        const char* contentType;
    };
    const Case cases[] = {
        {"/images/pixel.png", 200, "image/png"},
        {"/agreement.html", 200, "text/html; charset=utf-8"},
        {"/images", 404, "text/plain; charset=utf-8"},
        {"/missing.png", 404, "text/plain; charset=utf-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = client->Get(c.path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.contentType);
    }
    const auto png = client->Get("/images/pixel.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->body.substr(0, 4), "\x89PNG");
    EXPECT_EQ(service.requests().back().method, "GET");
}

TEST_F(ServiceTest, AScriptedRedirectAnswersWithItsLocation)
{
    service.answerRaw("web/old.html", Response::redirect("../new.html?x=1", 301));
    const auto result = client->Get("/web/old.html");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 301);
    EXPECT_EQ(result->get_header_value("Location"), "../new.html?x=1");
}

TEST(FixtureServiceLifeTest, StopsAtOnceWhileAnAnswerIsDelayed)
{
    auto service = std::make_unique<FixtureService>(FixtureService::defaultFixtureFolder(), kPrefix);
    ASSERT_TRUE(service->start());
    service->setSignatureCheck(false);
    service->answerRaw("safe/slow", Response{200, "application/json", "{}", 20000});
    httplib::Client client("127.0.0.1", service->port());
    client.set_read_timeout(5);
    std::thread caller([&client] { (void)client.Post("/safe/slow", "a=1", kForm); });
    ASSERT_TRUE(service->waitForRequests(1, uitest::kCompletionMs));

    const auto before = std::chrono::steady_clock::now();
    service.reset();
    // Well before the answer would go: the delay is cut short, not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    caller.join();
}

} // namespace

namespace {

// The service takes an order as paid only once the payment's channel tells
// it so: a pay record pays nothing, a notice naming no payment it knows
// pays nothing, and each channel's notice pays its own pay id.
TEST_F(ServiceTest, AnOrderIsPaidOnlyOnItsChannelsNoticeOfThePayment)
{
    service.setSignatureCheck(false);
    const auto state = [this](const std::string& order) {
        const auto answer = post("safe/order/show-order", "SafeOrderID=" + order);
        return answer ? answer->body : std::string();
    };
    const std::string unpaid140003 = state("201612140003");
    const std::string unpaid160009 = state("201612160009");
    const std::string unpaid170010 = state("201612170010");
    for (const auto& [type, payID] :
         {std::pair{"1", "UP201612140003"}, std::pair{"2", "UP201612160009"}, std::pair{"3", "UP201612170010"}}) {
        ASSERT_TRUE(post("safe/order/go", std::string("Type=") + type + "&UnitePayID=" + payID));
    }
    EXPECT_EQ(state("201612140003"), unpaid140003);
    EXPECT_EQ(state("201612160009"), unpaid160009);
    EXPECT_EQ(state("201612170010"), unpaid170010);

    struct Notice {
        const char* body;
        const char* answer;
    };
    for (const Notice& notice :
         {Notice{"out_trade_no=UP201612140003&trade_status=WAIT_BUYER_PAY", "fail"},
          Notice{"tn=000000&respCode=00", "fail"}, Notice{"tn=201612140003918273&respCode=01", "fail"}}) {
        const auto answered = post(FixtureService::kNoticePath, notice.body);
        ASSERT_TRUE(answered) << notice.body;
        EXPECT_EQ(answered->body, notice.answer) << notice.body;
    }
    EXPECT_EQ(state("201612140003"), unpaid140003);
    EXPECT_EQ(state("201612160009"), unpaid160009);

    // Alipay's notice names the pay id; UnionPay's the transaction the
    // service's record handed out; the bank's page the pay id of its record.
    const auto alipay = post(FixtureService::kNoticePath, "out_trade_no=UP201612140003&trade_status=TRADE_SUCCESS");
    ASSERT_TRUE(alipay);
    EXPECT_EQ(alipay->body, "success");
    EXPECT_NE(state("201612140003"), unpaid140003);
    EXPECT_EQ(state("201612160009"), unpaid160009);
    const auto unionPay = post(FixtureService::kNoticePath, "tn=201612140003918273&respCode=00");
    ASSERT_TRUE(unionPay);
    EXPECT_EQ(unionPay->body, "success");
    EXPECT_NE(state("201612160009"), unpaid160009);
    EXPECT_EQ(state("201612170010"), unpaid170010);
    ASSERT_TRUE(client->Get("/" + FixtureService::bankPaidAddress("UP201612170010")));
    EXPECT_NE(state("201612170010"), unpaid170010);
    // Paid: the order's state is 4 now, where it was 3.
    EXPECT_NE(unpaid170010.find("\"Status\":\"3\""), std::string::npos);
    EXPECT_NE(state("201612170010").find("\"Status\":\"4\""), std::string::npos);
}

} // namespace

namespace {

// A pay id paid, by whichever channel, gets no pay record again on any
// channel, as a merchant's server refuses to charge a paid order twice; an
// unpaid one still does.
TEST_F(ServiceTest, APayRecordForAPaidPayIDIsRefused)
{
    service.setSignatureCheck(false);
    struct Case {
        const char* paying; // the notice, or the bank's page of a payment done
        const char* payID;
        const char* unpaid; // another pay id, still answered
    };
    const Case cases[] = {
        {"out_trade_no=UP201612140003&trade_status=TRADE_SUCCESS", "UP201612140003", "UP201612160009"},
        {"unionpay", "UP201612160009", "UP201612170010"},
        {"bank", "UP201612170010", "UP201612120003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payID);
        std::string transaction;
        for (const char* type : {"1", "2", "3"}) {
            const auto record = post("safe/order/go", std::string("Type=") + type + "&UnitePayID=" + c.payID);
            ASSERT_TRUE(record);
            EXPECT_EQ(message(record), "") << type;
            if (std::string(type) == "2" && dataOf(record)) {
                transaction = dataOf(record)->get("CorePayData").stringValue();
            }
        }
        if (std::string(c.paying) == "bank") {
            ASSERT_TRUE(client->Get("/" + FixtureService::bankPaidAddress(c.payID)));
        } else {
            const std::string paying =
                std::string(c.paying) == "unionpay" ? "tn=" + transaction + "&respCode=00" : std::string(c.paying);
            const auto notice = post(FixtureService::kNoticePath, paying);
            ASSERT_TRUE(notice);
            ASSERT_EQ(notice->body, "success");
        }
        for (const char* type : {"1", "2", "3"}) {
            const auto refused = post("safe/order/go", std::string("Type=") + type + "&UnitePayID=" + c.payID);
            ASSERT_TRUE(refused);
            EXPECT_EQ(message(refused), FixtureService::kPaidAlready) << type;
            EXPECT_EQ(dataOf(refused), nullptr) << type;
            EXPECT_NE(refused->body.find("\"flag\":0"), std::string::npos) << refused->body;
            const auto other = post("safe/order/go", std::string("Type=") + type + "&UnitePayID=" + c.unpaid);
            ASSERT_TRUE(other);
            EXPECT_EQ(message(other), "") << type;
            ASSERT_NE(dataOf(other), nullptr);
            EXPECT_FALSE(dataOf(other)->get("CorePayData").stringValue().empty());
        }
    }
}

// Each bank pay record's page names its pay id, and only that page's
// payment done pays it: two pages open pay each their own order, whichever
// was handed out last; a page of a payment done naming no bank record, or
// none at all, pays nothing.
TEST_F(ServiceTest, TwoBankPagesEachPayTheirOwnPayID)
{
    service.setSignatureCheck(false);
    const auto pageOf = [this](const std::string& payID) { return payDataOf("3", payID); };
    const std::string pageA = pageOf("UP201612170010");
    const std::string pageB = pageOf("UP201612140003");
    EXPECT_EQ(pageA, service.baseURL() + "web/bank.html?UnitePayID=UP201612170010");
    EXPECT_EQ(pageB, service.baseURL() + "web/bank.html?UnitePayID=UP201612140003");

    // A's page leads to A's payment done, whatever was handed out after it.
    const auto shownA = client->Get("/web/bank.html?UnitePayID=UP201612170010");
    ASSERT_TRUE(shownA);
    EXPECT_NE(shownA->body.find("href=\"paid.html?UnitePayID=UP201612170010\""), std::string::npos) << shownA->body;
    EXPECT_EQ(shownA->body.find("{{"), std::string::npos) << shownA->body;
    EXPECT_EQ(service.requests().back().field("UnitePayID"), "UP201612170010");

    // Pages of a payment done that name no bank record pay nothing.
    for (const std::string& nothing :
         {std::string(FixtureService::kBankPaidPath), FixtureService::bankPaidAddress("UP201612160009"),
          FixtureService::bankPaidAddress("")}) {
        ASSERT_TRUE(client->Get("/" + nothing));
    }
    EXPECT_EQ(statusOf("201612170010"), "3");
    EXPECT_EQ(statusOf("201612140003"), "3");
    EXPECT_EQ(statusOf("201612160009"), "3");

    ASSERT_TRUE(client->Get("/" + FixtureService::bankPaidAddress("UP201612170010")));
    EXPECT_EQ(statusOf("201612170010"), "4");
    EXPECT_EQ(statusOf("201612140003"), "3") << "the other page's order stays unpaid";
    ASSERT_TRUE(client->Get("/" + FixtureService::bankPaidAddress("UP201612140003")));
    EXPECT_EQ(statusOf("201612140003"), "4");
}

// Each UnionPay pay record hands out a transaction number of its pay id's
// own, the same again for that pay id: a notice naming one pays that pay
// id and no other, whichever record was handed out last.
TEST_F(ServiceTest, EachUnionPayRecordHasATransactionOfItsOwn)
{
    service.setSignatureCheck(false);
    const auto transactionOf = [this](const std::string& payID) { return payDataOf("2", payID); };
    const std::string a = transactionOf("UP201612170010");
    const std::string b = transactionOf("UP201612140003");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(transactionOf("UP201612170010"), a);

    const auto notice = post(FixtureService::kNoticePath, "tn=" + a + "&respCode=00");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->body, "success");
    EXPECT_EQ(statusOf("201612170010"), "4");
    EXPECT_EQ(statusOf("201612140003"), "3") << "the record handed out last stays unpaid";
}

// A page's escapes keep a pay id from its markup: what the address names
// stands in the page only percent-escaped.
TEST_F(ServiceTest, ABankPageCarriesItsPayIDEscaped)
{
    const auto shown = client->Get("/web/bank.html?UnitePayID=%22%3E%3Cb%3E%27");
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->body.find("paid.html?UnitePayID=%22%3E%3Cb%3E%27\""), std::string::npos) << shown->body;
    EXPECT_EQ(shown->body.find("<b>"), std::string::npos) << shown->body;
}

// The request's own fields choose its file before the pay ids paid: every
// page of every list stays as it was after payments, each paid order shown
// paid where its page's file has it.
TEST_F(ServiceTest, EveryPageOfTheOrderListStaysReachableAfterPayments)
{
    service.setSignatureCheck(false);
    const auto rows = [this](const std::string& form) {
        std::vector<std::string> out;
        const auto page = dataOf(post("safe/order/list", form));
        const core::Value& list = page ? page->get("List") : core::Value();
        for (const auto& row : list.isList() ? list.list()->items() : std::vector<core::Value>{}) {
            out.push_back(row.dictionary()->get("BusinessID").stringValue() + "/" +
                          row.dictionary()->get("Status").stringValue());
        }
        return out;
    };
    using Rows = std::vector<std::string>;
    const Rows secondPage{"TW201612100005/4", "SC201612090006/4", "TW201612080007/5"};
    ASSERT_EQ(rows("Page=2&OrderStatus=-1"), secondPage);
    for (const char* payID : {"UP201612120003", "UP201612110004"}) {
        const auto notice =
            post(FixtureService::kNoticePath, std::string("out_trade_no=") + payID + "&trade_status=TRADE_SUCCESS");
        ASSERT_TRUE(notice);
        ASSERT_EQ(notice->body, "success");
        EXPECT_EQ(rows("Page=2&OrderStatus=-1"), secondPage) << payID;
    }
    EXPECT_EQ(rows("Page=1&OrderStatus=-1"),
              (Rows{"TW201612140001/1", "TW201612130002/2", "TW201612120003/4", "SC201612110004/4"}));
    EXPECT_EQ(rows("Page=1&OrderStatus=1"), Rows{});
}

} // namespace
