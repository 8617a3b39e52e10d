// Pages that try to keep the app busy, opened as the activity page and as
// the in-app page: a page that asks its height without end, a chain of
// pages each working just under the load deadline, a million calls of the
// phone, titles of megabytes, a page that moves to a place in itself as it
// loads, a call with more arguments than a message carries. Whatever the
// page does, the app answers the person within a second all along, leaves
// the page within a second (each beyond what a page that does nothing costs
// on the same machine in the same run, and what the machine kept every
// thread of the test waiting meanwhile), shows at most one alert and keeps
// its memory. Pages longer than a page's fetch keeps load as their first
// 8 MB and show their beginning, the app answering meanwhile; the service
// sends them packed, as a server may, so that what it holds of them is not
// counted as the app's.

#include "mall/ZQActiviesVC.h"
#include "mall/ZQWebViewCtrl.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/PageProcess.h"
#include "platform/web/WebView.h"
#include "platform/web/shared/PageTitle.h"
#include "tests/mall/WebScreens.h"
#include "tests/service/Gzipped.h"
#include "tests/support/AppSession.h"
#include "tests/support/MachineDelay.h"
#include "tests/support/PageAnswers.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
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

// The most the app's memory may grow with any of these pages.
constexpr std::size_t kMostGrowth = std::size_t{50} << 20;
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// `piece` again and again to `bytes` at least.
std::string repeatedTo(const std::string& piece, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) {
        text += piece;
    }
    return text;
}

std::string sevenMegabytesOfText() { return repeatedTo("保险 words of the page ", 7 * kMegabyte); }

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

// How a long page begins.
constexpr const char* kBeginning = "开头 the beginning of the page";

struct LongPage {
    const char* name;
    std::string (*page)();
    // The page's title begins with it; its first block with kBeginning otherwise.
    const char* titleBegins = nullptr;
};

const LongPage kLongPages[] = {
    {"9 MB of text",
     [] { return "<p>" + std::string(kBeginning) + repeatedTo(" 保险 words of the page", 9 * kMegabyte) + "</p>"; }},
    {"10 MB with links at its end",
     [] {
         return "<p>" + std::string(kBeginning) + repeatedTo(" 保险 words of the page", 10 * kMegabyte) + "</p>" +
                repeatedTo("<a href=\"/busy/next.html\">下一页</a>", 64 * 1024);
     }},
    {"8.8 MB of spans",
     [] {
         return "<p>" + std::string(kBeginning) + repeatedTo("<span>词</span>", 8 * kMegabyte + 800 * 1024) + "</p>";
     }},
    {"a title of 30 MB", [] { return "<title>" + repeatedTo("x", 30 * kMegabyte) + "</title><p>x</p>"; }, "xxxxxxxx"},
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
        machine.restart();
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

    // Runs the loop until the page is no longer loading (or a slow
    // machine's while): the longest a turn took, and the most the app's
    // memory grew over `before` meanwhile.
    milliseconds longestWaitUntilLoaded(std::size_t before, std::size_t& grown)
    {
        machine.restart();
        const auto end = Clock::now() + milliseconds(uitest::kCompletionMs);
        auto last = Clock::now();
        milliseconds longest{0};
        const auto loaded = [this] { return !app.webView().isLoading() && web::WebView::loadsUnderWay() == 0; };
        while (!loaded() && last < end) {
            (void)app.runUntil([] { return false; }, 20);
            const auto now = Clock::now();
            longest = std::max(longest, std::chrono::duration_cast<milliseconds>(now - last));
            last = now;
            const std::size_t memory = apptest::AppDriver::memoryBytes();
            grown = std::max(grown, memory - std::min(before, memory));
        }
        EXPECT_TRUE(loaded());
        return longest;
    }

    // The script's answer, asked on the run loop's road.
    std::optional<std::string> evaluated(const std::string& script)
    {
        auto answer = std::make_shared<std::optional<std::string>>();
        app.webView().evaluate(script, [answer](const std::string& result) { *answer = result; });
        EXPECT_TRUE(app.runUntil([answer] { return answer->has_value(); }, uitest::kCompletionMs)) << script;
        return *answer;
    }

    // The text of the page's first block.
    std::string firstBlock()
    {
        const auto& blocks = app.webView().document().blocks();
        std::string text;
        if (blocks.empty()) {
            return text;
        }
        for (const auto& span : blocks.front().spans) {
            text += span.text;
        }
        return text;
    }

    [[nodiscard]] static std::size_t alertsUp()
    {
        const auto* window = ui::Application::shared().keyWindow();
        return window ? window->alerts().size() : 0;
    }

    // The longest the app may keep the person waiting now: a second beyond
    // what a quiet page costs and what the machine kept every thread
    // waiting since the watch was restarted.
    [[nodiscard]] milliseconds answerWithin(milliseconds quiet) const
    {
        return kAnswerWithin + quiet + machine.longest();
    }

    apptest::AppSession app;
    uitest::MachineDelay machine;
};

TEST_P(BusyPageTest, TheAppAnswersWithinASecondAndLeavesThePageWithinASecond)
{
    const auto quiet = quietWait();
    for (const auto& busy : kBusyPages) {
        SCOPED_TRACE(busy.name);
        app.answerRaw("busy/page.html", fixture::Response{200, "text/html", busy.page(), 0});
        const std::size_t before = apptest::AppDriver::memoryBytes();
        const auto fetchedBefore = app.requestsTo("busy/page.html").size();

        open(app.service().baseURL() + "busy/page.html");
        const auto longest = longestWait(kWatch);
        EXPECT_LT(longest, answerWithin(quiet))
            << "a quiet page: " << quiet.count() << " ms, the machine: " << machine.longest().count() << " ms";

        EXPECT_LT(apptest::AppDriver::memoryBytes(), before + kMostGrowth);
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
        machine.restart();
        const auto leaving = Clock::now();
        EXPECT_TRUE(app.tapBack());
        app.settle();
        EXPECT_LT(Clock::now() - leaving, answerWithin(quiet))
            << "a quiet page: " << quiet.count() << " ms, the machine: " << machine.longest().count() << " ms";
        // Its process was killed as the page went; a big one takes the system a while to tear down.
        EXPECT_TRUE(goneWithin(pid, kGoneWithin));
        EXPECT_EQ(dynamic_cast<ZQWebPageVC*>(app.topScreen()), nullptr);
    }
}

TEST_P(BusyPageTest, APagePastTheFetchLimitLoadsItsBeginningAndTheAppAnswersMeanwhile)
{
    const auto quiet = quietWait();
    for (const auto& page : kLongPages) {
        SCOPED_TRACE(page.name);
        app.answerRaw("long/page.html", fixture::gzipped(fixture::Response{200, "text/html", page.page(), 0}));
        const std::size_t before = apptest::AppDriver::memoryBytes();
        std::size_t grown = 0;

        open(app.service().baseURL() + "long/page.html");
        const auto longest = longestWaitUntilLoaded(before, grown);

        std::cout << page.name << ": the longest wait " << longest.count() << " ms, the app grew " << (grown >> 20)
                  << " MB\n";
        EXPECT_LT(longest, answerWithin(quiet))
            << "a quiet page: " << quiet.count() << " ms, the machine: " << machine.longest().count() << " ms";
        EXPECT_LT(grown, kMostGrowth);
        auto& view = app.webView();
        const auto& context = view.scriptContext();
        // Under the sanitizers the page's process may run out of its time,
        // or hold more than its memory, with megabytes to parse: it is ended
        // by that bound, and what the app keeps is bounded either way.
        const bool endedByItsBound = context.endReason() == web::PageProcess::describe(web::PageProcess::End::Time) ||
                                     context.endReason() == web::PageProcess::describe(web::PageProcess::End::Memory);
        if (!(uitest::kSanitized && endedByItsBound)) {
            EXPECT_FALSE(view.loadError()) << view.loadError()->message;
            if (page.titleBegins) {
                EXPECT_TRUE(view.documentTitle().starts_with(page.titleBegins)) << view.documentTitle().size();
                EXPECT_LE(view.documentTitle().size(), web::PageTitle::kMaxUnits * 3);
            } else {
                EXPECT_TRUE(firstBlock().starts_with(kBeginning)) << firstBlock().substr(0, 80);
                EXPECT_TRUE(view.document().controls().empty()) << "no link past the first 8 MB";
            }
            EXPECT_LE(view.pageText().size(), net::HttpClient::kPageLimit);
            EXPECT_EQ(evaluated("1+1"), "2") << context.endReason();
        }
        ASSERT_TRUE(app.tapBack());
        app.settle();
    }
}

INSTANTIATE_TEST_SUITE_P(BothWebScreens, BusyPageTest, testing::Values(WebScreen::Activity, WebScreen::InAppPage));

} // namespace
