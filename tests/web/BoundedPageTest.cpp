// Pages as large as pages get, and page programs that send the most the
// app takes and a little more, loaded through the app's pool of page
// processes: the app reads each in bounded memory and its run loop goes on
// meanwhile. What a page sends past a bound ends its process as broken. A
// spare process stopped while it waited is replaced, and the page that
// gets the replacement loads and answers.

#include "platform/ui/View.h"
#include "platform/web/PageProcess.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/WebView.h"
#include "platform/web/shared/DocumentCodec.h"
#include "tests/support/AppDriver.h"
#include "tests/support/MachineDelay.h"
#include "tests/support/PageAnswers.h"
#include "tests/support/Waits.h"
#include "tests/ui_lists/LoopbackStage.h"
#include "tests/web/PageProgram.h"
#include "tests/web/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using uitest::kSanitized;
using webtest::processState;

// The longest the app may keep its run loop from its next turn, beyond what
// the machine kept every thread of the test waiting meanwhile.
constexpr milliseconds kTurnWithin{1000};
// The most the app's memory may grow with any of these pages.
constexpr std::size_t kMostGrowth = std::size_t{50} << 20;
// How long a page may take to load, or a process to go, on a busy machine.
constexpr int kSettledWithinMs = 30000;

std::string repeated(const std::string& text, std::size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

class BoundedPageTest : public liststest::LoopbackStage {
protected:
    void SetUp() override
    {
        LoopbackStage::SetUp();
        // Sizes are what these pages are about: a script that builds a
        // large result is not ended for the time a busy machine takes over it.
        app.setSettings({{"page_script_deadline_ms", std::to_string(kSettledWithinMs)}});
    }

    void TearDown() override
    {
        programs_.putBack(); // before the stage ends its pool
        LoopbackStage::TearDown();
    }

    // From now on the page processes are the fake page program playing `part`.
    void playedBy(const std::string& part) { programs_.play(part); }

    // Runs the loop until `done` (at most kSettledWithinMs): the longest a
    // turn took meanwhile, and the most the app's memory grew over `before`.
    milliseconds longestTurnUntil(const std::function<bool()>& done, std::size_t before)
    {
        machine_.restart();
        const auto end = Clock::now() + milliseconds(kSettledWithinMs);
        auto last = Clock::now();
        milliseconds longest{0};
        while (!done() && last < end) {
            (void)app.runUntil([] { return false; }, 20);
            const auto now = Clock::now();
            longest = std::max(longest, std::chrono::duration_cast<milliseconds>(now - last));
            last = now;
            grown_ = std::max(grown_,
                              apptest::AppDriver::memoryBytes() - std::min(before, apptest::AppDriver::memoryBytes()));
        }
        EXPECT_TRUE(done()) << "settled within " << kSettledWithinMs << " ms";
        return longest;
    }

    webtest::PageProgram programs_{"bounded-pages"};
    uitest::MachineDelay machine_;
    std::size_t grown_ = 0;
};

TEST_F(BoundedPageTest, APageOfAnySizeOrAPageProgramAtTheBoundsKeepsTheAppAnswering)
{
    const auto most = static_cast<std::size_t>(web::DocumentCodec::kMaxBytes);
    // A document of one script fills `most` with 28 bytes of its own.
    const std::string fullScript = "script-" + std::to_string(most - 28);
    const std::string scriptTooLong = "script-" + std::to_string(most - 27);
    struct Case {
        const char* name;
        std::string part;      // of the fake page program; "" for the page program
        std::string html;      // the page loaded
        std::string evaluated; // a script evaluated once it has loaded; "" for none
        bool broken;           // the page's process is ended as broken
        std::size_t controls;  // the least controls the page shows
        // A page of megabytes: parsing it may take the page's process past
        // its load deadline when it runs under the sanitizers.
        bool longParse = false;
        std::string answer = {}; // what the evaluation gives
    };
    const Case cases[] = {
        {"100,000 forms", "",
         repeated(R"(<form action="/go"><input name="q" value="1"><button>搜</button></form>)", 100000), "", false, 1,
         true},
        {"a million buttons", "", repeated("<button>b</button>", 1000000), "", false, 1, true},
        {"a result of 1.2 million empty lists", "", "<p>x</p>",
         "var a = []; for (var i = 0; i < 1.2e6; i++) { a.push([]); } a", false, 0},
        {"every control there may be", "controls-100000", "", "", false, 100000},
        {"a control more", "controls-100001", "", "", true, 0},
        {"every block there may be, a run of text in each", "blocks-100000", "", "", false, 0},
        {"a block more", "blocks-100001", "", "", true, 0},
        {"every byte there may be", fullScript, "", "", false, 0},
        {"a byte more", scriptTooLong, "", "", true, 0},
        {"a title of 30 MB", "title-31457280", "", "", true, 0},
        {"a result of 1.2 million empty lists as it comes", "lists", "", "1", true, 0},
        {"a million calls sent without waiting", "pipelined-calls", "", "1", true, 0},
    };
    const std::string timeUp = web::PageProcess::describe(web::PageProcess::End::Time);
    const std::string memoryUp = web::PageProcess::describe(web::PageProcess::End::Memory);
    const std::string broken = web::PageProcess::describe(web::PageProcess::End::Broken);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.part.empty()) {
            playedBy(c.part);
        }
        grown_ = 0;
        const std::size_t before = apptest::AppDriver::memoryBytes();
        {
            web::PageProcessPool pool;
            auto view = place(std::make_shared<web::WebView>(ui::Rect{0, 64, 375, 603}));
            view->loadHTMLString(c.html, url("web/big.html"));
            // The page's megabytes are copied on their way to its process,
            // which the sanitizers slow many times over on a busy machine.
            const milliseconds turnWithin = kSanitized && c.longParse ? 5 * kTurnWithin : kTurnWithin;
            const auto longest = longestTurnUntil([&view] { return !view->isLoading(); }, before);
            EXPECT_LT(longest, turnWithin + machine_.longest())
                << "the machine: " << machine_.longest().count() << " ms";
            auto& page = view->scriptContext();
            if (!c.evaluated.empty() && !page.hasEnded()) {
                machine_.restart();
                const auto start = Clock::now();
                EXPECT_EQ(uitest::evaluateInPage(*view, c.evaluated), c.answer);
                // What breaks the protocol is refused as it comes; a real script takes its time.
                EXPECT_TRUE(!c.broken || Clock::now() - start < kTurnWithin + machine_.longest())
                    << "the machine: " << machine_.longest().count() << " ms";
            }
            // Under the sanitizers the page's process may also hold more than
            // its bound while it parses megabytes: it is ended by that bound.
            const bool endedByItsBound = page.endReason() == timeUp || page.endReason() == memoryUp;
            if (!(kSanitized && c.longParse && endedByItsBound)) {
                EXPECT_EQ(page.hasEnded(), c.broken) << page.endReason();
                EXPECT_EQ(page.endReason(), c.broken ? broken : std::string()) << page.endReason();
                EXPECT_GE(view->document().controls().size(), c.controls);
            }
            EXPECT_LE(view->document().controls().size(), web::DocumentCodec::kMaxControls);
            const std::size_t now = apptest::AppDriver::memoryBytes();
            EXPECT_LT(std::max(grown_, now - std::min(before, now)), kMostGrowth);
            view->removeFromSuperview();
        }
        programs_.putBack();
    }
}

TEST_F(BoundedPageTest, AStoppedSpareIsReplacedAndTheNextPageLoadsAndAnswers)
{
    web::PageProcessPool pool;
    auto view = place(std::make_shared<web::WebView>(ui::Rect{0, 64, 375, 603}));
    view->loadHTMLString("<title>一</title>", url("web/one.html"));
    ASSERT_TRUE(app.runUntil([&] { return !view->isLoading() && pool.sparePid() > 0; }, kSettledWithinMs));
    const pid_t spare = pool.sparePid();
    // The spare has started and waits for its page, asleep on its socket.
    ASSERT_TRUE(webtest::waitsAsleep(spare));
    ASSERT_EQ(::kill(spare, SIGSTOP), 0);

    view->loadHTMLString("<title>二</title><p>x</p>", url("web/two.html"));
    ASSERT_TRUE(app.runUntil([&] { return !view->isLoading(); }, kSettledWithinMs));

    EXPECT_FALSE(view->loadError());
    EXPECT_EQ(view->documentTitle(), "二");
    EXPECT_EQ(uitest::evaluateInPage(*view, "1+1"), "2") << view->scriptContext().endReason();
    EXPECT_NE(view->scriptContext().processId(), spare);
    EXPECT_TRUE(
        app.runUntil([spare] { return processState(spare) == '\0' || processState(spare) == 'Z'; }, kSettledWithinMs))
        << "the stopped spare is ended";
    view->removeFromSuperview();
}

} // namespace
