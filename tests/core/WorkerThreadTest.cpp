// Work that must not hold the main thread runs on a worker of its own, and
// what it gives back runs on the main run loop, only while the one it is
// for lives.

#include "platform/core/WorkerThread.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FailingJobs.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class WorkerThreadTest : public testing::Test {
protected:
    void TearDown() override { core::RunLoop::main().reset(); }

    // Runs the main loop until the worker has nothing left and its hand-backs
    // have run. The worker counts its last job done after handing it back,
    // which wakes the loop no more: it is looked at every few milliseconds.
    bool settle(const core::WorkerThread& worker)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(uitest::kCompletionMs);
        while (worker.backlog() != 0 && std::chrono::steady_clock::now() < end) {
            (void)core::RunLoop::main().runUntil([&] { return worker.backlog() == 0; }, 5);
        }
        core::RunLoop::main().runUntilIdle(); // what the last job handed back
        return worker.backlog() == 0;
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
        worker.run(receiver, "count " + std::to_string(i), [&, i] {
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
    worker.run(core::Owner::none(), "gate", gate(open.get_future().share()));

    auto goneFirst = std::make_shared<int>(0);
    bool jobRan = false;
    worker.run(goneFirst, "for one gone first", [&] {
        jobRan = true;
        return core::WorkerThread::HandBack();
    });
    bool forNobodyRan = false;
    bool forNobodyHandedBack = false;
    worker.run(core::Owner::none(), "for nobody", [&] {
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
    worker.run(goneLater, "for one gone later", [&] {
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
    worker.run(receiver, "wait to be opened", [&, opened] {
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
        worker.run(core::Owner::none(), "gate", gate(open.get_future().share()));
        worker.run(gone, "dropped", [&] {
            droppedRan = true;
            return core::WorkerThread::HandBack();
        });
        worker.run(core::Owner::none(), "collect", [&] {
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

// A job that throws ends neither the worker nor the app: it is said in the
// log by its name and why, its hand-back does not run, and the jobs after
// it run and hand back as ever.
TEST_F(WorkerThreadTest, AJobThatThrowsIsLoggedByNameAndHandsNothingBack)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* why; // as the log says it
    };
    const Case cases[] = {
        {"judge a picture", [] { throw std::runtime_error("the picture is torn"); }, "the picture is torn"},
        {"read a document", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {"start a process", [] { throw 7; }, "an exception of no known kind"},
    };
    core::WorkerThread worker;
    auto receiver = std::make_shared<int>(0);
    core::Log::startCapture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool handedBack = false;
        bool nextHandedBack = false;
        worker.run(receiver, c.name, [&handedBack, &c] {
            core::WorkerThread::HandBack handBack = [&handedBack] { handedBack = true; };
            c.raise();
            return handBack;
        });
        worker.run(receiver, "the next", [&nextHandedBack] {
            return core::WorkerThread::HandBack([&nextHandedBack] { nextHandedBack = true; });
        });
        ASSERT_TRUE(settle(worker));
        EXPECT_FALSE(handedBack);
        EXPECT_TRUE(nextHandedBack);
        EXPECT_TRUE(core::Log::contains(std::string("\"") + c.name + "\" failed: " + c.why)) << c.why;
    }
    EXPECT_FALSE(core::Log::contains("the next"));
    core::Log::stopCapture();
}

// A job that throws hands its failure back in place of its hand-back, on
// the main run loop and only while its receiver lives, with why it failed:
// what waits for the job hears. The jobs after it run as ever.
TEST_F(WorkerThreadTest, AJobThatThrowsHandsItsFailureBackToItsReceiver)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* why;
        bool receiverLives = true; // else it goes after the job threw, before the loop turns
    };
    const Case cases[] = {
        {"judge a picture", [] { throw std::runtime_error("the picture is torn"); }, "the picture is torn"},
        {"read a document", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {"start a process", [] { throw 7; }, "an exception of no known kind"},
        {"made to fail", [] {}, "made to fail by the test"},
        {"for one gone meanwhile", [] { throw std::runtime_error("too late"); }, "", false},
    };
    core::WorkerThread worker;
    const uitest::FailingJobs failing("made to fail");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto receiver = std::make_shared<int>(0);
        std::promise<void> ran;
        bool handedBack = false;
        std::vector<std::string> failures;
        std::thread::id failedOn;
        worker.run(
            receiver, c.name,
            [&] {
                core::WorkerThread::HandBack handBack = [&handedBack] { handedBack = true; };
                ran.set_value();
                c.raise();
                return handBack;
            },
            [&](const std::string& why) {
                failures.push_back(why);
                failedOn = std::this_thread::get_id();
            });
        bool nextHandedBack = false;
        worker.run(core::Owner::none(), "the next", [&nextHandedBack] {
            return core::WorkerThread::HandBack([&nextHandedBack] { nextHandedBack = true; });
        });
        if (!c.receiverLives) {
            ASSERT_EQ(ran.get_future().wait_for(std::chrono::milliseconds(uitest::kCompletionMs)),
                      std::future_status::ready);
            receiver.reset();
        }
        ASSERT_TRUE(settle(worker));
        EXPECT_FALSE(handedBack);
        EXPECT_TRUE(nextHandedBack);
        if (c.receiverLives) {
            EXPECT_EQ(failures, std::vector<std::string>{c.why});
            EXPECT_EQ(failedOn, main_);
        } else {
            EXPECT_TRUE(failures.empty());
        }
    }
}

} // namespace
