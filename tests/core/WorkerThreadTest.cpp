// Work that must not hold the main thread runs on a worker of its own, and
// what it gives back runs on the main run loop, only while the one it is
// for lives.

#include "platform/core/WorkerThread.h"
#include "platform/core/RunLoop.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

class WorkerThreadTest : public testing::Test {
protected:
    void TearDown() override { core::RunLoop::main().reset(); }

    // Runs the main loop until the worker has nothing left and its hand-backs have run.
    bool settle(const core::WorkerThread& worker)
    {
        const bool idle = core::RunLoop::main().runUntil([&] { return worker.backlog() == 0; }, uitest::kCompletionMs);
        core::RunLoop::main().runUntilIdle(); // what the last job handed back
        return idle;
    }

    // A job that waits on the worker until `open` is set, holding the ones after it.
    static core::WorkerThread::Job gate(std::shared_future<void> open)
    {
        return [open] {
            open.wait();
            return core::WorkerThread::HandBack();
        };
    }

    const std::thread::id main_ = std::this_thread::get_id();
};

TEST_F(WorkerThreadTest, JobsRunOffTheMainThreadAndHandBackOnItInOrder)
{
    core::WorkerThread worker;
    auto receiver = std::make_shared<int>(0);
    std::vector<int> ran;
    std::vector<int> handedBack;
    std::vector<std::thread::id> jobThreads(5);
    std::vector<std::thread::id> handBackThreads;
    for (int i = 0; i < 5; ++i) {
        worker.run(receiver, [&, i] {
            ran.push_back(i); // one job at a time: no two touch this together
            jobThreads[static_cast<std::size_t>(i)] = std::this_thread::get_id();
            return core::WorkerThread::HandBack([&, i] {
                handedBack.push_back(i);
                handBackThreads.push_back(std::this_thread::get_id());
            });
        });
    }
    ASSERT_TRUE(settle(worker));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(handedBack, (std::vector<int>{0, 1, 2, 3, 4}));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NE(jobThreads[i], main_) << i;
        EXPECT_EQ(handBackThreads[i], main_) << i;
    }
}

// A receiver gone before its job's turn: the job does not run. Gone after
// the job ran but before its hand-back: the hand-back does not run. A job
// for no receiver always runs.
TEST_F(WorkerThreadTest, NothingRunsForAReceiverThatIsGone)
{
    core::WorkerThread worker;
    std::promise<void> open;
    worker.run(core::Owner::none(), gate(open.get_future().share()));

    auto goneFirst = std::make_shared<int>(0);
    bool jobRan = false;
    worker.run(goneFirst, [&] {
        jobRan = true;
        return core::WorkerThread::HandBack();
    });
    bool forNobodyRan = false;
    bool forNobodyHandedBack = false;
    worker.run(core::Owner::none(), [&] {
        forNobodyRan = true;
        return core::WorkerThread::HandBack([&] { forNobodyHandedBack = true; });
    });
    goneFirst.reset();
    open.set_value();
    ASSERT_TRUE(settle(worker));
    EXPECT_FALSE(jobRan);
    EXPECT_TRUE(forNobodyRan);
    EXPECT_TRUE(forNobodyHandedBack);

    auto goneLater = std::make_shared<int>(0);
    bool handedBack = false;
    std::promise<void> done;
    worker.run(goneLater, [&] {
        done.set_value();
        return core::WorkerThread::HandBack([&] { handedBack = true; });
    });
    // The main loop does not turn meanwhile: the hand-back waits there.
    ASSERT_EQ(done.get_future().wait_for(std::chrono::milliseconds(uitest::kCompletionMs)), std::future_status::ready);
    goneLater.reset();
    ASSERT_TRUE(settle(worker));
    EXPECT_FALSE(handedBack);
}

// The worker only asks whether the receiver lives: the last hold on it is
// never the worker's, so it is never destroyed off the main thread.
TEST_F(WorkerThreadTest, AReceiverLetGoWhileItsJobRunsIsDestroyedOnTheMainThread)
{
    core::WorkerThread worker;
    std::thread::id destroyedOn;
    std::shared_ptr<int> receiver(new int(0), [&](int* held) {
        destroyedOn = std::this_thread::get_id();
        delete held;
    });
    std::promise<void> started;
    std::promise<void> open;
    auto opened = open.get_future().share();
    worker.run(receiver, [&, opened] {
        started.set_value();
        opened.wait();
        return core::WorkerThread::HandBack([] {});
    });
    started.get_future().wait();
    receiver.reset();
    open.set_value();
    ASSERT_TRUE(settle(worker));
    EXPECT_EQ(destroyedOn, main_);
}

// A worker that goes runs the jobs still waiting whose receiver lives (a
// process to collect is collected), and drops the others.
TEST_F(WorkerThreadTest, GoingItRunsTheJobsStillWantedFirst)
{
    bool collected = false;
    bool droppedRan = false;
    auto gone = std::make_shared<int>(0);
    {
        core::WorkerThread worker;
        std::promise<void> open;
        worker.run(core::Owner::none(), gate(open.get_future().share()));
        worker.run(gone, [&] {
            droppedRan = true;
            return core::WorkerThread::HandBack();
        });
        worker.run(core::Owner::none(), [&] {
            collected = true;
            return core::WorkerThread::HandBack();
        });
        EXPECT_EQ(worker.backlog(), 3U);
        gone.reset();
        open.set_value();
    }
    EXPECT_TRUE(collected);
    EXPECT_FALSE(droppedRan);
}

} // namespace
