// The app's watch over its page processes never sleeps: a page that grows
// past its memory while nothing is asked of it, or that starts a thousand
// threads, is ended for it, the web view hears why, and the next page
// loads and answers. What a process holds is read from one line of
// /proc, whatever the program's name.

#include "platform/web/PageWatch.h"
#include "platform/web/PageProcess.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/PageUse.h"
#include "platform/web/WebView.h"
#include "tests/support/Waits.h"
#include "tests/ui_lists/LoopbackStage.h"
#include "tests/web/PageProgram.h"
#include "tests/web/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using web::PageProcess;

// The least memory bound the settings take; the page grows to three times it.
constexpr int kMemoryMB = 128;
// Longer than the watch's own pause, however busy the machine.
constexpr milliseconds kEndedWithin{1000};

// How long the app takes to end the page is what these tests measure: they
// run alone (see CMakeLists.txt).
class PageWatchTime : public liststest::LoopbackStage {
protected:
    void SetUp() override
    {
        LoopbackStage::SetUp();
        app.setSettings({{"page_memory_mb", std::to_string(kMemoryMB)}});
        pool_.emplace();
    }

    void TearDown() override
    {
        programs_.putBack(); // before the pool's next spare
        pool_.reset();
        LoopbackStage::TearDown();
    }

    std::shared_ptr<web::WebView> loaded(const std::string& html)
    {
        auto view = place(std::make_shared<web::WebView>(ui::Rect{0, 64, 375, 603}));
        view->loadHTMLString(html, url("web/watched.html"));
        EXPECT_TRUE(app.runUntil([&view] { return !view->isLoading(); }, uitest::kCompletionMs));
        return view;
    }

    // The script's answer, asked on the run loop's road.
    std::optional<std::string> evaluated(web::WebView& view, const std::string& script)
    {
        auto answer = std::make_shared<std::optional<std::string>>();
        view.evaluate(script, [answer](const std::string& result) { *answer = result; });
        EXPECT_TRUE(app.runUntil([answer] { return answer->has_value(); }, uitest::kCompletionMs)) << script;
        return *answer;
    }

    // After the page went, the real page program loads the next page, which
    // answers. The pool's spare, started as the stand-in, is stopped: the
    // pool replaces it.
    void theNextPageLoadsAndAnswers()
    {
        programs_.putBack();
        ASSERT_TRUE(app.runUntil([this] { return pool_->sparePid() > 0; }, uitest::kCompletionMs));
        ASSERT_EQ(::kill(pool_->sparePid(), SIGKILL), 0);
        const auto view = loaded("<title>下一页</title><p>x</p>");
        EXPECT_FALSE(view->loadError()) << view->loadError()->message;
        EXPECT_EQ(view->documentTitle(), "下一页");
        EXPECT_EQ(evaluated(*view, "1+1"), "2") << view->scriptContext().endReason();
        view->removeFromSuperview();
    }

    webtest::PageProgram programs_{"page-watch"};
    // The app's pool, whose watch looks at the pages between requests.
    std::optional<web::PageProcessPool> pool_;
};

TEST_F(PageWatchTime, APageThatGrowsWhileNothingIsAskedOfItIsEndedOutOfMemory)
{
    programs_.play("grow-" + std::to_string(3 * kMemoryMB));
    const auto view = loaded("<title>长大</title>");
    ASSERT_FALSE(view->loadError());
    const pid_t pid = view->scriptContext().processId();
    ASSERT_GT(pid, 0);
    // The page answers, then grows: from then on nothing is asked of it.
    ASSERT_EQ(evaluated(*view, "grow"), "");
    ASSERT_EQ(web::WebView::scriptsUnderWay(), 0U);

    const std::size_t bound = std::size_t{kMemoryMB} << 20;
    std::optional<Clock::time_point> over;
    const auto end = Clock::now() + milliseconds(uitest::kCompletionMs);
    while (!view->scriptContext().hasEnded() && Clock::now() < end) {
        if (const auto use = web::PageUse::of(pid); !over && use && use->residentBytes > bound) {
            over = Clock::now();
        }
        (void)app.runUntil([] { return false; }, 1);
    }
    const auto ended = Clock::now();

    ASSERT_TRUE(view->scriptContext().hasEnded());
    EXPECT_EQ(view->scriptContext().endReason(), PageProcess::describe(PageProcess::End::Memory));
    // Ended by the watch alone: nothing was asked of the page, nor loading.
    EXPECT_EQ(web::WebView::scriptsUnderWay(), 0U);
    EXPECT_FALSE(view->isLoading());
    // Seen past its bound by this test first (unless it grew past it and
    // was ended between two of its looks).
    const auto took = std::chrono::duration_cast<milliseconds>(ended - over.value_or(ended));
    std::cout << "ended " << took.count() << " ms after its memory was past the bound\n";
    RecordProperty("ended_after_ms", static_cast<int>(took.count()));
    EXPECT_LT(took, kEndedWithin);
    // The view hears it as a page that went, and says why.
    ASSERT_TRUE(app.runUntil([&view] { return view->loadError().has_value(); }, uitest::kCompletionMs));
    EXPECT_EQ(view->loadError()->message, PageProcess::describe(PageProcess::End::Memory));
    EXPECT_TRUE(app.runUntil([pid] { return webtest::processState(pid) == '\0'; }, uitest::kCompletionMs));
    view->removeFromSuperview();

    theNextPageLoadsAndAnswers();
}

TEST_F(PageWatchTime, APageThatStartsAThousandThreadsIsEndedAndTheAppGoesOn)
{
    programs_.play("threads-1000");
    auto view = place(std::make_shared<web::WebView>(ui::Rect{0, 64, 375, 603}));
    view->loadHTMLString("<title>线程</title>", url("web/threads.html"));
    ASSERT_TRUE(app.runUntil([&] { return !view->isLoading(); }, uitest::kCompletionMs));

    ASSERT_TRUE(view->loadError());
    EXPECT_EQ(view->loadError()->message, PageProcess::describe(PageProcess::End::Threads));
    EXPECT_EQ(view->scriptContext().endReason(), PageProcess::describe(PageProcess::End::Threads));
    // However soon the watch ended it, no page process of the test is left
    // holding its threads, nor ended and uncollected.
    EXPECT_TRUE(
        app.runUntil([] { return !webtest::aChildHoldsMoreThreadsThanOrIsUncollected(PageProcess::kMostThreads); },
                     uitest::kCompletionMs))
        << "the process and its threads are gone";
    view->removeFromSuperview();

    theNextPageLoadsAndAnswers();
}

TEST(PageUseTest, ReadsThreadsAndMemoryWhateverTheProgramIsNamed)
{
    const auto pageBytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    struct Case {
        const char* name;
        std::string line;
        std::optional<std::size_t> threads; // nothing: the line is refused
        std::size_t residentPages = 0;
        bool exited = false;
    };
    const std::string rest = " 1 1 0 -1 4194304 100 0 0 0 3 1 0 0 20 0 0 ";
    const Case cases[] = {
        {"a plain name", "42 (zentivo-page) S" + rest + "6 0 5389 3133440 359 18446744073709551615", 6, 359},
        {"a name of blanks and parentheses", "42 (a) S 1 (b) R" + rest + "1000 0 5389 3133440 7 0", 1000, 7},
        {"ended, not yet collected", "42 (zentivo-page) Z" + rest + "1 0 5389 0 0 0", 1, 0, true},
        {"cut short", "42 (zentivo-page) S" + rest + "6 0", std::nullopt},
        {"no name", "42 zentivo-page S" + rest + "6 0 5389 3133440 359", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto use = web::PageUse::read(c.line);
        ASSERT_EQ(use.has_value(), c.threads.has_value());
        if (!use) {
            continue;
        }
        EXPECT_EQ(use->threads, *c.threads);
        EXPECT_EQ(use->residentBytes, c.residentPages * pageBytes);
        EXPECT_EQ(use->exited, c.exited);
    }
    const auto own = web::PageUse::of(::getpid());
    ASSERT_TRUE(own);
    EXPECT_GE(own->threads, 1U);
    EXPECT_GT(own->residentBytes, 0U);
}

} // namespace
