// The app keeps the bounds of a page process: a request past its deadline,
// a process past its memory, one that sends what is not a message or does
// not start at all, each ends the process, the app hears why at once, and
// every later request fails without waiting.

#include "platform/web/PageProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using web::PageMessage;
using web::PageProcess;

PageProcess::CallHandler noCalls()
{
    return [](const PageMessage&) { return PageMessage{PageMessage::Kind::Answer, {PageMessage::kValue, "u"}}; };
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
        page->exchange({PageMessage::Kind::Setup, {"(function (host) {})"}}, std::chrono::seconds(5), noCalls());
    EXPECT_TRUE(answer);
    return page;
}

std::optional<PageMessage> evaluate(PageProcess& page, const std::string& script)
{
    return page.exchange({PageMessage::Kind::Evaluate, {script, {}}}, page.limits().scriptDeadline, noCalls());
}

bool isRunning(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

TEST(PageProcess, AnswersARequestAndTheCallsThePageMakesOnTheWay)
{
    auto page = setUpPage();
    ASSERT_TRUE(page->exchange({PageMessage::Kind::Define, {"isApp"}}, std::chrono::seconds(2), noCalls()));
    int calls = 0;
    const auto answer = page->exchange({PageMessage::Kind::Evaluate, {"typeof isApp() + ' ' + (6 * 7)", {}}},
                                       std::chrono::seconds(2), [&](const PageMessage& call) {
                                           ++calls;
                                           EXPECT_EQ(call.fields.at(1), "isApp");
                                           return PageMessage{PageMessage::Kind::Answer, {PageMessage::kValue, "t1"}};
                                       });

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->field(1), "tstring 42");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(page->hasEnded());
}

TEST(PageProcess, ARequestPastItsDeadlineEndsTheProcessAtTheDeadline)
{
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
    EXPECT_FALSE(isRunning(pid));
    EXPECT_EQ(page->pid(), -1);
}

TEST(PageProcess, TheTimeTheAppTakesInItsOwnFunctionsCountsInTheRequests)
{
    // A page that calls the app without end holds the app no longer than its deadline.
    auto page = setUpPage();
    ASSERT_TRUE(page->exchange({PageMessage::Kind::Define, {"slow"}}, std::chrono::seconds(2), noCalls()));
    const auto start = Clock::now();
    const auto answer = page->exchange({PageMessage::Kind::Evaluate, {"for (;;) { slow(); }", {}}},
                                       std::chrono::milliseconds(500), [](const PageMessage&) {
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
    auto limits = smallLimits();
    limits.scriptDeadline = std::chrono::seconds(10);
    auto page = std::make_unique<PageProcess>(
        limits, web::ScriptLimits{std::chrono::milliseconds(20000), std::size_t{8} << 30}); // no bound of its own
    ASSERT_TRUE(
        page->exchange({PageMessage::Kind::Setup, {"(function (host) {})"}}, std::chrono::seconds(5), noCalls()));

    EXPECT_FALSE(evaluate(*page, "var a = []; for (var i = 0; ; ++i) { a.push('x'.repeat(4096) + i); }"));
    EXPECT_EQ(page->endReason(), PageProcess::End::Memory);
    EXPECT_EQ(PageProcess::describe(page->endReason()), "the page ran out of memory");
}

TEST(PageProcess, AProgramThatIsNoPageProcessIsEnded)
{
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
    const auto folder = std::filesystem::temp_directory_path() / ("page-programs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto program = folder / (std::string(c.name) + ".sh");
        if (*c.script) {
            std::ofstream(program) << "#!/bin/sh\n" << c.script << "\n";
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        ::setenv("ZENTIVO_PAGE_PROGRAM", program.c_str(), 1);
        PageProcess page(smallLimits(), {});
        const auto start = Clock::now();
        EXPECT_FALSE(evaluate(page, "1"));
        EXPECT_EQ(page.endReason(), c.end);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        EXPECT_FALSE(evaluate(page, "1")) << "an ended process is asked nothing more";
    }
    ::unsetenv("ZENTIVO_PAGE_PROGRAM");
    std::filesystem::remove_all(folder);
}

TEST(PageProcess, ThePageProcessIsNotHandedTheAppsSettings)
{
    const auto folder = std::filesystem::temp_directory_path() / ("page-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto program = folder / "page.sh";
    const auto seen = folder / "seen.txt";
    std::ofstream(program) << "#!/bin/sh\nenv > '" << seen.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ::setenv("ZENTIVO_PAGE_PROGRAM", program.c_str(), 1);
    ::setenv("ZENTIVO_ALIPAY_KEY_FILE", "merchant.pem", 1);

    PageProcess page(smallLimits(), {});
    EXPECT_FALSE(evaluate(page, "1"));

    std::ifstream file(seen);
    const std::string environment((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(environment.find("PATH="), std::string::npos) << environment;
    EXPECT_EQ(environment.find("ZENTIVO_"), std::string::npos) << environment;
    ::unsetenv("ZENTIVO_PAGE_PROGRAM");
    ::unsetenv("ZENTIVO_ALIPAY_KEY_FILE");
    std::filesystem::remove_all(folder);
}

} // namespace
