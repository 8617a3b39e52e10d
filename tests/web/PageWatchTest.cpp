// The app's watch over its page processes never sleeps: a page that grows
// past its memory while nothing is asked of it, or that starts a thousand
// threads, is ended for it, the web view hears why, and the next page
// loads and answers. Page tables count with resident memory, for the app's
// watch and the page process's own. What a process holds is read from
// /proc, whatever the program's name.

#include "platform/web/PageWatch.h"
#include "platform/web/PageProcess.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/PageUse.h"
#include "platform/web/WebView.h"
#include "platform/web/shared/PageExit.h"
#include "platform/web/shared/ProcessStatus.h"
#include "tests/support/Waits.h"
#include "tests/ui_lists/LoopbackStage.h"
#include "tests/web/FreshReads.h"
#include "tests/web/PageProgram.h"
#include "tests/web/PageTables.h"
#include "tests/web/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using web::PageProcess;

// The least memory bound the settings take; the page grows to three times it.
constexpr int kMemoryMB = 128;
constexpr std::size_t kBound = std::size_t{kMemoryMB} << 20;
// Longer than the watch's own pause, however busy the machine.
constexpr milliseconds kEndedWithin{1000};

// Says in the test's output and its record which kind of kernel it ran on.
void sayFreshReads()
{
    std::cout << "on this kernel " << webtest::FreshReads::kindHere() << "\n";
    testing::Test::RecordProperty("fresh_reads", webtest::FreshReads::kindHere());
}

// What a test sees of a page process as it grows, look by look: the most it
// held, and when it first held more than the bound.
struct Growth {
    std::optional<web::PageUse> most;
    std::optional<Clock::time_point> over;

    void look(pid_t pid)
    {
        const auto use = web::PageUse::of(pid);
        if (!use || use->exited) {
            return;
        }
        if (!most || use->heldBytes() > most->heldBytes()) {
            most = use;
        }
        if (!over && use->heldBytes() > kBound) {
            over = Clock::now();
        }
    }

    // Holds that it was ended within kEndedWithin of being seen past the
    // bound (unless it went past it and was ended between two looks), and
    // tells how soon.
    void expectEndedSoonAfterTheBound(Clock::time_point ended) const
    {
        const auto took = std::chrono::duration_cast<milliseconds>(ended - over.value_or(ended));
        std::cout << "ended " << took.count() << " ms after its memory was past the bound\n";
        testing::Test::RecordProperty("ended_after_ms", static_cast<int>(took.count()));
        EXPECT_LT(took, kEndedWithin);
    }

    // Holds that it grew well towards the bound, page tables a good part of
    // what it held, counted with its resident memory; where a read of fresh
    // memory takes no page, its resident memory alone was far from the bound.
    void expectGrewInPageTables() const
    {
        ASSERT_TRUE(most) << "seen as it grew";
        std::cout << "held at most " << (most->residentBytes >> 20) << " MB resident and "
                  << (most->pageTableBytes >> 20) << " MB of page tables\n";
        sayFreshReads();
        EXPECT_GT(most->heldBytes(), kBound / 2);
        EXPECT_GT(most->pageTableBytes, kBound / 8);
        if (!webtest::FreshReads::takePagesHere()) {
            EXPECT_LT(most->residentBytes, kBound / 2) << "its resident memory alone was never near the bound";
        }
    }
};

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

    // Loads `html` in a page that, once it has answered `script`, grows past
    // its bound while nothing is asked of it, and holds that the watch ends
    // it out of memory soon after this test first saw it past the bound;
    // gives what the test saw of it as it grew.
    Growth endedOutOfMemoryWhileIdle(const std::string& html, const std::string& script)
    {
        const auto view = loaded(html);
        EXPECT_FALSE(view->loadError());
        const pid_t pid = view->scriptContext().processId();
        EXPECT_GT(pid, 0);
        // The page answers, then grows: from then on nothing is asked of it.
        EXPECT_EQ(evaluated(*view, script), "");
        EXPECT_EQ(web::WebView::scriptsUnderWay(), 0U);

        Growth growth;
        const auto end = Clock::now() + milliseconds(uitest::kCompletionMs);
        while (pid > 0 && !view->scriptContext().hasEnded() && Clock::now() < end) {
            growth.look(pid);
            (void)app.runUntil([] { return false; }, 1);
        }
        const auto ended = Clock::now();

        EXPECT_TRUE(view->scriptContext().hasEnded());
        EXPECT_EQ(view->scriptContext().endReason(), PageProcess::describe(PageProcess::End::Memory));
        // Ended by the watch alone: nothing was asked of the page, nor loading.
        EXPECT_EQ(web::WebView::scriptsUnderWay(), 0U);
        EXPECT_FALSE(view->isLoading());
        growth.expectEndedSoonAfterTheBound(ended);
        // The view hears it as a page that went, and says why.
        EXPECT_TRUE(app.runUntil([&view] { return view->loadError().has_value(); }, uitest::kCompletionMs));
        if (view->loadError()) {
            EXPECT_EQ(view->loadError()->message, PageProcess::describe(PageProcess::End::Memory));
        }
        EXPECT_TRUE(app.runUntil([pid] { return webtest::processState(pid) == '\0'; }, uitest::kCompletionMs));
        view->removeFromSuperview();
        return growth;
    }

    webtest::PageProgram programs_{"page-watch"};
    // The app's pool, whose watch looks at the pages between requests.
    std::optional<web::PageProcessPool> pool_;
};

TEST_F(PageWatchTime, APageThatGrowsWhileNothingIsAskedOfItIsEndedOutOfMemory)
{
    programs_.play("grow-" + std::to_string(3 * kMemoryMB));
    (void)endedOutOfMemoryWhileIdle("<title>长大</title>", "grow");

    theNextPageLoadsAndAnswers();
}

// Page tables count with resident memory: a page that makes a gigabyte of
// them of memory it only reads (holding little resident where fresh memory
// reads as a shared page of zeros) is ended as one that grows.
TEST_F(PageWatchTime, APageThatMakesPageTablesOfMemoryOnlyReadIsEndedOutOfMemory)
{
    programs_.play("tables-1024");
    endedOutOfMemoryWhileIdle("<title>页表</title>", "tables").expectGrewInPageTables();

    theNextPageLoadsAndAnswers();
}

// A compromised page process that maps shared memory, writes it and drops
// it from its mapping would hold it out of its resident memory, where
// neither watch sees it: sealed, it holds none of it past its bound,
// refused the memory or ended at the bound. The next page loads and answers.
TEST_F(PageWatchTime, APageThatMapsSharedMemoryHoldsNoneOfItPastItsBound)
{
    programs_.play("shared-" + std::to_string(3 * kMemoryMB));
    const auto view = loaded("<title>共享</title>");
    EXPECT_FALSE(view->loadError());
    auto held = std::make_shared<std::optional<std::string>>();
    view->evaluate("share", [held](const std::string& result) { *held = result; });
    ASSERT_TRUE(
        app.runUntil([&] { return held->has_value() || view->scriptContext().hasEnded(); }, uitest::kCompletionMs));

    const auto& reason = view->scriptContext().endReason();
    if (reason == PageProcess::describe(PageProcess::End::Memory)) {
        std::cout << "the page was ended at its bound\n";
    } else {
        ASSERT_TRUE(held->has_value()) << reason;
        ASSERT_FALSE((*held)->empty()) << "the page answers how many MB it holds";
        std::cout << "the page holds " << **held << " MB of shared memory\n";
        EXPECT_LE(std::stoull(**held), std::size_t{kMemoryMB});
    }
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

// The page process's own watch counts its page tables too: started as the
// page program starts it, it ends a process whose tables pass the bound,
// with little resident memory, by the status the app reads as out of memory.
TEST(PageMemoryWatchTime, APageProcessEndsItselfOnceItsPageTablesPassItsBound)
{
    std::vector<std::string> arguments{ZENTIVO_FAKE_PAGE_PROGRAM, "watched-tables-1024", "--memory-bytes",
                                       std::to_string(kBound)};
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    Growth growth;
    int status = 0;
    pid_t gone = 0;
    const auto end = Clock::now() + milliseconds(uitest::kCompletionMs);
    while ((gone = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < end) {
        growth.look(pid);
        ::usleep(500);
    }
    const auto ended = Clock::now();
    if (gone == 0) {
        ::kill(pid, SIGKILL);
        (void)::waitpid(pid, &status, 0);
    }

    ASSERT_EQ(gone, pid) << "the process ended by itself";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), web::page_exit::kOutOfMemory);
    growth.expectGrewInPageTables();
    growth.expectEndedSoonAfterTheBound(ended);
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

// Page tables made of memory only read are counted. Resident memory grows
// by what the reads took: next to nothing where fresh memory reads as the
// shared page of zeros, at most a page for each read (and one of the
// sanitizer's shadow of it) where each takes one.
TEST(PageUseTest, CountsPageTablesMadeOfMemoryOnlyRead)
{
    constexpr std::size_t kTables = std::size_t{64} << 20;
    sayFreshReads();
    const auto before = web::PageUse::of(::getpid());
    ASSERT_TRUE(before);
    webtest::PageTables tables;
    ASSERT_TRUE(tables.make(kTables));
    const auto after = web::PageUse::of(::getpid());
    ASSERT_TRUE(after);
    EXPECT_GE(after->pageTableBytes, before->pageTableBytes + kTables / 4 * 3);
    EXPECT_GE(after->heldBytes(), before->heldBytes() + kTables / 4 * 3);
    const std::size_t taken = webtest::FreshReads::takePagesHere() ? 2 * kTables : 0;
    EXPECT_LT(after->residentBytes, before->residentBytes + taken + kTables / 4);
}

// Whether a read of fresh memory takes a page is judged from how much
// resident memory grew as it was read, on either kind of kernel; measured
// here, it is plainly one kind or the other.
TEST(FreshReadsTest, JudgesWhetherAReadOfFreshMemoryTakesAPage)
{
    constexpr std::size_t kRead = webtest::FreshReads::kReadBytes;
    const struct {
        const char* kernel;
        std::size_t grown;
        bool takePages;
    } cases[] = {
        {"a shared zero page", 0, false},
        {"a shared zero page, and the process's own growth meanwhile", 64 << 10, false},
        {"no zero page", kRead, true},
        {"no zero page, the sanitizer's shadow read too", 2 * kRead, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(webtest::FreshReads::takePages(kRead, c.grown), c.takePages) << c.kernel;
    }
    const std::size_t grown = webtest::FreshReads::measuredGrowth();
    std::cout << "reading " << (kRead >> 20) << " MB of fresh memory grew resident memory by " << (grown >> 10)
              << " kB\n";
    sayFreshReads();
    EXPECT_TRUE(grown < kRead / 4 || grown > kRead / 4 * 3) << grown;
}

TEST(ProcessStatusTest, ReadsANamedLineInKilobytes)
{
    const std::string status = "Name:\tVmPTE: (a name)\nState:\tS (sleeping)\nVmRSS:\t    2160 kB\n"
                               "VmPTEX:\t 9 kB\nVmPTE:\t      52 kB\nVmSwap:\t 12 MB\nVmLib:\t 1956\nVmExe:\t-4 kB\n"
                               "VmStk:\t99999999999999999999999 kB\nVmData:\t 5 kB";
    struct Case {
        const char* name;
        std::optional<std::size_t> bytes; // nothing: no amount read
    };
    const Case cases[] = {
        {"VmRSS", 2160 * 1024},   {"VmPTE", 52 * 1024}, // not a longer name that begins so, nor a name's text
        {"VmData", 5 * 1024},                           // the last line, with no end of line
        {"VmSwap", std::nullopt},                       // not in kB
        {"VmLib", std::nullopt},  {"VmExe", std::nullopt}, {"VmStk", std::nullopt}, // past what a size holds
        {"VmHWM", std::nullopt},                                                    // no such line
        {"Vm", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::ProcessStatus::bytes(status, c.name), c.bytes) << c.name;
    }
}

} // namespace
