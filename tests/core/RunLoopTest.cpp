/*
 * Tests the run loop under a virtual clock that a fixture installs, so advancing the clock runs
 * every delayed call and timer that falls due, in due order, with ties first in, first out. Calls
 * that a fired call posts run within the same advance. Tests in real time cover work posted from
 * another thread, the runUntil deadline, and watched sockets with their periodic ticks. A death
 * test covers the program exiting when a loop cannot make its wake-up descriptor.
 */
#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <memory>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sysexits.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class VirtualTime : public testing::Test {
protected:
    void SetUp() override
    {
        clock_ = std::make_shared<core::VirtualClock>();
        loop_.setClock(clock_);
    }

    core::RunLoop loop_;
    std::shared_ptr<core::VirtualClock> clock_;
    std::vector<std::string> events_;
};

TEST_F(VirtualTime, DelayedCallsAndTimersFireInDueOrderTiesFirstInFirstOut)
{
    loop_.postAfter(300, core::Owner::none(), [&] { events_.push_back("call 300"); });
    auto timer = core::Timer::scheduled(
        100, true, core::Owner::none(),
        [&](core::Timer&) { events_.push_back("tick " + std::to_string(clock_->now())); }, loop_);
    loop_.postAfter(200, core::Owner::none(), [&] { events_.push_back("call 200 a"); });
    loop_.postAfter(200, core::Owner::none(), [&] { events_.push_back("call 200 b"); });

    // The timer's second fire was queued at 100 ms, after both calls due at
    // 200 ms, so at the tie the calls go first.
    clock_->advance(250);
    EXPECT_EQ(events_, (std::vector<std::string>{"tick 100", "call 200 a", "call 200 b", "tick 200"}));
    EXPECT_EQ(clock_->now(), 250);

    events_.clear();
    clock_->advance(50);
    // At 300 the call queued first goes before the timer's third fire, which was queued at 200.
    EXPECT_EQ(events_, (std::vector<std::string>{"call 300", "tick 300"}));
    timer->invalidate();
}

TEST_F(VirtualTime, NothingFiresBeforeItsTime)
{
    loop_.postAfter(1000, core::Owner::none(), [&] { events_.push_back("late"); });
    clock_->advance(999);
    EXPECT_TRUE(events_.empty());
    clock_->advance(1);
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(VirtualTime, CallPostedByAFiredCallRunsInTheSameAdvance)
{
    loop_.postAfter(10, core::Owner::none(), [&] {
        events_.push_back("first");
        loop_.post([&] { events_.push_back("posted"); });
        // Posted at time 10 with a 5 ms delay, this falls due at 15, still inside the advance to
        // 20, and runs after the plainly posted call.
        loop_.postAfter(5, core::Owner::none(), [&] { events_.push_back("chained"); });
    });
    clock_->advance(20);
    EXPECT_EQ(events_, (std::vector<std::string>{"first", "posted", "chained"}));
}

TEST_F(VirtualTime, RepeatingTimerInvalidatedInsideItsCallbackStops)
{
    int fires = 0;
    auto timer = core::Timer::scheduled(
        1000, true, core::Owner::none(),
        [&](core::Timer& t) {
            if (++fires == 3) {
                t.invalidate();
            }
        },
        loop_);
    // With a 1000 ms period the fires come at 1000, 2000 and 3000; the third invalidates the
    // timer, so nothing is left pending for the rest of the 10 seconds.
    clock_->advance(10'000);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop_.pendingDelayedCount(), 0u);
}

TEST_F(VirtualTime, OneShotTimerFiresOnceAndBecomesInvalid)
{
    int fires = 0;
    auto timer = core::Timer::scheduled(
        500, false, core::Owner::none(), [&](core::Timer&) { ++fires; }, loop_);
    EXPECT_TRUE(timer->isValid());
    clock_->advance(5000);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(VirtualTime, ScheduledTimerStaysAliveWithoutAnOwner)
{
    int fires = 0;
    {
        // The returned pointer is dropped at the end of this block, yet the timer keeps firing
        // until its callback invalidates it on the second fire.
        auto timer = core::Timer::scheduled(
            100, true, core::Owner::none(),
            [&](core::Timer& t) {
                if (++fires == 2) {
                    t.invalidate();
                }
            },
            loop_);
    }
    clock_->advance(1000);
    EXPECT_EQ(fires, 2);
}

TEST_F(VirtualTime, CancelledCallNeverRuns)
{
    const auto id = loop_.postAfter(100, core::Owner::none(), [&] { events_.push_back("cancelled"); });
    loop_.cancel(id);
    clock_->advance(200);
    EXPECT_TRUE(events_.empty());
}

TEST(RunLoop, WorkPostedFromAnotherThreadRunsOnTheLoopThread)
{
    core::RunLoop loop;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    bool done = false;
    std::thread worker([&] {
        loop.post([&] {
            ranOn = std::this_thread::get_id();
            done = true;
        });
    });
    // runUntil runs the loop on this thread until the predicate holds or the time runs out,
    // returning whether it held.
    EXPECT_TRUE(loop.runUntil([&] { return done; }, uitest::kCompletionMs));
    worker.join();
    EXPECT_EQ(ranOn, mainThread);
}

TEST(RunLoop, RunUntilGivesUpAtTheDeadline)
{
    core::RunLoop loop;
    EXPECT_FALSE(loop.runUntil([] { return false; }, 30));
}

TEST(RunLoop, AWatchedSocketCallsBackWhenItHasBytesAndTicksOnTheVirtualClock)
{
    core::RunLoop loop;
    auto clock = std::make_shared<core::VirtualClock>();
    loop.setClock(clock);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    std::string heard;
    int ticks = 0;
    // Tick interval 5: the callback gets events 0 on a tick and the ready events when the socket
    // has bytes; each readiness reads at most one byte.
    const auto id = loop.watch(pair[0], POLLIN, 5, core::Owner::none(), [&](short events) {
        if (events == 0) {
            ++ticks;
            return;
        }
        char byte = 0;
        if (::recv(pair[0], &byte, 1, MSG_DONTWAIT) == 1) {
            heard += byte;
        }
    });
    // (void)! discards send's result; the bytes arrive from another thread while the loop waits on
    // the socket.
    std::thread writer([&] { (void)!::send(pair[1], "ab", 2, MSG_NOSIGNAL); });

    EXPECT_TRUE(loop.runUntil([&] { return heard == "ab"; }, uitest::kCompletionMs));
    // Ticks follow real time, though the virtual clock stands still.
    EXPECT_TRUE(loop.runUntil([&] { return ticks >= 2; }, uitest::kCompletionMs));
    writer.join();
    loop.unwatch(id);
    // unwatch removes the only watch, leaving none.
    EXPECT_EQ(loop.watchCount(), 0U);
    ::close(pair[0]);
    ::close(pair[1]);
}

} // namespace

namespace {

// Without its wake-up descriptor a loop would never hear what another
// thread posts: the program stops at once, saying why.
TEST(RunLoopDeathTest, ALoopThatCannotMakeItsWakeUpDescriptorStopsTheProgramWithAMessage)
{
    // The threadsafe style runs the death test in a freshly started copy of the test program, so
    // threads this process has made do not matter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // One loop made first: what the sanitizers check as it is made
            // they then know, without the descriptors they check it with.
            {
                const core::RunLoop first;
            }
            rlimit files{};
            ::getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = 0;
            ::setrlimit(RLIMIT_NOFILE, &files);
            const core::RunLoop loop;
        },
        testing::ExitedWithCode(EX_OSERR), "cannot make its wake-up descriptor");
}

} // namespace
