// The whole-app harness as a screen's suite uses it: the app started
// against the fixture service, a login through the login screen, a tab
// reached and read, answers scripted in turn, and the end-of-test check
// of work left waiting.

#include "api/ZQAFHttpClient.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Hud.h"
#include "platform/ui/SharedHttpClient.h"
#include "platform/ui/ViewController.h"
#include "tests/support/AppSession.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace apptest {
namespace {

constexpr const char* kAgentCheck = "safe/index/score-check";
constexpr const char* kAgent = R"({"flag":1,"msg":"","data":{"agentIdentify":"1"}})";
constexpr const char* kNoAgent = R"({"flag":1,"msg":"","data":{"agentIdentify":"0"}})";

TEST(Harness, StartsTheAppLogsInAndReachesATab)
{
    AppSession app;
    app.markLaunchedBefore();
    app.answer(kAgentCheck, kAgent);
    app.launch();
    ASSERT_EQ(app.topScreen()->title(), "途沃车险");

    app.logIn();

    EXPECT_EQ(ZQUserInfoAD::defaultUserInfoAD().userZQToken().stringValue(), AppSession::kToken);
    EXPECT_EQ(app.requestsTo("safe/login/do-login").front().field("Mobile"), AppSession::kPhone);
    EXPECT_EQ(app.topScreen()->title(), "工作台");
    EXPECT_TRUE(app.isShowing("我要报价"));
    ASSERT_TRUE(app.tapTab(1));
    EXPECT_EQ(app.stack(), std::vector<std::string>{"ZQBuyServiceListVC"});
    app.waitForAnswers(); // what the mall asks for
    app.settle();
}

TEST(Harness, AnswersForOnePathComeInTurnAndTheLastRepeats)
{
    AppSession app;
    app.answerInTurn(kAgentCheck, {kAgent, kNoAgent});
    app.startLoggedIn();
    EXPECT_EQ(app.topScreen()->title(), "工作台");

    for (const char* title : {"途沃车险", "途沃车险"}) {
        core::NotificationCenter::defaultCenter().post("LocalUserInfoCheck");
        app.waitForAnswers();
        EXPECT_EQ(app.topScreen()->title(), title);
    }
    EXPECT_EQ(app.requestsTo(kAgentCheck).size(), 3U);
}

TEST(Harness, AnAnswerForOnePathLeavesTheOthersScripted)
{
    AppSession app;
    app.answer("safe/index/version",
               R"({"flag":1,"msg":"","data":{"versionCode":"9.0.0","updateContent":"新","forceUpdate":"0"}})");
    app.answer(kAgentCheck, kAgent);
    app.answer(kAgentCheck, kNoAgent);
    app.startLoggedIn();

    EXPECT_EQ(app.alertTitles(), std::vector<std::string>{"有新版本啦！"});
    EXPECT_EQ(app.topScreen()->title(), "途沃车险");
    EXPECT_EQ(app.requestsTo(kAgentCheck).size(), 1U);
}

// A request to the service, or a picture, that takes three seconds to come.
void endWithALoadInFlight(bool picture)
{
    AppDriver app;
    app.answerRaw(picture ? "images/slow.png" : "safe/index/version", {200, "application/json", "{}", 3000});
    if (picture) {
        ui::sharedHttpClient().get(app.service().baseURL() + "images/slow.png", 5000,
                                   [](int, const std::string&, const std::string&) {}, [](const net::Error&) {});
        return;
    }
    ZQAFHttpClient::sharedClient().postForm("safe/index/version", {}, [](const core::Value&) {},
                                            [](const net::Error&) {});
}

// A screen with a toast still showing: it hides two seconds on.
void endWithAToastShowing(const std::string& allowedBecause)
{
    uitest::Driver app;
    if (!allowedBecause.empty()) {
        app.allowPendingAtEnd(allowedBecause);
    }
    auto screen = std::make_shared<ui::ViewController>();
    app.show(screen);
    auto toast = ui::Hud::showOn(*screen->view(), true);
    toast->setMode(ui::Hud::Mode::Text);
    toast->setLabelText("已保存");
    toast->hideAfterDelay(true, 2);
}

TEST(Harness, ATestEndingWithARequestOrAPictureInFlightFails)
{
    EXPECT_NONFATAL_FAILURE(endWithALoadInFlight(false), "1 requests pending");
    EXPECT_NONFATAL_FAILURE(endWithALoadInFlight(true), "1 picture and page loads pending");
}

TEST(Harness, ATestEndingWithAToastShowingFailsUnlessItSaysWhy)
{
    EXPECT_NONFATAL_FAILURE(endWithAToastShowing(""), "1 timers or delayed calls pending");
    endWithAToastShowing("the toast is read while it shows");
}

} // namespace
} // namespace apptest
