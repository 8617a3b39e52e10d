#include "MainLoopTest.h"

#include "platform/sdk/QQClient.h"
#include "platform/sdk/WeChatClient.h"
#include "platform/sdk/WeiboClient.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using sdk::QQClient;
using sdk::WeChatClient;
using sdk::WeiboClient;

// Also serves as the URL scheme of WeChat answers, as the hand-built URLs below show.
const std::string kWeChatId = "wx4f8a2c6e0b9d1357";

class WeChatClientTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        (void)WeChatClient::shared()->registerApp(kWeChatId, "Zentivo");
    }

    // What reaches the app's receiver from the URL; nothing when the
    // client does not take the URL.
    std::optional<sdk::WeChatMessage> messageFor(const std::string& url)
    {
        // A fresh receiver is made for each URL, so a message from an earlier call cannot be
        // mistaken for this one.
        auto receiver = std::make_shared<Receiver>();
        // A false return means the client did not take the URL, and nothing is posted.
        if (!WeChatClient::shared()->handleOpenURL(url, receiver)) {
            return std::nullopt;
        }
        EXPECT_FALSE(receiver->heard) << "delivered on the main loop, not inside the call";
        settle();
        return receiver->heard;
    }

    std::optional<int> answerFor(const std::string& url)
    {
        const auto message = messageFor(url);
        // A request, or no message at all, gives no answer code.
        const auto* answer = message ? std::get_if<sdk::WeChatResponse>(&*message) : nullptr;
        if (!answer) {
            return std::nullopt;
        }
        // Return URLs built without a kind are expected to come back as SendMessage.
        EXPECT_EQ(answer->kind, sdk::WeChatResponse::Kind::SendMessage);
        return answer->errCode;
    }

private:
    // Stores whichever answer or request arrives in one variant, so the caller can tell which
    // callback fired.
    struct Receiver : sdk::WeChatReceiver {
        void onResp(const sdk::WeChatResponse& response) override { heard = response; }
        void onReq(const sdk::WeChatRequest& request) override { heard = request; }
        std::optional<sdk::WeChatMessage> heard;
    };
};

TEST_F(WeChatClientTest, RecordsRegistrationAndSharesInOrder)
{
    auto wechat = WeChatClient::shared();
    EXPECT_TRUE(wechat->sendText("邀请你", WeChatClient::kSceneChat));
    EXPECT_TRUE(wechat->sendMedia("标题", "描述", core::Data{1, 2, 3}, "http://example.test/a",
                                  WeChatClient::kSceneTimeline));

    EXPECT_EQ(wechat->calls().names(), (std::vector<std::string>{"registerApp", "sendText", "sendMedia"}));
    EXPECT_EQ(wechat->calls().calls()[0].args,
              (std::vector<core::Value>{core::Value(kWeChatId), core::Value("Zentivo")}));
    // The timeline scene is recorded as the integer 1.
    EXPECT_EQ(wechat->calls().last("sendMedia")->args,
              (std::vector<core::Value>{core::Value("标题"), core::Value("描述"), core::Value(core::Data{1, 2, 3}),
                                        core::Value("http://example.test/a"), core::Value(1)}));
}

TEST_F(WeChatClientTest, SendIsRefusedWhenNotInstalledOrForAnUnknownScene)
{
    auto wechat = WeChatClient::shared();
    // Scene 2 is neither of the named scenes, so the send is refused even while the app is
    // installed.
    EXPECT_FALSE(wechat->sendText("x", 2));
    wechat->setInstalled(false);
    EXPECT_FALSE(wechat->isInstalled());
    EXPECT_FALSE(wechat->sendText("x", WeChatClient::kSceneChat));
}

class WeChatAnswer : public WeChatClientTest, public testing::WithParamInterface<int> {};

TEST_P(WeChatAnswer, ComesBackThroughItsUrl)
{
    EXPECT_EQ(answerFor(WeChatClient::shared()->returnURL(GetParam())), GetParam());
}

// The two named codes and a plain -2 each come back unchanged.
INSTANTIATE_TEST_SUITE_P(Codes, WeChatAnswer, testing::Values(WeChatClient::kShared, WeChatClient::kRefused, -2));

TEST_F(WeChatClientTest, EachKindOfAnswerAndRequestComesBackAsItself)
{
    using Answer = sdk::WeChatResponse::Kind;
    using Request = sdk::WeChatRequest::Kind;
    auto wechat = WeChatClient::shared();
    for (const auto kind : {Answer::SendMessage, Answer::Auth, Answer::AddCard}) {
        // Every answer kind keeps both its kind and its code, here -2, through the URL.
        const auto message = messageFor(wechat->returnURL(-2, kind));
        ASSERT_TRUE(message && std::holds_alternative<sdk::WeChatResponse>(*message));
        EXPECT_EQ(std::get<sdk::WeChatResponse>(*message).kind, kind);
        EXPECT_EQ(std::get<sdk::WeChatResponse>(*message).errCode, -2);
    }
    // Requests arrive through onReq and keep their kind.
    for (const auto kind : {Request::GetMessage, Request::ShowMessage, Request::LaunchFromWX}) {
        const auto message = messageFor(wechat->requestURL(kind));
        ASSERT_TRUE(message && std::holds_alternative<sdk::WeChatRequest>(*message));
        EXPECT_EQ(std::get<sdk::WeChatRequest>(*message).kind, kind);
    }
}

TEST_F(WeChatClientTest, ACodeOutsideTheRangeOfCodesIsNoAnswer)
{
    // 2^32 would wrap around to 0, "shared".
    for (const char* code : {"4294967296", "0.5", "\"0\""}) {
        // The URL carries a percent-encoded JSON object with an errCode field; each value here is
        // too large, fractional or a string, and each must yield no answer.
        const std::string url = "wx4f8a2c6e0b9d1357://share/?%7B%22errCode%22%3A" + std::string(code) + "%7D";
        EXPECT_EQ(WeChatClient::parseReturnURL(url, kWeChatId), std::nullopt) << code;
    }
}

TEST_F(WeChatClientTest, UrlOfAnotherAppIdIsNotHandled)
{
    // Replacing the 18-character app id at the front gives the scheme "wx0000", which this client
    // does not own.
    const std::string other = WeChatClient::shared()->returnURL(0).replace(0, kWeChatId.size(), "wx0000");
    EXPECT_EQ(messageFor(other), std::nullopt);
    // Another app's scheme is refused, and so is an unknown host under the right scheme.
    EXPECT_EQ(messageFor("Zentivo://safepay/?%7B%7D"), std::nullopt);
    EXPECT_EQ(messageFor(kWeChatId + "://unknown/?%7B%22errCode%22%3A0%7D"), std::nullopt);
}

class WeiboClientTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        (void)WeiboClient::shared()->registerApp("3806152497");
    }
};

TEST_F(WeiboClientTest, ShareCarriesScopeAndTheStoredToken)
{
    auto weibo = WeiboClient::shared();
    weibo->enableDebugMode(true);
    EXPECT_TRUE(weibo->sendShare("文本", core::Data{9}, "all", "2.00abc"));

    EXPECT_TRUE(weibo->debugMode());
    EXPECT_EQ(weibo->calls().last("sendShare")->args,
              (std::vector<core::Value>{core::Value("文本"), core::Value(core::Data{9}), core::Value("all"),
                                        core::Value("2.00abc")}));
}

TEST_F(WeiboClientTest, AnswerBringsTokenAndUserWhateverItsStatus)
{
    for (int status : {0, -1, -3}) {
        // The aggregate holds status, token and user id; every status, negative ones included,
        // must still bring back the token and the user.
        const std::string url = WeiboClient::shared()->returnURL({status, "2.00tok" + std::to_string(status), "uid7"});
        ASSERT_TRUE(url.starts_with("wb3806152497://response/?")) << url;
        std::optional<sdk::WeiboResponse> got;
        ASSERT_TRUE(WeiboClient::shared()->handleOpenURL(url, [&got](const sdk::WeiboResponse& r) { got = r; }));
        settle();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->statusCode, status);
        EXPECT_EQ(got->accessToken, "2.00tok" + std::to_string(status));
        EXPECT_EQ(got->userId, "uid7");
    }
}

TEST_F(WeiboClientTest, AnAnswerToASignInComesBackAsOne)
{
    using Kind = sdk::WeiboResponse::Kind;
    for (const auto kind : {Kind::SendMessage, Kind::Authorize}) {
        std::optional<sdk::WeiboResponse> got;
        // A fourth aggregate field selects the kind, which must come back unchanged.
        ASSERT_TRUE(WeiboClient::shared()->handleOpenURL(WeiboClient::shared()->returnURL({0, "t", "u", kind}),
                                                         [&got](const sdk::WeiboResponse& r) { got = r; }));
        settle();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->kind, kind);
    }
}

TEST_F(WeiboClientTest, UrlOfAnotherKeyIsNotHandled)
{
    // Overwriting the first four characters "wb38" with "wb99" changes the key in the scheme, so
    // the URL is refused and the null callback is never reached.
    const std::string url = WeiboClient::shared()->returnURL({0, "t", "u"}).replace(0, 4, "wb99");
    EXPECT_FALSE(WeiboClient::shared()->handleOpenURL(url, nullptr));
}

// The app's own reading of a QQ answer: the text between the second-last
// "=" and the next "&".
std::string appReading(const std::string& url)
{
    // For a URL ending in ?error=-4&version=1, the last '=' is in version=1, the second-last
    // follows error, and the text up to the next '&' is "-4".
    const auto last = url.rfind('=');
    const auto secondLast = url.rfind('=', last - 1);
    const auto from = secondLast + 1;
    // When no '&' follows, find gives npos and substr stops at the end of the URL.
    return url.substr(from, url.find('&', from) - from);
}

class QQClientTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The local id becomes "tencent" followed by this app id.
        QQClient::shared()->registerApp("1709382654");
    }
};

TEST_F(QQClientTest, LocalIdAndSendsAreRecorded)
{
    auto qq = QQClient::shared();
    EXPECT_EQ(qq->localAppId(), "tencent1709382654");
    EXPECT_EQ(qq->sendTextToQQ("你好"), QQClient::kSent);
    // Later sends return this value instead of kSent.
    qq->setSendResult(-4);
    EXPECT_EQ(qq->sendNewsToQZone("http://l", "t", "d", "http://p.png"), -4);

    EXPECT_EQ(qq->calls().names(), (std::vector<std::string>{"registerApp", "sendTextToQQ", "sendNewsToQZone"}));
    EXPECT_EQ(qq->calls().last("sendNewsToQZone")->args,
              (std::vector<core::Value>{core::Value("http://l"), core::Value("t"), core::Value("d"),
                                        core::Value("http://p.png")}));
}

TEST_F(QQClientTest, SendFailsWhenQQIsNotInstalled)
{
    QQClient::shared()->setInstalled(false);
    EXPECT_NE(QQClient::shared()->sendTextToQQ("x"), QQClient::kSent);
}

class QQAnswer : public QQClientTest, public testing::WithParamInterface<int> {};

TEST_P(QQAnswer, UrlCarriesTheCodeForTheLibraryAndForTheAppsOwnReading)
{
    const std::string url = QQClient::shared()->returnURL(GetParam());
    // The app's own reading must match the code as decimal text, including any leading minus.
    EXPECT_EQ(appReading(url), std::to_string(GetParam()));

    std::optional<int> code;
    // The client must take the same URL and post the code to the callback.
    ASSERT_TRUE(QQClient::shared()->handleOpenURL(url, [&code](int c) { code = c; }));
    settle();
    EXPECT_EQ(code, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Codes, QQAnswer, testing::Values(0, -4, 1));

TEST_F(QQClientTest, MalformedOrForeignUrlIsNotHandled)
{
    // The three URLs have a non-numeric error, another app id, and no error field at all.
    for (const std::string url : {"tencent1709382654://response_from_qq?error=x&version=1",
                                  "tencent1://response_from_qq?error=0&version=1",
                                  "tencent1709382654://response_from_qq?version=1"}) {
        EXPECT_FALSE(QQClient::shared()->handleOpenURL(url, nullptr)) << url;
    }
}

} // namespace
