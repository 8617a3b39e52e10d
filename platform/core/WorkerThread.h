#pragma once

#include "platform/core/Owner.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace core {

// A thread of its own for work that must not hold the main thread (judging
// a picture, starting a page process, reading a page's document). Jobs run
// there one at a time, in order of asking; each gives what is to happen with
// its result on the main run loop (its hand-back), which runs there only
// while the job's receiver lives, held weakly: once the receiver is gone
// the hand-back does nothing, and a job whose receiver is gone by its turn
// does not run at all. A job for no receiver (Owner::none()) always runs.
// A job that throws is caught there and logged with its name; in place of
// its hand-back the failure it was asked with (told why it failed) runs on
// the main run loop as a hand-back would, so that what waits for the job
// hears (a job asked with none hands nothing back); the worker goes on with
// the next.
// Going, the worker runs the jobs still waiting whose receiver lives (a
// process to collect is collected), then its thread ends. Main thread only,
// but for the jobs themselves.
class WorkerThread {
public:
    // Runs on the main run loop with the job's result.
    using HandBack = std::function<void()>;
    // Runs on the worker; gives the hand-back, or none when nothing is to
    // be handed back. What it captures is destroyed on the worker: it moves
    // what belongs to the main thread into its hand-back.
    using Job = std::function<HandBack()>;
    // Runs on the main run loop in place of the hand-back of a job that
    // threw, with why it failed.
    using Failed = std::function<void(const std::string& why)>;

    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `job` on the worker after the jobs asked before; its hand-back,
    // or `failed` when it threw, runs on the main run loop while `receiver`
    // lives. `name` says in the log which job failed ("start a page process").
    void run(Owner receiver, std::string name, Job job, Failed failed = {});
    // Jobs waiting or running now.
    [[nodiscard]] std::size_t backlog() const;

    // For tests: from now on every job whose name begins with `prefix`
    // throws as it starts, as one out of memory would; "" for none.
    static void failJobsNamedForTesting(std::string prefix);

private:
    struct Asked {
        Owner receiver;
        std::string name;
        Job job;
        Failed failed;
    };

    void work();
    // The job's hand-back; its failure when it threw (said in the log).
    static HandBack handBackOf(Asked& asked);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Asked> asked_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace core
