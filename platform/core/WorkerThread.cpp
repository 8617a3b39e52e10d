#include "platform/core/WorkerThread.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace core {

namespace {

// The beginning of the names of the jobs made to throw (failJobsNamedForTesting).
std::mutex failingMutex;
std::string failingPrefix;

// Throws when the test asked jobs of this name to fail.
void throwWhenMadeToFail(const std::string& name)
{
    std::lock_guard lock(failingMutex);
    if (!failingPrefix.empty() && name.starts_with(failingPrefix)) {
        throw std::runtime_error("made to fail by the test");
    }
}

} // namespace

WorkerThread::WorkerThread() : thread_([this] { work(); }) {}

WorkerThread::~WorkerThread()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void WorkerThread::run(Owner receiver, std::string name, Job job, Failed failed)
{
    {
        std::lock_guard lock(mutex_);
        asked_.push_back({std::move(receiver), std::move(name), std::move(job), std::move(failed)});
    }
    wake_.notify_all();
}

std::size_t WorkerThread::backlog() const
{
    std::lock_guard lock(mutex_);
    return asked_.size() + busy_;
}

void WorkerThread::failJobsNamedForTesting(std::string prefix)
{
    std::lock_guard lock(failingMutex);
    failingPrefix = std::move(prefix);
}

WorkerThread::HandBack WorkerThread::handBackOf(Asked& asked)
{
    std::string why;
    try {
        throwWhenMadeToFail(asked.name);
        return asked.job();
    } catch (const std::exception& thrown) {
        why = thrown.what();
    } catch (...) {
        why = "an exception of no known kind";
    }
    if (!asked.failed) {
        Log::line("worker: the job \"" + asked.name + "\" failed: " + why + "; nothing of it is handed back");
        return {};
    }
    Log::line("worker: the job \"" + asked.name + "\" failed: " + why + "; its failure is handed back");
    return [failed = std::move(asked.failed), why] { failed(why); };
}

void WorkerThread::work()
{
    for (;;) {
        Asked asked{Owner::none(), {}, {}, {}};
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !asked_.empty(); });
            if (asked_.empty()) {
                return; // stopping, with every job still wanted done
            }
            asked = std::move(asked_.front());
            asked_.pop_front();
            ++busy_;
        }
        // Only whether the receiver lives is asked here: the worker never
        // holds it, so it is never destroyed off the main thread.
        if (asked.receiver.alive()) {
            if (HandBack handBack = handBackOf(asked)) {
                RunLoop::main().post(whileAlive(std::move(asked.receiver), std::move(handBack)));
            }
        }
        asked.job = nullptr;
        asked.failed = nullptr;
        std::lock_guard lock(mutex_);
        --busy_;
    }
}

} // namespace core
