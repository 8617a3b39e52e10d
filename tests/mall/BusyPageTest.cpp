// Pages that try to keep the app busy, opened as the activity page and as
// the in-app page: a page that asks its height without end, a chain of
// pages each working just under the load deadline, a million calls of the
// phone, titles of megabytes, a page that moves to a place in itself as it
// loads, a call with more arguments than a message carries. Whatever the
// page does, the app answers the person within a second all along, leaves
// the page within a second (each beyond what a page that does nothing costs
// on the same machine in the same run), shows at most one alert and keeps
// its memory.

#include "mall/ZQActiviesVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/web/shared/PageTitle.h"
#include "tests/mall/WebScreens.h"
#include "tests/support/AppSession.h"
#include "tests/support/PageAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the person watches the page before leaving it.
constexpr milliseconds kWatch{3500};
// The longest the app may keep the person waiting.
constexpr milliseconds kAnswerWithin{1000};
// A page's process is gone, collected, once the page was left; a page of
// megabytes loads. How soon is not what these pages are about.
constexpr milliseconds kGoneWithin{uitest::kCompletionMs};
constexpr milliseconds kLoadedWithin{uitest::kCompletionMs};

std::string sevenMegabytesOfText()
{
    std::string text;
    while (text.size() < (std::size_t{7} << 20)) {
        text += "保险 words of the page ";
    }
    return text;
}

// The page's function the screen calls once the page has loaded: the
// activity page calls isActivity, the in-app page getInfoDetail.
std::string whenCalled(const std::string& body)
{
    return "<script>window.isActivity = window.getInfoDetail = function () {" + body + "};</script>";
}

// A script of the page that works `ms` milliseconds.
std::string working(int ms)
{
    return "<script>var t = Date.now(); while (Date.now() - t < " + std::to_string(ms) + ") {}</script>";
}

struct BusyPage {
    const char* name;
    std::string (*page)();
    // The page is still there once it has loaded and answers 1+1.
    bool answersAfter = false;
};

const BusyPage kBusyPages[] = {
    {"the page's height without end over 7 MB, when the screen calls it",
     [] { return "<p>" + sevenMegabytesOfText() + "</p>" + whenCalled("for (;;) { document.body.scrollHeight; }"); }},
    {"the page's height without end over 7 MB, as it loads",
     [] { return "<p>" + sevenMegabytesOfText() + "</p><script>for (;;) { document.body.scrollHeight; }</script>"; }},
    {"a chain of pages each just under the load deadline, each script just under the script deadline",
     [] {
         std::string page = "<title>chain</title>";
         for (int i = 0; i < 5; ++i) {
             page += working(1900);
         }
         return page + "<script>location.href = '/busy/page.html?' + Date.now();</script>";
     }},
    {"a million calls of the phone",
     [] {
         return whenCalled("for (var i = 0; i < 1e6; i++) { try { callPhone(); } catch (e) {} }") +
                "<script>for (var i = 0; i < 1e6; i++) { try { callPhone(); } catch (e) { break; } }</script>";
     }},
    // Under the sanitizers the page's process may run out of its time with
    // megabytes to parse or to set: the title the app keeps is bounded either way.
    {"a title of 7 MB", [] { return "<title>" + sevenMegabytesOfText() + "</title><p>x</p>"; }},
    {"document.title set to 16 MB",
     [] { return std::string("<script>document.title = 'x'.repeat(16 << 20);</script>"); }},
    {"a place in the page set as it loads",
     [] { return std::string("<title>self</title><script>location.href = '#x';</script><p>x</p>"); }, true},
    {"70,000 arguments in a try",
     [] {
         return whenCalled(
             "try { Reflect.apply(isApp, null, new Array(70000)); } catch (e) { window.caught = 'yes'; }");
     },
     true},
};

using malltest::WebScreen;

class BusyPageTest : public testing::TestWithParam<WebScreen> {
protected:
    void SetUp() override
    {
        const std::string base = app.service().baseURL();
        // The shipped deadlines: the screens wait for none of them.
        app.setSettings({{"activity_host", base.substr(0, base.size() - 1)}});
        app.startLoggedIn();
    }

    // Opens the screen on the page and lets the transition finish, without
    // waiting for the page.
    void open(const std::string& url) { app.open(malltest::makeWebScreen(GetParam(), url)); }

    // The person watches for `time`: the longest the app kept the main
    // run loop from its next turn meanwhile.
    milliseconds longestWait(milliseconds time)
    {
        const auto end = Clock::now() + time;
        auto last = Clock::now();
        milliseconds longest{0};
        while (last < end) {
            (void)app.runUntil([] { return false; }, 20);
            const auto now = Clock::now();
            longest = std::max(longest, std::chrono::duration_cast<milliseconds>(now - last));
            last = now;
        }
        return longest;
    }

    // The longest wait while the person watches a page that does nothing,
    // for as long: what the machine itself keeps the app waiting in this
    // run (the sanitizers, the other work on its processors), which a busy
    // page may exceed by a second at most.
    milliseconds quietWait()
    {
        app.answerRaw("busy/quiet.html", fixture::Response{200, "text/html", "<title>quiet</title><p>x</p>", 0});
        open(app.service().baseURL() + "busy/quiet.html");
        const auto longest = longestWait(kWatch);
        EXPECT_TRUE(app.tapBack());
        app.settle();
        return longest;
    }

    // The process is collected on the pool's worker, which tells the run
    // loop nothing: look again every few milliseconds.
    bool goneWithin(pid_t pid, milliseconds time)
    {
        const auto end = Clock::now() + time;
        while (pid > 0 && ::kill(pid, 0) == 0) {
            if (Clock::now() >= end) {
                return false;
            }
            (void)app.runUntil([] { return false; }, 20);
        }
        return true;
    }

    [[nodiscard]] static std::size_t alertsUp()
    {
        const auto* window = ui::Application::shared().keyWindow();
        return window ? window->alerts().size() : 0;
    }

    apptest::AppSession app;
};

TEST_P(BusyPageTest, TheAppAnswersWithinASecondAndLeavesThePageWithinASecond)
{
    const auto quiet = quietWait();
    const auto answerWithin = kAnswerWithin + quiet;
    for (const auto& busy : kBusyPages) {
        SCOPED_TRACE(busy.name);
        app.answerRaw("busy/page.html", fixture::Response{200, "text/html", busy.page(), 0});
        const std::size_t before = apptest::AppDriver::memoryBytes();
        const auto fetchedBefore = app.requestsTo("busy/page.html").size();

        open(app.service().baseURL() + "busy/page.html");
        EXPECT_LT(longestWait(kWatch), answerWithin) << "a quiet page: " << quiet.count() << " ms";

        EXPECT_LT(apptest::AppDriver::memoryBytes(), before + (std::size_t{50} << 20));
        EXPECT_LE(alertsUp(), 1U);
        auto& view = app.webView();
        EXPECT_LE(view.documentTitle().size(), web::PageTitle::kMaxUnits * 3);
        if (busy.answersAfter) {
            EXPECT_TRUE(app.runUntil([&view] { return !view.isLoading() && web::WebView::scriptsUnderWay() == 0; },
                                     kLoadedWithin.count()));
            EXPECT_EQ(uitest::evaluateInPage(view, "1+1"), "2") << view.scriptContext().endReason();
        }
        if (std::string(busy.name) == "a place in the page set as it loads") {
            EXPECT_EQ(app.requestsTo("busy/page.html").size(), fetchedBefore + 1);
            EXPECT_EQ(view.shownAddress(), app.service().baseURL() + "busy/page.html#x");
        }
        if (std::string(busy.name) == "70,000 arguments in a try" && GetParam() == WebScreen::Activity) {
            // The call the page process cannot send raises an error the page catches.
            EXPECT_EQ(uitest::evaluateInPage(view, "window.caught"), "yes");
        }
        if (alertsUp() == 1) {
            app.tapAlertButton("取消");
        }

        const pid_t pid = view.scriptContext().processId();
        const auto leaving = Clock::now();
        EXPECT_TRUE(app.tapBack());
        app.settle();
        EXPECT_LT(Clock::now() - leaving, answerWithin) << "a quiet page: " << quiet.count() << " ms";
        // Its process was killed as the page went; a big one takes the system a while to tear down.
        EXPECT_TRUE(goneWithin(pid, kGoneWithin));
        EXPECT_EQ(dynamic_cast<ZQWebPageVC*>(app.topScreen()), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWebScreens, BusyPageTest, testing::Values(WebScreen::Activity, WebScreen::InAppPage));

} // namespace
