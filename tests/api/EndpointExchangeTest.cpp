/*
 * Drives endpoints against the local test service from the ServiceExchange fixture. A test queues
 * an answer for a path, sends an endpoint, then checks the request the service recorded and what
 * the endpoint took from the answer. Parameterised tables cover the flag and message of the answer
 * envelope, transport and parse failures, and answers that replace an earlier one. Separate tests
 * cover timeouts and refused connections, an endpoint kept alive while its request is in flight,
 * the session-expiry alert, and multipart uploads.
 */
#include "ServiceExchange.h"

#include "api/ZQAppHooks.h"
#include "api/endpoints/GetPhoneCodeHttp.h"
#include "api/endpoints/ZQDoLoginHttp.h"
#include "api/endpoints/ZQInsurDetailHttp.h"
#include "api/endpoints/ZQOrderShowHttp.h"
#include "api/endpoints/ZQUserAvaterHttp.h"
#include "api/endpoints/ZQUserInfoHttp.h"
#include "platform/core/Json.h"
#include "platform/core/Picture.h"

namespace {

using core::Value;

// Endpoints are made only by create(), so each can keep itself alive while its request is in flight.
static_assert(!std::is_default_constructible_v<ZQDoLoginHttp>);

// The result is dereferenced without a check, so every literal passed here must be valid JSON.
Value json(const char* text) { return *core::parseJson(text); }

using Fields = std::vector<std::pair<std::string, std::string>>;

// A test name from a case's label.
template <typename Info>
std::string caseName(const Info& info)
{
    // Test names may hold only letters, digits and underscores, so every other byte becomes '_'.
    // For example, "flag 2^32 + 1" becomes "flag_2_32___1", and each byte of a Chinese character
    // becomes its own '_'.
    std::string name = info.param.label;
    for (auto& ch : name) {
        // The cast keeps isalnum away from negative char values, which it does not accept.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

class EndpointExchange : public ServiceExchange {};

TEST_F(EndpointExchange, LoginPostsSignedSortedFieldsAndMapsTheAnswer)
{
    service_.answer("safe/login/do-login",
                    json(R"({"flag":1,"msg":"","data":{"Token":"tok-abcdef","MemberID":12,"agentIdentify":true}})"));
    auto login = ZQDoLoginHttp::create();
    login->parameter()->setVerifyCode(Value("1234"));
    login->parameter()->setMobile(Value("13800138000"));

    const auto outcome = send(login);

    ASSERT_TRUE(outcome.completed);
    const auto requests = service_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "safe/login/do-login");
    EXPECT_TRUE(requests[0].signatureMatched);
    // Signature is compared against the value the parameter object holds after sending, sitting in
    // its place in name order.
    const Fields expected{{"Mobile", "13800138000"},
                          {"Signature", login->parameter()->Signature().text()},
                          {"VerifyCode", "1234"}};
    EXPECT_EQ(requests[0].fields, expected);
    EXPECT_TRUE(login->isValid());
    EXPECT_EQ(login->errorCode(), 1);
    EXPECT_EQ(login->resultModel()->Token().text(), "tok-abcdef");
    // The number 12 and the value true are read back as the texts "12" and "1".
    EXPECT_EQ(login->resultModel()->MemberID().text(), "12");
    EXPECT_EQ(login->resultModel()->agentIdentify().text(), "1");
    // The response is logged, but the token from it never reaches the log.
    EXPECT_TRUE(core::Log::contains("responseJson=("));
    EXPECT_FALSE(core::Log::contains("tok-abcdef"));
}

TEST_F(EndpointExchange, TheProfileAnswerReachesTheLogWithoutTheMembersNameOrMobile)
{
    service_.answer(
        "safe/safe-my/info",
        json(R"({"flag":1,"msg":"","data":{"MemberID":"1001","MemberName":"王小明","Mobile":"13800138000"}})"));
    auto info = ZQUserInfoHttp::create();
    info->parameter()->setToken(Value("tok-1"));

    ASSERT_TRUE(send(info).completed);
    EXPECT_EQ(info->resultModel()->MemberName().text(), "王小明");
    // The member name is logged as "<redacted>", the mobile number does not appear at all, and the
    // member ID is logged as it is.
    EXPECT_TRUE(core::Log::contains("\"MemberName\":\"<redacted>\""));
    EXPECT_FALSE(core::Log::contains("王小明"));
    EXPECT_FALSE(core::Log::contains("13800138000"));
    EXPECT_TRUE(core::Log::contains("\"MemberID\":\"1001\""));
}

TEST_F(EndpointExchange, NilAndNullFieldsStayOutEmptyTextAndChineseGoAsTheyAre)
{
    service_.answer("safe/login/get-verify-code", json(R"({"flag":1,"msg":"","data":{}})"));
    auto code = GetPhoneCodeHttp::create();
    code->parameter()->setMobile(Value(""));
    send(code);
    // An empty text is still sent, as an empty field.
    EXPECT_EQ(service_.requests().back().fields.front(), (std::pair<std::string, std::string>{"Mobile", ""}));

    auto detail = ZQInsurDetailHttp::create();
    detail->parameter()->setToken(Value("nil"));
    detail->parameter()->setCity(Value::null());
    detail->parameter()->setPrice(Value("12 万&元=+"));
    send(detail);
    const auto last = service_.requests().back();
    // Fields holding the text "nil" or a null value are left out, and the signature still matches
    // the fields that remain. Text with spaces, Chinese characters and "&", "=" or "+" arrives
    // unchanged.
    EXPECT_TRUE(last.signatureMatched);
    EXPECT_FALSE(last.field("Token"));
    EXPECT_FALSE(last.field("City"));
    EXPECT_EQ(last.field("Price"), "12 万&元=+");
}

// One envelope row: the raw body, then the expected errorCode, isValid and errorMessage, and
// whether the Token was mapped. PrintTo makes the test output show the label.
struct EnvelopeCase {
    const char* label;
    const char* body;
    std::int64_t code;
    bool valid;
    const char* message;
    bool mapped;
    friend void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.label; }
};

class Envelopes : public EndpointExchange, public testing::WithParamInterface<EnvelopeCase> {};

TEST_P(Envelopes, FlagMessageAndMapping)
{
    const auto& c = GetParam();
    // The body is sent exactly as written, with status 200 and a JSON content type. The last
    // number is 0 here; the timeout test sets it to 2000.
    service_.answerRaw("safe/login/do-login", {200, "application/json", c.body, 0});
    auto login = ZQDoLoginHttp::create();
    const auto outcome = send(login);
    ASSERT_TRUE(outcome.completed) << c.label;
    EXPECT_EQ(login->errorCode(), c.code) << c.label;
    EXPECT_EQ(login->isValid(), c.valid) << c.label;
    EXPECT_EQ(login->errorMessage().text(), c.message) << c.label;
    EXPECT_EQ(login->resultModel()->Token().text() == "t", c.mapped) << c.label;
}

// From the rows: isValid is true only when the flag is 1, either as a number or as text. A flag of
// 0 or a missing flag still maps the data, while a non-numeric text flag or an object flag stops
// the mapping. A message that is not text gives "". 4294967297 is kept whole, so the code is not
// cut to 32 bits. A numeric flag beyond the 64-bit range clamps to INT64_MAX or INT64_MIN, but the
// same value as text gives 0 and no mapping.
INSTANTIATE_TEST_SUITE_P(
    Table, Envelopes,
    testing::Values(EnvelopeCase{"flag 1", R"({"flag":1,"msg":"ok","data":{"Token":"t"}})", 1, true, "ok", true},
                    EnvelopeCase{"flag as text", R"({"flag":"1","msg":"","data":{"Token":"t"}})", 1, true, "", true},
                    EnvelopeCase{"refused, still mapped", R"({"flag":0,"msg":"验证码错误","data":{"Token":"t"}})", 0,
                                 false, "验证码错误", true},
                    EnvelopeCase{"flag missing", R"({"msg":"m","data":{"Token":"t"}})", 0, false, "m", true},
                    EnvelopeCase{"flag not a number", R"({"flag":"yes","msg":"m","data":{"Token":"t"}})", 0, false,
                                 "m", false},
                    EnvelopeCase{"flag an object", R"({"flag":{},"data":{"Token":"t"}})", 0, false, "", false},
                    EnvelopeCase{"message not a text", R"({"flag":2,"msg":5,"data":{"Token":"t"}})", 2, false, "",
                                 true},
                    EnvelopeCase{"JSON but not an object", R"([{"flag":1}])", 0, false, "", false},
                    EnvelopeCase{"flag 2^32 + 1", R"({"flag":4294967297,"data":{"Token":"t"}})", 4294967297, false,
                                 "", true},
                    EnvelopeCase{"flag 2^32 + 1 as text", R"({"flag":"4294967297","data":{"Token":"t"}})",
                                 4294967297, false, "", true},
                    EnvelopeCase{"flag 1e300", R"({"flag":1e300,"data":{"Token":"t"}})", INT64_MAX, false, "", true},
                    EnvelopeCase{"flag -1e300", R"({"flag":-1e300,"data":{"Token":"t"}})", INT64_MIN, false, "",
                                 true},
                    EnvelopeCase{"flag beyond 64 bits", R"({"flag":18446744073709551617,"data":{"Token":"t"}})",
                                 INT64_MAX, false, "", true},
                    EnvelopeCase{"flag text beyond 64 bits", R"({"flag":"18446744073709551617","data":{"Token":"t"}})",
                                 0, false, "", false}),
    caseName<testing::TestParamInfo<EnvelopeCase>>);

// One failure row: the response to serve, the code expected on both the outcome and the endpoint,
// and the domain that becomes errorMessage.
struct FailureCase {
    const char* label;
    fixture::Response response;
    long code;
    const char* domain;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }
};

class Failures : public EndpointExchange, public testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, KeepTheLastAnswerAndReportTheDomain)
{
    const auto& c = GetParam();
    // A first successful answer gives the failing send an earlier answer to keep.
    service_.answer("safe/login/do-login", json(R"({"flag":1,"msg":"","data":{"Token":"first"}})"));
    auto login = ZQDoLoginHttp::create();
    ASSERT_TRUE(send(login).completed);

    // Clearing first makes the second send get only the failing response.
    service_.clearAnswers();
    service_.answerRaw("safe/login/do-login", c.response);
    const auto outcome = send(login);
    ASSERT_TRUE(outcome.error) << c.label;
    EXPECT_EQ(outcome.error->code, c.code) << c.label;
    EXPECT_EQ(login->errorCode(), c.code) << c.label;
    EXPECT_EQ(login->errorMessage().text(), c.domain) << c.label;
    EXPECT_FALSE(login->isValid()) << c.label;
    // After a failure, the endpoint still holds both the mapped model and the raw dataDic from the
    // first answer.
    EXPECT_EQ(login->resultModel()->Token().text(), "first") << c.label;
    EXPECT_EQ(login->dataDic()->get("data").dictionary()->get("Token").text(), "first") << c.label;
}

// Status 500 and a wrong content type share one domain. A body that is not JSON, a NUL with junk
// after the document, and 100000 levels of nested lists all give 3840 with another domain.
INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    testing::Values(FailureCase{"status 500", {500, "application/json", R"({"flag":1})", 0}, -1011,
                                "com.alamofire.error.serialization.response"},
                    FailureCase{"wrong content type", {200, "image/jpeg", R"({"flag":1})", 0}, -1016,
                                "com.alamofire.error.serialization.response"},
                    FailureCase{"not JSON", {200, "text/html", "<html>busy</html>", 0}, 3840, "NSCocoaErrorDomain"},
                    FailureCase{"NUL and junk after the document",
                                {200, "application/json",
                                 std::string(R"({"flag":1,"msg":"","data":{}})") + std::string(1, '\0') + "junk", 0},
                                3840, "NSCocoaErrorDomain"},
                    FailureCase{"200 KB of nested lists",
                                {200, "application/json", std::string(100000, '[') + std::string(100000, ']'), 0},
                                3840, "NSCocoaErrorDomain"}),
    caseName<testing::TestParamInfo<FailureCase>>);

// A kept endpoint's answer is its latest answer alone, whatever the one
// before it set: its texts, a child object, lists of rows and of texts.
struct KeptAnswerCase {
    const char* label;
    const char* body;
    friend void PrintTo(const KeptAnswerCase& c, std::ostream* os) { *os << c.label; }
};

class KeptAnswers : public EndpointExchange, public testing::WithParamInterface<KeptAnswerCase> {};

TEST_P(KeptAnswers, ShowNothingOfTheAnswerBeforeThem)
{
    const auto& c = GetParam();
    constexpr const char* kPath = "safe/order/show-order";
    // The first answer fills texts, the Address and OakProduct children, and the ProductList and
    // Gift lists of rows.
    service_.answer(kPath, json(R"({"flag":1,"msg":"","data":{"Status":"2","UnitePayID":"UP7","SafeOrderID":"7",
        "Address":{"Addr":"西湖区","Mobile":"13800138000"},"OakProduct":{"ProductID":"9","Name":"洗车"},
        "ProductList":[{"ProductName":"洗车","Status":"1"}],"Gift":[{"GiftName":"机油","Price":"88"}]}})"));
    auto order = ZQOrderShowHttp::create();
    ASSERT_TRUE(send(order).completed);
    ASSERT_EQ(order->resultModel()->Status().text(), "2");

    service_.clearAnswers();
    service_.answerRaw(kPath, {200, "application/json", c.body, 0});
    ASSERT_TRUE(send(order).completed) << c.label;

    // What a new endpoint shows of the same answer, and nothing more.
    auto fresh = ZQOrderShowHttp::create();
    // The second answer was not cleared, so this new endpoint gets the same body. Its serialised
    // dictionary must match the kept endpoint's dictionary exactly.
    ASSERT_TRUE(send(fresh).completed) << c.label;
    EXPECT_EQ(core::writeJson(Value(order->resultModel()->convertToDictionary())),
              core::writeJson(Value(fresh->resultModel()->convertToDictionary())))
        << c.label;
    // No row may leave Status as text. That includes "flag not a number", whose data holds a
    // Status that is not mapped.
    EXPECT_FALSE(order->resultModel()->Status().isText()) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptAnswers,
    testing::Values(KeptAnswerCase{"data null", R"({"flag":1,"msg":"","data":null})"},
                    KeptAnswerCase{"no data", R"({"flag":1,"msg":""})"},
                    KeptAnswerCase{"refused without data", R"({"flag":0,"msg":"订单不存在","data":null})"},
                    KeptAnswerCase{"empty object", R"({"flag":1,"msg":"","data":{}})"},
                    KeptAnswerCase{"data a list", R"({"flag":1,"msg":"","data":[{"Status":"3"}]})"},
                    KeptAnswerCase{"fields left out",
                                   R"({"flag":1,"msg":"","data":{"SafeOrderID":"8","Address":{"Area":"杭州"},
                                       "OakProduct":{"Price":"1.00"},"Gift":[]}})"},
                    KeptAnswerCase{"flag not a number", R"({"flag":"yes","msg":"","data":{"Status":"2"}})"},
                    KeptAnswerCase{"JSON but not an object", R"([{"flag":1}])"}),
    caseName<testing::TestParamInfo<KeptAnswerCase>>);

TEST_F(EndpointExchange, TimeOutAndRefusedConnection)
{
    // The 200 ms timeout is shorter than the 2000 delay below. Resetting the shared client makes
    // the next request use the new setting.
    core::Settings::current().requestTimeoutMs = 200;
    ZQAFHttpClient::resetSharedClient();
    service_.answerRaw("safe/login/do-login", {200, "application/json", R"({"flag":1})", 2000});
    auto login = ZQDoLoginHttp::create();
    auto outcome = send(login);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, -1001);
    EXPECT_EQ(login->errorMessage().text(), "NSURLErrorDomain");

    // The port is read before the service stops, so the new base URL points where nothing is
    // listening.
    const int port = service_.port();
    service_.stop();
    core::Settings::current().baseURL = "http://127.0.0.1:" + std::to_string(port) + "/";
    ZQAFHttpClient::resetSharedClient();
    outcome = send(login);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, -1004);
    EXPECT_EQ(outcome.error->domain, "NSURLErrorDomain");
}

TEST_F(EndpointExchange, InFlightRequestKeepsItsEndpointAlive)
{
    service_.answer("safe/login/do-login", json(R"({"flag":1,"msg":"","data":{"Token":"t"}})"));
    bool completed = false;
    std::weak_ptr<ZQDoLoginHttp> watch;
    {
        auto login = ZQDoLoginHttp::create();
        watch = login;
        // When this block ends, the test's only strong reference is gone. The endpoint stays alive
        // because the request in flight holds it.
        login->getDataWithCompletionBlock([&] { completed = true; }, nullptr);
    }
    EXPECT_FALSE(watch.expired());
    // runUntil returns true only if the completion block ran within uitest::kCompletionMs.
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return completed; }, uitest::kCompletionMs));
    // Running the remaining queued work lets the request drop its reference, after which the
    // endpoint is released.
    core::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(watch.expired());
}

class SessionExpiry : public EndpointExchange {
protected:
    void SetUp() override
    {
        EndpointExchange::SetUp();
        // The hook records the title, the message and the first button, and keeps the tap callback
        // so the test can press it later. at(0) throws if no buttons are passed.
        ZQAppHooks::current().showAlert = [this](const std::string& title, const std::string& message,
                                                 std::vector<std::string> buttons, ZQAppHooks::ButtonTapped tapped) {
            alerts_.push_back(title + "|" + message + "|" + buttons.at(0));
            tap_ = std::move(tapped);
        };
        ZQAppHooks::current().presentLogin = [this] { ++loginsPresented_; };
    }
    void TearDown() override
    {
        // Restoring default hooks keeps these lambdas, which capture this, away from later tests.
        ZQAppHooks::current() = ZQAppHooks{};
        EndpointExchange::TearDown();
    }

    std::vector<std::string> alerts_;
    ZQAppHooks::ButtonTapped tap_;
    int loginsPresented_ = 0;
};

TEST_F(SessionExpiry, OneAlertWhoseButtonClearsTheSessionAndAsksForTheLogin)
{
    // A stored token makes isLogin true before the exchange.
    ZQUserInfoAD::defaultUserInfoAD().setUserZQToken(Value("tok-old-1"));
    service_.answer("safe/login/do-login", json(R"({"flag":-200,"msg":"登录已失效","data":{}})"));
    auto first = ZQDoLoginHttp::create();
    auto second = ZQDoLoginHttp::create();
    EXPECT_TRUE(send(first).completed); // runs without waiting for the tap
    EXPECT_TRUE(send(second).completed);
    // Two sends that both get the -200 answer raise one alert, with an empty title and the
    // answer's msg as its message.
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0], "|登录已失效|确定");
    EXPECT_TRUE(ZQUserInfoAD::isLogin());

    // The endpoint is released before the tap, and the button still works.
    first.reset(); // the button works without the endpoint
    tap_(0);
    EXPECT_FALSE(ZQUserInfoAD::isLogin());
    EXPECT_EQ(loginsPresented_, 1);
    EXPECT_FALSE(ZQHttpModel::isSessionAlertOpen());
}

TEST_F(EndpointExchange, UploadSendsEveryFieldAsAPartThenThePhoto)
{
    service_.answer("safe/safe-my/avatar-info", json(R"({"flag":1,"msg":"","data":{"avatar":"/img/a.jpg"}})"));
    auto upload = ZQUserAvaterHttp::create();
    upload->parameter()->setToken(Value("tok-upload"));
    upload->parameter()->setAvatar(Value::image(std::make_shared<core::EncodedPicture>(core::Data{0xFF, 0xD8, 0xFF}, 2, 3)));
    ASSERT_TRUE(send(upload).completed);
    EXPECT_EQ(upload->resultModel()->avatar().text(), "/img/a.jpg");

    const auto request = service_.requests().back();
    EXPECT_EQ(request.path, "safe/safe-my/avatar-info");
    EXPECT_TRUE(request.signatureMatched);
    // Parts come in name order (Avatar, Signature, Token), followed by the photo part img.
    ASSERT_EQ(request.parts.size(), 4u);
    EXPECT_EQ(request.parts[0].name, "Avatar");
    // The picture field is sent as text built from the last two constructor arguments, 2 and 3.
    EXPECT_EQ(request.parts[0].bytes, "<Picture: {2, 3}>");
    EXPECT_EQ(request.parts[1].name, "Signature");
    EXPECT_EQ(request.parts[2].name, "Token");
    EXPECT_EQ(request.parts[3].name, "img");
    EXPECT_EQ(request.parts[3].fileName, "avatarImage.jpg");
    // The photo part is named avatarImage.jpg, labelled image/png, and carries the picture's
    // encoded bytes.
    EXPECT_EQ(request.parts[3].contentType, "image/png");
    EXPECT_EQ(request.parts[3].bytes, std::string("\xFF\xD8\xFF"));
}

TEST_F(EndpointExchange, UploadWithoutAPhotoSendsAnEmptyFilePartAndNilFields)
{
    service_.answer("safe/safe-my/avatar-info", json(R"({"flag":1,"msg":"","data":{}})"));
    auto upload = ZQUserAvaterHttp::create();
    upload->parameter()->setToken(Value("nil"));
    ASSERT_TRUE(send(upload).completed);
    const auto request = service_.requests().back();
    // Without a photo there are three parts: the Token is sent as the text "nil" rather than left
    // out, and img is sent empty.
    ASSERT_EQ(request.parts.size(), 3u);
    EXPECT_EQ(request.parts[1].name, "Token");
    EXPECT_EQ(request.parts[1].bytes, "nil");
    EXPECT_EQ(request.parts[2].name, "img");
    EXPECT_TRUE(request.parts[2].bytes.empty());
}

} // namespace
