// Pages that would keep the person waiting for their answers, opened as the
// activity page and as the in-app page and used through the terminal on the
// shipped settings: a page whose every call of the app and every press works
// 1.9 s on its height, a page whose process never starts, a pushed page that
// keeps loading. The terminal answers every command within a second (a
// script still running is said to be), and `back` leaves within a second.

#include "app/AppSession.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/web/WebView.h"
#include "tests/mall/WebScreens.h"
#include "tests/support/AppSession.h"
#include "tests/support/PageProgramChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the page may take to load, however busy the machine.
constexpr milliseconds kWaitingPageLoadedWithin{30000};

// Every function the screens call after a load, and the button, work 1.9 s
// asking the page's height, within the 2 s a script may take.
constexpr const char* kPageBusyOnEveryCall = R"html(<title>忙碌</title>
<script>
function busy() {
    var start = Date.now();
    while (Date.now() - start < 1900) { document.body.scrollHeight; }
    return 'done';
}
window.isActivity = window.getInfoDetail = window.isApp = busy;
</script>
<p>活动说明</p>
<button onclick="busy()">领取</button>)html";

std::string shownAsName(const testing::TestParamInfo<malltest::WebScreen>& info)
{
    return info.param == malltest::WebScreen::Activity ? "Activity" : "InAppPage";
}

class WaitingPageTest : public testing::TestWithParam<malltest::WebScreen> {
protected:
    void SetUp() override
    {
        const std::string base = app.service().baseURL();
        app.setSettings({{"activity_host", base.substr(0, base.size() - 1)}});
    }

    void open(const std::string& path)
    {
        app.open(malltest::makeWebScreen(GetParam(), app.service().baseURL() + path));
    }

    // Starts the app logged in, then lets its time run as the terminal's does.
    void start()
    {
        app.startLoggedIn();
        core::RunLoop::main().setClock(std::make_shared<core::SteadyClock>());
    }

    // Runs the line in the terminal: how long the terminal took to answer.
    milliseconds command(const std::string& line)
    {
        printed.str("");
        const auto start = Clock::now();
        (void)terminal.runLine(line);
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        RecordProperty(std::to_string(++commands_) + ": " + line, std::to_string(took.count()) + " ms");
        return took;
    }

    // What the terminal printed for the last line.
    [[nodiscard]] std::string said() const { return printed.str(); }

    // The longest a command may take: the second the terminal waits for a
    // page at most, and what a command on a quiet page takes on this machine.
    [[nodiscard]] milliseconds answerWithin() const
    {
        return milliseconds(AppSession::kPageSettleMs) + std::max(2 * quiet_, milliseconds(100));
    }

    // What `page 1+1` takes on a page that answers at once.
    void measureQuietCommand()
    {
        app.answerRaw("quiet.html", fixture::Response{200, "text/html", "<title>静</title><p>静</p>", 0});
        open("quiet.html");
        ASSERT_TRUE(app.runUntil([this] { return !app.webView().isLoading() && web::WebView::scriptsUnderWay() == 0; },
                                 kWaitingPageLoadedWithin.count()));
        (void)command("page 1+1");
        quiet_ = command("page 1+1");
        ASSERT_NE(said().find("the page answered \"2\""), std::string::npos) << said();
        (void)command("back");
    }

    // Leaves the page with the terminal's `back`: within the time, and the screen is gone.
    void leave()
    {
        EXPECT_LT(command("back"), answerWithin()) << said();
        EXPECT_EQ(dynamic_cast<ZQWebPageVC*>(app.topScreen()), nullptr) << said();
    }

    apptest::AppSession app;
    std::ostringstream printed;
    AppSession terminal{printed};
    milliseconds quiet_{0};
    int commands_ = 0;
};

TEST_P(WaitingPageTest, APageWhoseCallsAndPressesWorkForSecondsIsAnsweredForWithinASecond)
{
    start();
    measureQuietCommand();
    app.answerRaw("slow.html", fixture::Response{200, "text/html", kPageBusyOnEveryCall, 0});
    open("slow.html");
    ASSERT_TRUE(app.runUntil([this] { return !app.webView().isLoading(); }, kWaitingPageLoadedWithin.count()));

    // The screen's calls after the load take seconds; the terminal waits for none of them.
    EXPECT_LT(command("page 1+1"), answerWithin()) << said();
    EXPECT_NE(said().find("the script is still running"), std::string::npos) << said();
    for (const std::string line : {"tap 领取", "page busy()", "show", "tap 领取", "page 1+1"}) {
        SCOPED_TRACE(line);
        EXPECT_LT(command(line), answerWithin()) << said();
    }
    leave();
    app.waitForAnswers();
}

TEST_P(WaitingPageTest, AScriptAskedBeforeTheProcessStartsWaitsForItOnTheRunLoop)
{
    // Every page process from the start on never says it has started.
    const auto folder = std::filesystem::path(app.homeFolder()) / "never-ready";
    std::filesystem::create_directories(folder);
    const auto program = folder / "page.sh";
    std::ofstream(program) << "#!/bin/sh\nexec sleep 600\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    uitest::PageProgramChoice choice;
    choice.use(program.string());
    start();
    // The page itself takes a while to come: the script goes to the blank page shown meanwhile.
    app.answerRaw("late.html", fixture::Response{200, "text/html", "<title>迟</title><p>迟</p>", 3000});
    open("late.html");

    for (const std::string line : {"page 1+1", "page document.title", "show"}) {
        SCOPED_TRACE(line);
        EXPECT_LT(command(line), answerWithin()) << said();
        EXPECT_EQ(said().find("the page answered"), std::string::npos) << said();
    }
    leave();
    choice.putBack();
    app.waitForAnswers();
}

INSTANTIATE_TEST_SUITE_P(BothWebScreens, WaitingPageTest,
                         testing::Values(malltest::WebScreen::Activity, malltest::WebScreen::InAppPage), shownAsName);

// A pushed address opens as the in-app page; the page moves to itself again
// and again as it loads, so it never stops loading.
TEST(PushedWaitingPageTest, APushOfAPageThatKeepsLoadingSettlesOnceWithinASecond)
{
    apptest::AppSession app;
    std::ostringstream printed;
    AppSession terminal{printed};
    app.startLoggedIn();
    core::RunLoop::main().setClock(std::make_shared<core::SteadyClock>());
    app.answerRaw("again.html",
                  fixture::Response{200, "text/html",
                                    "<title>又</title><script>location.href = 'again.html?' + Date.now();</script>",
                                    0});
    const auto start = Clock::now();
    (void)terminal.runLine(R"(push {"aps":{"alert":"活动"},"type":3,"value":")" + app.service().baseURL() +
                           R"(again.html"})");
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    RecordProperty("push", std::to_string(took.count()) + " ms");
    EXPECT_LT(took, milliseconds(AppSession::kPageSettleMs + 500)) << printed.str();
    EXPECT_GT(web::WebView::loadsUnderWay(), 0U) << printed.str();
    EXPECT_NE(dynamic_cast<ZQWebPageVC*>(app.topScreen()), nullptr) << printed.str();

    const auto leaving = Clock::now();
    (void)terminal.runLine("back");
    const auto left = std::chrono::duration_cast<milliseconds>(Clock::now() - leaving);
    RecordProperty("back", std::to_string(left.count()) + " ms");
    EXPECT_LT(left, milliseconds(AppSession::kPageSettleMs + 500)) << printed.str();
    EXPECT_EQ(dynamic_cast<ZQWebPageVC*>(app.topScreen()), nullptr) << printed.str();
    app.waitForAnswers();
}

} // namespace
