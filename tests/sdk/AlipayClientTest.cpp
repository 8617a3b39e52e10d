#include "MainLoopTest.h"

#include "platform/core/Log.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/ReturnUrl.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using sdk::AlipayClient;

// The order string is passed through untouched; the tests only check that it is recorded verbatim
// as payOrder's first argument.
const std::string kOrder = R"(partner="2088"&out_trade_no="Q1"&sign="c2lnbg%3D%3D"&sign_type="RSA")";

class AlipayClientTest : public MainLoopTest {
protected:
    // Starts a payment whose in-place answers land in `paid_`.
    void startPayment(const std::string& order = kOrder)
    {
        // The second argument is the app's URL scheme, and the URLs from returnURL start with it.
        AlipayClient::shared()->payOrder(order, "Zentivo", [this](const core::DictionaryPtr& result) {
            // Only the status text is kept, so tests can compare plain strings such as "9000".
            paid_.push_back(result->get("resultStatus").text());
        });
    }

    // Hands a URL to the client as the app does; results land in `processed_`.
    bool process(const std::string& url)
    {
        // The bool says whether the client took the URL; results are posted to the main loop and
        // appear only after settle().
        return AlipayClient::shared()->processOrderWithPaymentResult(url, [this](const core::DictionaryPtr& result) {
            processed_.push_back(result);
        });
    }

    std::vector<std::string> paid_;
    std::vector<core::DictionaryPtr> processed_;
};

TEST_F(AlipayClientTest, RecordsTheOrderAndAnswersInPlaceOnTheMainLoop)
{
    startPayment();
    const auto* call = AlipayClient::shared()->calls().last("payOrder");
    ASSERT_NE(call, nullptr);
    // The order and the scheme are recorded as the call's arguments, in that order.
    EXPECT_EQ(call->args, (std::vector<core::Value>{core::Value(kOrder), core::Value("Zentivo")}));
    EXPECT_TRUE(AlipayClient::shared()->hasPendingPayment());

    // answer() returns true because a payment is pending; the callback is queued rather than run.
    EXPECT_TRUE(AlipayClient::shared()->answer("9000", "ok", ""));
    EXPECT_TRUE(paid_.empty()) << "answers come on the main run loop, not inside answer()";
    settle();

    EXPECT_EQ(paid_, std::vector<std::string>{"9000"});
    // Delivering the answer clears the pending payment, so a second answer finds nothing and
    // returns false.
    EXPECT_FALSE(AlipayClient::shared()->hasPendingPayment());
    EXPECT_FALSE(AlipayClient::shared()->answer("9000"));
}

TEST_F(AlipayClientTest, ResultUrlIsHonouredOnceForTheWaitingPayment)
{
    startPayment();
    // The result and memo hold quotes and non-ASCII text, so the URL encoding is exercised.
    const std::string url = AlipayClient::shared()->returnURL("9000", "success=\"true\"", "支付成功");
    ASSERT_TRUE(url.starts_with("Zentivo://safepay/?")) << url;

    EXPECT_TRUE(process(url));
    settle();
    ASSERT_EQ(processed_.size(), 1u);
    EXPECT_EQ(processed_[0]->get("resultStatus"), core::Value("9000"));
    EXPECT_EQ(processed_[0]->get("result"), core::Value("success=\"true\""));
    EXPECT_EQ(processed_[0]->get("memo"), core::Value("支付成功"));
    // Only status, result and memo reach the callback; no "payment" entry is passed on.
    EXPECT_FALSE(processed_[0]->contains("payment"));

    // Honouring the URL ends the waiting payment, so the same URL is refused afterwards.
    EXPECT_FALSE(process(url)) << "a second delivery of the same URL";
    settle();
    EXPECT_EQ(processed_.size(), 1u);
    // A URL result goes only to the processing callback; the payOrder callback hears nothing.
    EXPECT_TRUE(paid_.empty());
}

// One refusal case: a label, plus a function that derives the URL from the genuine one.
struct RefusedUrl {
    const char* what;
    // Makes the URL, given the one the client would return for the waiting payment.
    std::string (*make)(const std::string& genuine);
};

class AlipayRefusal : public AlipayClientTest, public testing::WithParamInterface<RefusedUrl> {};

TEST_P(AlipayRefusal, LeavesThePaymentWaitingAndLogsNoUrl)
{
    startPayment();
    // The genuine URL is built first so that makers such as otherScheme and otherHost can alter
    // one part of it.
    const std::string genuine = AlipayClient::shared()->returnURL("9000");
    const std::string url = GetParam().make(genuine);

    // Capture covers only the processing call, so the single expected line is the refusal.
    core::Log::startCapture();
    const bool honoured = process(url);
    const auto lines = core::Log::captured();
    core::Log::stopCapture();
    settle();

    EXPECT_FALSE(honoured);
    EXPECT_TRUE(processed_.empty());
    EXPECT_TRUE(AlipayClient::shared()->hasPendingPayment());
    // Exactly one line is logged; it must say "refused" and must not echo the URL, which is
    // checked by the absence of "safepay/?".
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos);
    EXPECT_EQ(lines[0].find("safepay/?"), std::string::npos) << lines[0];
}

// The URL is well formed for the right scheme and host, but it carries a 32-hex-digit payment id
// that the client never issued.
std::string forged(const std::string&)
{
    return AlipayClient::buildReturnURL("Zentivo", "0123456789abcdef0123456789abcdef",
                                        AlipayClient::makeResult("9000", "", ""));
}

std::string otherScheme(const std::string& genuine) { return "Other" + genuine.substr(genuine.find("://")); }

// "safepay" is 7 characters long, so the host becomes "payment" and the rest stays unchanged.
std::string otherHost(const std::string& genuine)
{
    std::string url = genuine;
    return url.replace(url.find("safepay"), 7, "payment");
}

// Built with ReturnUrl::build directly, which takes no payment id, so the URL lacks one.
std::string withoutId(const std::string&)
{
    return sdk::ReturnUrl::build("Zentivo", "safepay", AlipayClient::makeResult("9000", "", ""));
}

// Cases are named Case0 to Case5 by index, because the labels contain spaces, which gtest
// parameter names may not contain.
INSTANTIATE_TEST_SUITE_P(
    Forgeries, AlipayRefusal,
    testing::Values(RefusedUrl{"made-up payment id", forged}, RefusedUrl{"another app's scheme", otherScheme},
                    RefusedUrl{"another host", otherHost}, RefusedUrl{"no payment id", withoutId},
                    RefusedUrl{"not JSON", [](const std::string&) { return std::string("Zentivo://safepay/?x"); }},
                    RefusedUrl{"empty", [](const std::string&) { return std::string(); }}),
    [](const testing::TestParamInfo<RefusedUrl>& info) { return "Case" + std::to_string(info.index); });

TEST_F(AlipayClientTest, ResultOfAReplacedPaymentIsRefused)
{
    startPayment();
    const std::string first = AlipayClient::shared()->returnURL("9000");
    // A second payOrder replaces the first payment, so the first payment's URL no longer matches.
    startPayment(kOrder + "&again");

    EXPECT_FALSE(process(first));
    // returnURL now builds a URL for the new payment, and that URL is accepted.
    EXPECT_TRUE(process(AlipayClient::shared()->returnURL("6001")));
    settle();
    ASSERT_EQ(processed_.size(), 1u);
    EXPECT_EQ(processed_[0]->get("resultStatus"), core::Value("6001"));
}

TEST_F(AlipayClientTest, ResultUrlWithoutAnyWaitingPaymentIsRefused)
{
    startPayment();
    const std::string url = AlipayClient::shared()->returnURL("9000");
    // Answering in place ends the payment; after that returnURL has nothing to build for and
    // returns an empty string.
    ASSERT_TRUE(AlipayClient::shared()->answer("4000"));
    EXPECT_TRUE(AlipayClient::shared()->returnURL("9000").empty());

    EXPECT_FALSE(process(url));
    settle();
    EXPECT_TRUE(processed_.empty());
    // Only the in-place answer arrives; the stale URL produces nothing.
    EXPECT_EQ(paid_, std::vector<std::string>{"4000"});
}

TEST_F(AlipayClientTest, AnswerOfAClientResetMeanwhileIsDropped)
{
    startPayment();
    ASSERT_TRUE(AlipayClient::shared()->answer("9000"));
    // reset() runs between the queued answer and settle(), so the client drops the answer and the
    // callback never runs.
    AlipayClient::reset();
    settle();
    EXPECT_TRUE(paid_.empty());
}

TEST(AlipayReturnUrl, ParsesWhatItBuilds)
{
    const std::string url = AlipayClient::buildReturnURL("Zentivo", "abc123",
                                                         AlipayClient::makeResult("9000", "a=\"1\"&b=2", "备注 #?"));
    // Parsing is static and needs no waiting payment; the scheme, payment id and result dictionary
    // come back as separate fields.
    const auto parsed = AlipayClient::parseReturnURL(url);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->scheme, "Zentivo");
    EXPECT_EQ(parsed->paymentId, "abc123");
    EXPECT_EQ(parsed->result->get("result"), core::Value("a=\"1\"&b=2"));
    EXPECT_EQ(parsed->result->get("memo"), core::Value("备注 #?"));
}

} // namespace
