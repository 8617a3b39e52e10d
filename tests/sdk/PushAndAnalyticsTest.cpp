#include "MainLoopTest.h"

#include "platform/sdk/Analytics.h"
#include "platform/sdk/PushClient.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using sdk::Analytics;
using sdk::PushClient;

class PushClientTest : public MainLoopTest {};

TEST_F(PushClientTest, RecordsSetupTokenAndNotificationsInOrder)
{
    auto push = PushClient::shared();
    const core::Value options = core::Value(core::makeDictionary({{"launch", core::Value(1)}}));
    // A dictionary with an integer entry and a string entry, kept so the stored notification can
    // be compared against it.
    const core::Value payload = core::Value(core::makeDictionary({{"type", core::Value(2)}, {"value", "O1"}}));
    push->setupWithOptions(options);
    push->registerDeviceToken(core::Data{0xAB, 0xCD});
    push->handleNotification(payload);

    EXPECT_EQ(push->calls().names(),
              (std::vector<std::string>{"setupWithOptions", "registerDeviceToken", "handleNotification"}));
    EXPECT_EQ(push->calls().last("registerDeviceToken")->args[0], core::Value(core::Data{0xAB, 0xCD}));
    ASSERT_EQ(push->notifications().size(), 1u);
    EXPECT_TRUE(push->notifications()[0].isSameObject(payload));
}

// The push client's delegate: the methods answered, in order.
struct MethodRecorder : sdk::PushClientDelegate {
    void onMethod(const std::string& method, const core::DictionaryPtr& response) override
    {
        answers.emplace_back(method, response);
    }
    std::vector<std::pair<std::string, core::DictionaryPtr>> answers;
};

TEST_F(PushClientTest, BindAndUnbindAreAnsweredToTheDelegateOnTheMainLoop)
{
    auto push = PushClient::shared();
    auto delegate = std::make_shared<MethodRecorder>();
    push->setDelegate(delegate);
    EXPECT_FALSE(push->answerBind("u", "c")) << "no bind waits";

    push->bindChannel();
    EXPECT_TRUE(push->isBindWaiting());
    // With a bind waiting, answerBind returns true and clears the wait; its three arguments become
    // user_id, channel_id and error_code.
    EXPECT_TRUE(push->answerBind("7001", "4459", 0));
    EXPECT_FALSE(push->isBindWaiting());
    // answerUnbind is called without any unbind request, and its answer is queued after the
    // bind's.
    push->answerUnbind();
    EXPECT_TRUE(delegate->answers.empty()) << "answers come on the main loop, not inside the call";
    settle();

    ASSERT_EQ(delegate->answers.size(), 2u);
    const auto& [bind, bound] = delegate->answers[0];
    EXPECT_EQ(bind, "bind");
    EXPECT_EQ(bound->get("user_id"), core::Value("7001"));
    EXPECT_EQ(bound->get("channel_id"), core::Value("4459"));
    EXPECT_EQ(bound->get("error_code"), core::Value(0));
    EXPECT_EQ(delegate->answers[1].first, "unbind");
    EXPECT_EQ(delegate->answers[1].second->get("error_code"), core::Value(0));
}

TEST_F(PushClientTest, AnAnswerForADelegateThatIsGoneIsDropped)
{
    auto push = PushClient::shared();
    auto delegate = std::make_shared<MethodRecorder>();
    push->setDelegate(delegate);
    push->answerUnbind();
    // The weak pointer shows whether anything still owns the delegate once the test drops its own
    // reference.
    std::weak_ptr<MethodRecorder> watched = delegate;
    delegate.reset();
    settle();
    // The pointer has expired after settle(), so neither the client nor the queued answer kept the
    // delegate alive.
    EXPECT_TRUE(watched.expired());
}

class AnalyticsTest : public MainLoopTest {};

TEST_F(AnalyticsTest, RecordsStartVersionAndPageViews)
{
    auto analytics = Analytics::shared();
    analytics->startWithAppkey("7cfcd9aecd372baaddbb79a4", 1, "APPStore");
    analytics->setAppVersion("1.0.0");
    analytics->beginLogPageView("首页");
    analytics->beginLogPageView("我的");
    // Ending the first page leaves only the second one open.
    analytics->endLogPageView("首页");

    EXPECT_TRUE(analytics->isStarted());
    EXPECT_EQ(analytics->calls().calls()[0].args,
              (std::vector<core::Value>{core::Value("7cfcd9aecd372baaddbb79a4"), core::Value(1),
                                        core::Value("APPStore")}));
    EXPECT_EQ(analytics->openPageViews(), std::vector<std::string>{"我的"});
    // Ending a page that was never begun changes nothing, but the call is still recorded, making
    // two endLogPageView calls.
    analytics->endLogPageView("未开始");
    EXPECT_EQ(analytics->openPageViews(), std::vector<std::string>{"我的"});
    EXPECT_EQ(analytics->calls().count("endLogPageView"), 2u);
}

} // namespace
