/*
 * Tests how the launched app handles URLs that other apps return with, plus the WeChat
 * text-sharing path. The fixture's constructor marks the guide as seen and launches the app. Each
 * test then opens URLs built by the sdk clients' returnURL helpers, together with a source
 * application id. The outcome is read as the untitled one-button alert's message and as the
 * "alipaycallback" notifications the default center recorded. A ShareCase table covers which URL
 * and source pairs are handled and which result each shows. Further tests cover the WeChat
 * responder's delegate, the Weibo token the app keeps, and payment results that are accepted only
 * once and only for the waiting order.
 */
#include "tests/support/AppSession.h"

#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/AlipayClient.h"
#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"
#include "platform/ui/Alert.h"
#include "shell/AppDelegate.h"
#include "shell/WXApiManager.h"
#include "shell/ZQAlixPayResult.h"

#include <gtest/gtest.h>

#include <functional>

namespace apptest {
namespace {

using Strings = std::vector<std::string>;

// These ids are passed as the sourceApplication argument of openURL. kOtherApp matches none of the
// share sources, and some cases pass "" instead.
constexpr const char* kWeChat = "com.tencent.xin";
constexpr const char* kQQ = "com.tencent.mqq";
constexpr const char* kBrowser = "com.apple.mobilesafari";
constexpr const char* kWeibo = "com.sina.weibo";
constexpr const char* kOtherApp = "com.example.wallet";

class CallbackURLs : public testing::Test {
protected:
    CallbackURLs()
    {
        phone.markLaunchedBefore();
        phone.launch();
    }

    // The untitled alert's message, or "" when none is open.
    [[nodiscard]] std::string shownResult()
    {
        // Null when no alert is open, which the helper reports as "".
        auto* alert = phone.alert();
        if (!alert) {
            return "";
        }
        // Failed expectations here are recorded, but the message is still returned, so the calling
        // test also checks its text.
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->buttonTitles(), Strings{"确定"});
        return alert->message();
    }

    [[nodiscard]] static std::vector<std::shared_ptr<ZQAlixPayResult>> paymentResults()
    {
        std::vector<std::shared_ptr<ZQAlixPayResult>> results;
        // Only "alipaycallback" notifications are kept, in the order they were posted, each with
        // its object taken as a ZQAlixPayResult.
        for (const auto& note : core::NotificationCenter::defaultCenter().record()) {
            if (note.name == "alipaycallback") {
                results.push_back(note.object.as<ZQAlixPayResult>());
            }
        }
        return results;
    }

    AppSession phone;
};

struct ShareCase {
    const char* name;
    // A function rather than a string: the URL is built when the test runs, after the fixture has
    // reset the shared sdk clients and launched the app.
    std::function<std::string()> url;
    const char* source;
    // handled is what openURL must return, and shown is the expected alert message, or "" when no
    // alert may open.
    bool handled;
    const char* shown;
};

class ShareAnswers : public CallbackURLs, public testing::WithParamInterface<ShareCase> {};

TEST_P(ShareAnswers, ShowTheShareResult)
{
    EXPECT_EQ(phone.openURL(GetParam().url(), GetParam().source), GetParam().handled);
    EXPECT_EQ(shownResult(), GetParam().shown);
    // No share answer may post a payment result.
    EXPECT_TRUE(paymentResults().empty());
}

std::string weChatAnswer(int code) { return sdk::WeChatClient::shared()->returnURL(code); }
std::string qqAnswer(int code) { return sdk::QQClient::shared()->returnURL(code); }
// A Weibo response is given as status, token and user id, with an optional kind after them, as
// WeiboKeepsTheLastTokenItBrought uses it.
std::string weiboAnswer(int status) { return sdk::WeiboClient::shared()->returnURL({status, "", ""}); }

// The result depends on the source as well as the URL. A WeChat answer from kOtherApp, or a QQ
// answer from an empty source, is handled but shows nothing. The QQ and browser rows show a result
// even though openURL returns false.
INSTANTIATE_TEST_SUITE_P(
    Table, ShareAnswers,
    testing::Values(ShareCase{"WeChatShared", [] { return weChatAnswer(0); }, kWeChat, true, "分享成功"},
                    ShareCase{"WeChatRefused", [] { return weChatAnswer(-4); }, kWeChat, true, "分享被拒"},
                    ShareCase{"WeChatFailed", [] { return weChatAnswer(-2); }, kWeChat, true, "分享失败"},
                    ShareCase{"SafepayFromWeChatGoesToWeChat", [] { return std::string("Zentivo://safepay/?x"); },
                              kWeChat, false, ""},
                    ShareCase{"QQShared", [] { return qqAnswer(0); }, kQQ, false, "分享成功"},
                    ShareCase{"QQFailed", [] { return qqAnswer(-4); }, kQQ, false, "分享失败"},
                    ShareCase{"QQWithoutResult", [] { return std::string("tencent1709382654://response"); }, kQQ,
                              false, "分享失败"},
                    ShareCase{"Browser", [] { return std::string("http://example.com/whatever"); }, kBrowser, false,
                              "分享成功"},
                    ShareCase{"WeiboShared", [] { return weiboAnswer(0); }, kWeibo, true, "分享成功"},
                    ShareCase{"WeiboFailedByScheme", [] { return weiboAnswer(-1); }, "", true, "分享失败"},
                    ShareCase{"WeiboSignInShowsNothing",
                              [] {
                                  // An Authorize kind marks a sign-in answer, which is handled but
                                  // shows no alert.
                                  return sdk::WeiboClient::shared()->returnURL(
                                      {0, "", "", sdk::WeiboResponse::Kind::Authorize});
                              },
                              kWeibo, true, ""},
                    ShareCase{"WeChatBySchemeShowsNothing", [] { return weChatAnswer(0); }, kOtherApp, true, ""},
                    ShareCase{"QQBySchemeShowsNothing", [] { return qqAnswer(0); }, "", true, ""},
                    ShareCase{"OtherURLsAreRefused", [] { return std::string("wb123://response/?x"); }, kOtherApp,
                              false, ""}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

TEST_F(CallbackURLs, TheOlderOneArgumentCallBackHandsEveryURLToWeChat)
{
    EXPECT_TRUE(phone.app().handleOpenURL(weChatAnswer(-4)));
    // handleOpenURL does not run the loop the way AppSession::openURL does, so the test drains it
    // before the alert can be read.
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shownResult(), "分享被拒");
    EXPECT_FALSE(phone.app().handleOpenURL(qqAnswer(0)));
}

// What the WeChat responder forwards, in order.
struct HeardFromWeChat : WXApiManagerDelegate {
    void managerDidRecvMessageResponse(const WXResponse& r) override { heard.push_back("message " + code(r)); }
    void managerDidRecvAuthResponse(const WXResponse& r) override { heard.push_back("sign-in " + code(r)); }
    void managerDidRecvAddCardResponse(const WXResponse& r) override { heard.push_back("cards " + code(r)); }
    void managerDidRecvGetMessageReq(const WXRequest&) override { heard.emplace_back("get message"); }
    void managerDidRecvShowMessageReq(const WXRequest&) override { heard.emplace_back("show message"); }
    void managerDidRecvLaunchFromWXReq(const WXRequest&) override { heard.emplace_back("launch"); }
    static std::string code(const WXResponse& r) { return std::to_string(r.errCode); }
    Strings heard;
};

TEST_F(CallbackURLs, TheWeChatResponderForwardsEachKindToItsDelegate)
{
    using Answer = sdk::WeChatResponse::Kind;
    using Request = sdk::WeChatRequest::Kind;
    auto listener = std::make_shared<HeardFromWeChat>();
    auto manager = WXApiManager::sharedManager();
    // The shared manager keeps this listener until it is cleared below, before heard is read, so
    // it does not outlive the test.
    manager->setDelegate(listener);
    auto wechat = sdk::WeChatClient::shared();

    EXPECT_TRUE(phone.openURL(wechat->returnURL(-4, Answer::SendMessage), kWeChat));
    EXPECT_EQ(shownResult(), "分享被拒");
    // Dismissing each alert makes the next shownResult read the alert from the next answer.
    phone.tapAlertButton("确定");
    EXPECT_TRUE(phone.openURL(wechat->returnURL(0, Answer::Auth), kWeChat));
    EXPECT_EQ(shownResult(), "分享成功") << "every answer shows its result";
    phone.tapAlertButton("确定");
    // The AddCard answer's alert is dismissed but its text is not checked.
    EXPECT_TRUE(phone.openURL(wechat->returnURL(-2, Answer::AddCard), kWeChat));
    phone.tapAlertButton("确定");
    for (const auto kind : {Request::GetMessage, Request::ShowMessage, Request::LaunchFromWX}) {
        EXPECT_TRUE(phone.openURL(wechat->requestURL(kind), kWeChat));
    }
    EXPECT_EQ(shownResult(), "") << "a request shows nothing";
    manager->setDelegate({});

    EXPECT_EQ(listener->heard,
              (Strings{"message -4", "sign-in 0", "cards -2", "get message", "show message", "launch"}));
}

TEST_F(CallbackURLs, WeiboKeepsTheLastTokenItBrought)
{
    auto weibo = sdk::WeiboClient::shared();
    // A failed share (status -1) still stores the token and user id it carries, and the token text
    // never reaches the log.
    phone.openURL(weibo->returnURL({-1, "wb-token-5521", "user-88"}), kWeibo);
    phone.tapAlertButton("确定");
    EXPECT_FALSE(phone.logContains("wb-token-5521"));
    EXPECT_EQ(phone.app().wbtoken(), "wb-token-5521");
    EXPECT_EQ(phone.app().wbCurrentUserID(), "user-88");

    // A later share answer with an empty token leaves the stored token and user id as they were.
    phone.openURL(weibo->returnURL({0, "", ""}), kWeibo);
    EXPECT_EQ(shownResult(), "分享成功");
    EXPECT_EQ(phone.app().wbtoken(), "wb-token-5521");
    EXPECT_EQ(phone.app().wbCurrentUserID(), "user-88");
    phone.tapAlertButton("确定");

    // Only a share's answer is read: a sign-in's token is not kept.
    phone.openURL(weibo->returnURL({0, "wb-sign-in-7", "user-99", sdk::WeiboResponse::Kind::Authorize}), kWeibo);
    EXPECT_EQ(phone.app().wbtoken(), "wb-token-5521");
    EXPECT_EQ(phone.app().wbCurrentUserID(), "user-88");
}

TEST_F(CallbackURLs, APaymentResultReachesThePaymentScreensOnceForTheWaitingPayment)
{
    auto alipay = sdk::AlipayClient::shared();
    // payOrder makes order T1 the waiting payment. The return URL carries status "9000", the
    // result text and a memo.
    alipay->payOrder("partner=\"2088\"&out_trade_no=\"T1\"", "Zentivo", {});
    const std::string url = alipay->returnURL("9000", R"(out_trade_no="T1"&sign="c2VjcmV0LXNpZ25hdHVyZQ")", "支付成功");

    EXPECT_TRUE(phone.openURL(url, kOtherApp));
    auto results = paymentResults();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_TRUE(results[0]->isPaid());
    EXPECT_EQ(results[0]->statusCode().text(), "9000");
    // The log names the scheme and source and keeps out_trade_no, but the sign value is left out.
    EXPECT_TRUE(phone.logContains("openURL Zentivo://safepay from com.example.wallet"));
    EXPECT_TRUE(phone.logContains("out_trade_no"));
    EXPECT_FALSE(phone.logContains("c2VjcmV0LXNpZ25hdHVyZQ"));

    // Opening the same URL again is refused, and no second result is posted.
    EXPECT_FALSE(phone.openURL(url, kOtherApp));
    EXPECT_EQ(paymentResults().size(), 1U);
}

TEST_F(CallbackURLs, ACancelledPaymentArrivesUnpaid)
{
    auto alipay = sdk::AlipayClient::shared();
    alipay->payOrder("out_trade_no=\"T2\"", "Zentivo", {});
    // A payment answer is accepted from an empty source too. Status "6001" arrives unpaid, with
    // the memo as its status message.
    EXPECT_TRUE(phone.openURL(alipay->returnURL("6001", "", "用户中途取消"), ""));
    auto results = paymentResults();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_FALSE(results[0]->isPaid());
    EXPECT_EQ(results[0]->statusMessage().text(), "用户中途取消");
}

TEST_F(CallbackURLs, APaymentResultNobodyWaitsForIsRefused)
{
    auto alipay = sdk::AlipayClient::shared();
    alipay->payOrder("out_trade_no=\"T3\"", "Zentivo", {});
    // Built while T3 was waiting. Once T4 starts, only T4's answer is accepted, and T4 stays
    // pending after all three refusals.
    const std::string earlier = alipay->returnURL("9000");
    alipay->payOrder("out_trade_no=\"T4\"", "Zentivo", {});

    EXPECT_FALSE(phone.openURL(earlier, kOtherApp));
    EXPECT_FALSE(phone.openURL(sdk::AlipayClient::buildReturnURL("Zentivo", "guessed", sdk::AlipayClient::makeResult("9000", "", "")), kOtherApp));
    EXPECT_FALSE(phone.openURL("Zentivo://safepay/?{\"resultStatus\":\"9000\"}", kOtherApp));
    EXPECT_TRUE(paymentResults().empty());
    EXPECT_TRUE(alipay->hasPendingPayment());
}

TEST_F(CallbackURLs, PlainWeChatTextsNeedWeChat)
{
    auto wechat = sdk::WeChatClient::shared();
    // The text and the integer are forwarded unchanged as the two arguments of the client's
    // sendText call.
    phone.app().sendTextContent("途沃车险,买车险就上途沃", 1);
    ASSERT_NE(wechat->calls().last("sendText"), nullptr);
    EXPECT_EQ(wechat->calls().last("sendText")->args,
              (std::vector<core::Value>{"途沃车险,买车险就上途沃", 1}));

    // With WeChat not installed, no further sendText is recorded and an alert is shown instead.
    wechat->setInstalled(false);
    phone.app().sendTextContent("途沃车险", 0);
    EXPECT_EQ(wechat->calls().count("sendText"), 1U);
    ASSERT_NE(phone.alert(), nullptr);
    EXPECT_EQ(phone.alert()->title(), "提示");
    EXPECT_EQ(phone.alert()->message(), "您还未安装微信！");
}

} // namespace
} // namespace apptest
