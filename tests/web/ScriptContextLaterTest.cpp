// The app's scripts and the page's presses run without waiting: answered
// in the order asked, a process that has not started waited for on the run
// loop, and a page that holds the app in its functions past its budget ended.
// A page's process comes from the app's pool alone: with none it cannot start.

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/web/HeldTime.h"
#include "platform/web/PageProcessPool.h"
#include "platform/web/ScriptContext.h"
#include "tests/web/PageProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using core::Value;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long an answer may take, however busy the machine.
constexpr core::Millis kAnsweredWithinMs = 30000;

// The values heard, in the order heard.
struct Heard {
    std::vector<Value> values;
    web::ScriptContext::Evaluated add()
    {
        return [this](const Value& value) { values.push_back(value); };
    }
};

TEST(ScriptContextLater, ScriptsAskedWithoutWaitingAreAnsweredInTheOrderAsked)
{
    const web::PageProcessPool pool;
    auto context = std::make_shared<web::ScriptContext>();
    std::vector<std::string> calls;
    Heard heard;
    context->evaluateLater("var n = 1; n", heard.add());
    // A function installed once the page is set up is there for the next script.
    context->setFunction("isApp", core::Owner::none(), [&calls](const std::vector<Value>&) {
        calls.push_back("isApp");
        return Value("1");
    });
    context->evaluateLater("n += 1; isApp() + n", heard.add());
    context->runOwnScriptLater("n * 10", heard.add());
    context->evaluateLater("throw new Error('no')", heard.add());
    context->evaluateLater("n", heard.add());
    EXPECT_TRUE(heard.values.empty()) << "nothing is answered before the run loop turns";

    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return heard.values.size() == 5; }, kAnsweredWithinMs));
    EXPECT_EQ(heard.values, (std::vector<Value>{Value(1), Value("12"), Value(20), Value(), Value(2)}));
    EXPECT_EQ(calls, std::vector<std::string>{"isApp"});
    EXPECT_EQ(context->evaluatedScripts().size(), 4U) << "the page's own script is not recorded";
    EXPECT_FALSE(context->hasEnded());
}

TEST(ScriptContextLater, AScriptAskedBeforeTheProcessStartsWaitsForItOnTheRunLoop)
{
    const web::PageProcessPool pool;
    webtest::PageProgram program("never-ready");
    program.use("page", "exec sleep 600");

    auto context = std::make_shared<web::ScriptContext>();
    Heard heard;
    const auto asked = Clock::now();
    context->evaluateLater("1+1", heard.add());
    context->evaluateLater("2+2", heard.add());
    EXPECT_LT(Clock::now() - asked, milliseconds(500));
    // The run loop goes on meanwhile.
    int ticks = 0;
    for (int i = 0; i < 10; ++i) {
        core::RunLoop::main().postAfter(100 * i, core::Owner::none(), [&ticks] { ++ticks; });
    }
    EXPECT_TRUE(core::RunLoop::main().runUntil([&ticks] { return ticks == 10; }, kAnsweredWithinMs));
    EXPECT_TRUE(heard.values.empty());
    EXPECT_FALSE(context->hasEnded());
    context.reset(); // the page goes: its process ends, and nobody hears of the scripts
}

TEST(ScriptContextLater, APageThatHoldsTheAppInItsFunctionsPastTheBudgetRunsOutOfTime)
{
    const web::PageProcessPool pool;
    auto context = std::make_shared<web::ScriptContext>();
    std::vector<std::string> exceptions;
    context->setExceptionHandler(
        [&exceptions](web::ScriptContext&, const web::ScriptException& e) { exceptions.push_back(e.message); });
    // Each call holds the app a quarter of a second, well within a request's deadline.
    context->setFunction("slow", core::Owner::none(), [](const std::vector<Value>&) {
        const auto until = Clock::now() + milliseconds(250);
        while (Clock::now() < until) {
        }
        return Value("ok");
    });
    Heard heard;
    constexpr std::size_t kCalls = 12;
    for (std::size_t i = 0; i < kCalls; ++i) {
        context->evaluateLater("slow()", heard.add());
    }
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return heard.values.size() == kCalls; }, kAnsweredWithinMs));
    std::size_t answered = 0;
    while (answered < kCalls && heard.values[answered] == Value("ok")) {
        ++answered;
    }
    // 2 s of the app's time: the eighth call at the latest is not answered.
    EXPECT_GE(answered, 4U);
    EXPECT_LE(answered, 8U);
    EXPECT_TRUE(context->hasEnded());
    EXPECT_EQ(context->endReason(), "the page ran out of time");
    EXPECT_EQ(exceptions, std::vector<std::string>{"the page ran out of time"});
}

TEST(ScriptContextLater, APageTakesItsProcessFromThePoolMadeLastAndFromTheOneBeforeOnceThatGoes)
{
    web::PageProcessPool pool;
    const auto answer = [](const std::string& script) {
        auto context = std::make_shared<web::ScriptContext>();
        Heard heard;
        context->evaluateLater(script, heard.add());
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return !heard.values.empty(); }, kAnsweredWithinMs));
        return heard.values.empty() ? Value() : heard.values.front();
    };
    {
        web::PageProcessPool standIn;
        EXPECT_EQ(answer("1+1"), Value(2));
        EXPECT_FALSE(pool.hasSpare()) << "the pool made last started the page's process and the next";
    }
    EXPECT_EQ(answer("2+2"), Value(4));
    EXPECT_TRUE(core::RunLoop::main().runUntil([&pool] { return pool.hasSpare(); }, kAnsweredWithinMs));
}

// Pools may go in any order: the current one is always the last made of
// those still there, never one gone, and a page takes its process from it.
TEST(ScriptContextLater, PoolsGoInAnyOrderAndThePageTakesTheLastMadeOfThoseLeft)
{
    ASSERT_EQ(web::PageProcessPool::current(), nullptr);
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& order : orders) {
        std::optional<web::PageProcessPool> pools[3];
        for (auto& pool : pools) {
            pool.emplace();
        }
        std::vector<int> left = {0, 1, 2};
        for (const int going : order) {
            SCOPED_TRACE("pool " + std::to_string(going) + " goes, after " + std::to_string(3 - left.size()));
            pools[going].reset();
            std::erase(left, going);
            EXPECT_EQ(web::PageProcessPool::current(), left.empty() ? nullptr : &*pools[left.back()]);
        }
    }
    // Made first and gone first: the page's process comes from the one made after.
    std::optional<web::PageProcessPool> first(std::in_place);
    web::PageProcessPool second;
    first.reset();
    auto context = std::make_shared<web::ScriptContext>();
    Heard heard;
    context->evaluateLater("1+1", heard.add());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !heard.values.empty(); }, kAnsweredWithinMs));
    EXPECT_EQ(heard.values, std::vector<Value>{Value(2)}) << context->endReason();
    EXPECT_TRUE(core::RunLoop::main().runUntil([&second] { return second.hasSpare(); }, kAnsweredWithinMs))
        << "the pool made after started the next page's process";
}

TEST(ScriptContextLater, WithoutAPoolAPageCannotStartAndStartsNoProcess)
{
    ASSERT_EQ(web::PageProcessPool::current(), nullptr);
    auto context = std::make_shared<web::ScriptContext>();
    Heard heard;
    context->evaluateLater("1+1", heard.add());

    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !heard.values.empty(); }, kAnsweredWithinMs));
    EXPECT_EQ(heard.values, std::vector<Value>{Value()});
    EXPECT_EQ(context->endReason(), "the page's process could not start");
    EXPECT_EQ(context->processId(), -1);
}

TEST(HeldTime, ThePageIsPastItsBudgetOnlyForTimeHeldWithinTheWindow)
{
    using std::chrono::seconds;
    struct Case {
        const char* name;
        std::vector<std::pair<seconds, milliseconds>> held; // when, for how long
        bool past;
    };
    const Case cases[] = {
        {"once, under the budget", {{seconds(0), milliseconds(1900)}}, false},
        {"once, over the budget", {{seconds(0), milliseconds(2100)}}, true},
        {"many short calls within a second",
         {{seconds(0), milliseconds(1000)}, {seconds(0), milliseconds(1100)}},
         true},
        {"spread over the minute",
         {{seconds(0), milliseconds(700)}, {seconds(30), milliseconds(700)}, {seconds(59), milliseconds(700)}},
         true},
        {"the first gone from the window",
         {{seconds(0), milliseconds(1500)}, {seconds(61), milliseconds(1500)}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        web::HeldTime held;
        const auto start = web::HeldTime::Clock::now();
        bool past = false;
        for (const auto& [at, duration] : c.held) {
            past = held.add(start + at, duration);
        }
        EXPECT_EQ(past, c.past);
    }
}

} // namespace
