// The app keeps the bounds of a page process: a request past its deadline,
// a process past its memory, one that sends what is not a message or does
// not start at all, each ends the process, the app hears why at once, and
// every later request fails without waiting. Each test holds a pool, as the
// app does, whose worker collects the processes that end.

#include "platform/web/PageProcess.h"
#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/PageUse.h"
#include "platform/web/ReportFrames.h"
#include "platform/web/shared/ValueCodec.h"
#include "tests/support/PageAnswers.h"
#include "tests/web/PageProgram.h"
#include "tests/web/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using webtest::processState;
using webtest::procText;
using Clock = std::chrono::steady_clock;
using uitest::exchangeWithPage;
using uitest::loadInPage;
using web::PageMessage;
using web::PageProcess;

// The deadline of a request that only has to be answered (setting a page
// up, defining a function), not answered soon.
constexpr std::chrono::milliseconds kAnswered{uitest::kCompletionMs};

PageProcess::CallHandler noCalls()
{
    return [](const web::CallReply&) { return PageMessage{PageMessage::Kind::Answer, {PageMessage::kValue, "u"}}; };
}

web::PageLimits smallLimits()
{
    web::PageLimits limits;
    limits.memoryBytes = std::size_t{128} << 20;
    limits.scriptDeadline = std::chrono::milliseconds(500);
    return limits;
}

// A page process set up as the app sets one up, with no document.
std::unique_ptr<PageProcess> setUpPage(const web::PageLimits& limits = smallLimits())
{
    auto page = std::make_unique<PageProcess>(limits, web::ScriptLimits{std::chrono::milliseconds(20000)});
    const auto answer =
        exchangeWithPage(*page, {PageMessage::Kind::Setup, {"(function (host) {})"}}, kAnswered, noCalls());
    EXPECT_TRUE(answer);
    return page;
}

std::optional<web::ResultReply> evaluate(PageProcess& page, const std::string& script)
{
    return exchangeWithPage(page, {PageMessage::Kind::Evaluate, {script, {}}}, page.limits().scriptDeadline, noCalls());
}

// Whether the ended process is gone and collected (on the pool's worker)
// within a while, however busy the machine: no zombie is left.
bool isCollected(pid_t pid)
{
    return uitest::runUntilDone([pid] { return processState(pid) == '\0'; });
}

TEST(PageProcess, AnswersARequestAndTheCallsThePageMakesOnTheWay)
{
    const web::PageProcessPool pool;
    auto page = setUpPage();
    ASSERT_TRUE(exchangeWithPage(*page, {PageMessage::Kind::Define, {"isApp"}}, kAnswered, noCalls()));
    int calls = 0;
    const auto answer = exchangeWithPage(*page, {PageMessage::Kind::Evaluate, {"typeof isApp() + ' ' + (6 * 7)", {}}},
                                         kAnswered, [&](const web::CallReply& call) {
                                             ++calls;
                                             EXPECT_EQ(call.name, "isApp");
                                             return PageMessage{PageMessage::Kind::Answer, {PageMessage::kValue, "t1"}};
                                         });

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value, core::Value("string 42"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(page->hasEnded());
}

TEST(PageProcessTime, ARequestPastItsDeadlineEndsTheProcessAtTheDeadline)
{
    const web::PageProcessPool pool;
    auto page = setUpPage();
    const pid_t pid = page->pid();
    for (const char* script : {"for (;;) {}", "(function f() { Promise.resolve().then(f) })()"}) {
        SCOPED_TRACE(script);
        const auto start = Clock::now();
        EXPECT_FALSE(evaluate(*page, script));
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
        EXPECT_EQ(page->endReason(), PageProcess::End::Time);
        EXPECT_EQ(PageProcess::describe(page->endReason()), "the page ran out of time");
    }
    EXPECT_TRUE(isCollected(pid));
    EXPECT_EQ(page->pid(), -1);
}

TEST(PageProcessTime, TheTimeTheAppTakesInItsOwnFunctionsCountsInTheRequests)
{
    const web::PageProcessPool pool;
    // A page that calls the app without end holds the app no longer than its deadline.
    auto page = setUpPage();
    ASSERT_TRUE(exchangeWithPage(*page, {PageMessage::Kind::Define, {"slow"}}, kAnswered, noCalls()));
    const auto start = Clock::now();
    const auto answer = exchangeWithPage(*page, {PageMessage::Kind::Evaluate, {"for (;;) { slow(); }", {}}},
                                         std::chrono::milliseconds(500), [](const web::CallReply&) {
                                             const auto until = Clock::now() + std::chrono::milliseconds(50);
                                             while (Clock::now() < until) {
                                             }
                                             return PageMessage{PageMessage::Kind::Answer, {PageMessage::kValue, "u"}};
                                         });
    EXPECT_FALSE(answer);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(page->endReason(), PageProcess::End::Time);
}

TEST(PageProcess, AProcessPastItsMemoryIsEnded)
{
    const web::PageProcessPool pool;
    auto limits = smallLimits();
    limits.scriptDeadline = std::chrono::seconds(10);
    auto page = std::make_unique<PageProcess>(
        limits, web::ScriptLimits{std::chrono::milliseconds(20000), std::size_t{8} << 30}); // no bound of its own
    ASSERT_TRUE(exchangeWithPage(*page, {PageMessage::Kind::Setup, {"(function (host) {})"}}, kAnswered, noCalls()));

    EXPECT_FALSE(evaluate(*page, "var a = []; for (var i = 0; ; ++i) { a.push('x'.repeat(4096) + i); }"));
    EXPECT_EQ(page->endReason(), PageProcess::End::Memory);
    EXPECT_EQ(PageProcess::describe(page->endReason()), "the page ran out of memory");
}

TEST(PageProcessTime, AProgramThatIsNoPageProcessIsEnded)
{
    const web::PageProcessPool pool;
    struct Case {
        const char* name;
        const char* script; // the program, as a shell script; empty: a program that is not there
        PageProcess::End end;
    };
    const Case cases[] = {
        {"sends what is no message", "printf 'abcdefgh' >&3; sleep 10", PageProcess::End::Broken},
        {"answers before it is ready", "printf '\\005\\000\\000\\000\\007\\000\\000\\000\\000' >&3; sleep 10",
         PageProcess::End::Broken},
        {"ends at once", "exit 0", PageProcess::End::Crashed},
        {"is not there", "", PageProcess::End::NotStarted},
    };
    webtest::PageProgram programs("page-programs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        programs.use(c.name, c.script);
        PageProcess page(smallLimits(), {});
        const auto start = Clock::now();
        EXPECT_FALSE(evaluate(page, "1"));
        EXPECT_EQ(page.endReason(), c.end);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_FALSE(evaluate(page, "1")) << "an ended process is asked nothing more";
    }
}

// The app's own resident memory, in bytes, read as the app reads a page process's.
std::size_t residentBytes()
{
    const auto use = web::PageUse::of(::getpid());
    return use ? use->residentBytes : 0;
}

TEST(PageProcessTime, APageProgramThatBreaksTheProtocolIsEndedAtOnceAndCollected)
{
    const web::PageProcessPool pool;
    using End = PageProcess::End;
    struct Case {
        const char* part;      // of the fake page program
        bool load;             // the app asks it to parse a page; else to evaluate a script
        bool answers;          // the first request is answered; the second finds the breach
        std::vector<End> ends; // the reasons it may end with
    };
    // How a process that died or let go of its socket is told apart is the
    // reasons' own business: here neither is a timeout nor a bad message.
    const std::vector<End> gone = {End::Crashed, End::Memory};
    const Case cases[] = {
        {"half-frame", false, false, gone},
        {"segv", false, false, gone},
        {"close-and-sleep", false, false, gone},
        {"never-ready", false, false, {End::NotStarted}},
        {"heading--1", true, false, {End::Broken}},
        {"heading-7", true, false, {End::Broken}},
        {"many-controls", true, false, {End::Broken}},
        {"two-answers", false, true, {End::Broken}},
        {"big-call", false, false, {End::Broken}},
        {"wrong-kind", false, false, {End::Broken}},
    };
    webtest::PageProgram programs("fake-pages");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        programs.play(c.part);
        const std::size_t before = residentBytes();
        PageProcess page(smallLimits(), {});
        const pid_t pid = page.pid();
        if (c.ends.front() == End::NotStarted) {
            page.setStartDeadline(std::chrono::milliseconds(300));
        } else {
            ASSERT_TRUE(webtest::waitsAsleep(pid)); // started and waiting: starting is not answering
        }
        const auto ask = [&] {
            const auto start = Clock::now();
            const bool answered =
                c.load ? loadInPage(page, "http://127.0.0.1/a.html", "<p>x</p>", std::chrono::seconds(5), noCalls())
                             .has_value()
                       : evaluate(page, "1").has_value();
            EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
            return answered;
        };
        EXPECT_EQ(ask(), c.answers);
        if (c.answers) {
            EXPECT_FALSE(page.hasEnded());
            EXPECT_FALSE(ask());
        }
        EXPECT_NE(std::find(c.ends.begin(), c.ends.end(), page.endReason()), c.ends.end())
            << PageProcess::describe(page.endReason());
        EXPECT_TRUE(isCollected(pid));
        EXPECT_LT(residentBytes(), before + (std::size_t{50} << 20));
    }
}

TEST(PageProcess, ThePageProcessIsNotHandedTheAppsSettings)
{
    const web::PageProcessPool pool;
    webtest::PageProgram program("page-settings");
    const auto seen = program.folder() / "seen.txt";
    program.use("page", "env > '" + seen.string() + "'");
    ::setenv("ZENTIVO_ALIPAY_KEY_FILE", "merchant.pem", 1);

    PageProcess page(smallLimits(), {});
    EXPECT_FALSE(evaluate(page, "1"));

    std::ifstream file(seen);
    const std::string environment((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(environment.find("PATH="), std::string::npos) << environment;
    EXPECT_EQ(environment.find("ZENTIVO_"), std::string::npos) << environment;
    ::unsetenv("ZENTIVO_ALIPAY_KEY_FILE");
}

// Whether the process is gone (a zombie nobody collects counts as gone: it runs nothing).
bool endsSoon(pid_t pid)
{
    for (int tries = 0; tries < 500; ++tries) {
        const char state = processState(pid);
        if (state == '\0' || state == 'Z') {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The page programs this process started, running or not yet collected.
std::vector<pid_t> pagePrograms()
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string text = procText(entry.path() / "stat");
        const auto close = text.rfind(')');
        if (text.find("(zentivo-page)") == std::string::npos || close == std::string::npos) {
            continue;
        }
        if (std::stoi(text.substr(close + 4)) == ::getpid()) {
            found.push_back(std::stoi(name));
        }
    }
    return found;
}

TEST(PageProcessTime, EachWayAProcessEndsIsReportedAsWhatItWas)
{
    const web::PageProcessPool pool;
    struct Case {
        const char* name;
        std::size_t memoryMB;
        int processorSeconds;
        const char* script;
        int signal; // sent to the page process by the app's function `hurt`, which the script calls
        PageProcess::End end;
    };
    const Case cases[] = {
        {"a typed array past the memory", 64, 30, "new Uint8Array(600 << 20).fill(1); 1", 0, PageProcess::End::Memory},
        {"wasm memory past the memory", 64, 30,
         "var m = new WebAssembly.Memory({initial: 1, maximum: 16384}); m.grow(9600);"
         "new Uint8Array(m.buffer).fill(1); 1",
         0, PageProcess::End::Memory},
        {"a string past the memory, its failure caught", 128, 30,
         "try { var s = 'x'.repeat(2 ** 30); s.length } catch (e) { 'caught: ' + e }", 0, PageProcess::End::Memory},
        {"past its processor time", 512, 2, "for (;;) {}", 0, PageProcess::End::Time},
        {"killed from outside", 512, 30, "hurt(); for (;;) {}", SIGKILL, PageProcess::End::Crashed},
        {"an engine that crashes", 512, 30, "hurt(); for (;;) {}", SIGSEGV, PageProcess::End::Crashed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        web::PageLimits limits;
        limits.memoryBytes = c.memoryMB << 20;
        limits.processorSeconds = c.processorSeconds;
        // The script's own bounds far past the process's.
        PageProcess page(limits, web::ScriptLimits{std::chrono::seconds(20), std::size_t{8} << 30});
        ASSERT_TRUE(exchangeWithPage(page, {PageMessage::Kind::Setup, {"(function (host) {})"}}, kAnswered, noCalls()));
        ASSERT_TRUE(exchangeWithPage(page, {PageMessage::Kind::Define, {"hurt"}}, kAnswered, noCalls()));
        const pid_t pid = page.pid();
        const auto deadline = std::chrono::seconds(10);
        const auto start = Clock::now();

        const auto answer =
            exchangeWithPage(page, {PageMessage::Kind::Evaluate, {c.script, {}}}, deadline, [&](const web::CallReply&) {
                ::kill(pid, c.signal);
                return PageMessage{PageMessage::Kind::Answer, {PageMessage::kValue, "u"}};
            });

        EXPECT_FALSE(answer) << (answer ? answer->value.text() : std::string());
        EXPECT_EQ(page.endReason(), c.end);
        EXPECT_LT(Clock::now() - start, deadline + std::chrono::seconds(2)) << "the app answered in time";
        EXPECT_TRUE(isCollected(pid));
    }
}

TEST(PageProcess, ASpareThatEndedWhileItWaitedIsReplacedAndNotBlamedOnTheNextPage)
{
    auto limits = smallLimits();
    limits.processorSeconds = 29; // bounds of its own, so a spare of its own
    web::PageProcessPool pool;
    pool.prepare(limits, {});
    ASSERT_TRUE(core::RunLoop::main().runUntil([&pool] { return pool.hasSpare(); }, 30000));
    const auto spares = pagePrograms();
    ASSERT_FALSE(spares.empty());
    for (const pid_t spare : spares) {
        ::kill(spare, SIGKILL);
        ASSERT_TRUE(endsSoon(spare));
    }

    std::unique_ptr<PageProcess> page;
    pool.take(limits, {}, core::Owner::none(),
              [&page](std::unique_ptr<PageProcess> taken) { page = std::move(taken); });
    ASSERT_TRUE(uitest::runUntilDone([&page] { return page != nullptr; }));
    ASSERT_TRUE(exchangeWithPage(*page, {PageMessage::Kind::Setup, {"(function (host) {})"}}, kAnswered, noCalls()));
    const auto answer = evaluate(*page, "1 + 1");

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value, core::Value(2));
    EXPECT_FALSE(page->hasEnded());
}

TEST(PageProcess, WhatAPageProgramStartedEndsWithIt)
{
    const web::PageProcessPool pool;
    webtest::PageProgram program("page-group");
    const auto started = program.folder() / "started.txt";
    program.use("page", "sleep 30 &\necho $! > '" + started.string() + ".part'\nmv '" + started.string() + ".part' '" +
                            started.string() + "'\nexec sleep 30");

    PageProcess page(smallLimits(), {});
    for (int tries = 0; tries < 500 && !std::filesystem::exists(started); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    program.putBack();
    pid_t child = 0;
    std::ifstream(started) >> child;
    ASSERT_GT(child, 0);
    EXPECT_NE(processState(child), '\0');

    page.end(PageProcess::End::Broken);

    EXPECT_TRUE(endsSoon(child));
}

// A function of this program, which a planted report names as its frame.
[[gnu::noinline]] int aFrameOfThePlantedReport(int number) { return number * 5 + 2; }

// A page process that ends on a sanitizer report is told apart from a
// crash. In the sanitizer build what it said on its standard error reaches
// the app's log, its frames named (where a symbolizer is), and the app
// stops with it, so that whatever ran the page fails; the report goes to
// standard error even while the log is captured.
TEST(PageProcess, AProcessStoppedOnASanitizerReportIsToldApartAndItsReportReachesTheLog)
{
    const web::PageProcessPool pool;
    webtest::PageProgram program("sanitized-page");
    const std::string frame =
        webtest::PageProgram::unnamedFrame(reinterpret_cast<const void*>(&aFrameOfThePlantedReport));
    program.use("report", "echo 'ERROR: AddressSanitizer: planted in the page' >&2\necho '" + frame + "' >&2\nexit 88");
    const auto run = [] {
        PageProcess page(smallLimits(), {});
        EXPECT_FALSE(evaluate(page, "1"));
        return page.endReason();
    };
#ifdef ZENTIVO_SANITIZED_PAGE
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string named = web::ReportFrames::symbolizer().empty() ? " " : "in .*aFrameOfThePlantedReport.* ";
    const auto captured = [&run] {
        core::Log::startCapture(false);
        run();
    };
    EXPECT_DEATH(captured(), "page process [0-9]+: ERROR: AddressSanitizer: planted in the page\n.*page process "
                             "[0-9]+:     #0 0x1 " +
                                 named + "\\(/");
#else
    EXPECT_EQ(run(), PageProcess::End::Sanitizer);
#endif
    EXPECT_EQ(PageProcess::describe(PageProcess::End::Sanitizer), "the page's process stopped on a sanitizer report");
}

} // namespace
