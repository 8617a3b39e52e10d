#pragma once

#include "platform/core/WorkerThread.h"

#include <string>

namespace uitest {

// While it lives, every worker job whose name begins with the prefix
// throws as it starts (core::WorkerThread::failJobsNamedForTesting), as
// one out of memory would.
class FailingJobs {
public:
    explicit FailingJobs(std::string prefix) { core::WorkerThread::failJobsNamedForTesting(std::move(prefix)); }
    ~FailingJobs() { core::WorkerThread::failJobsNamedForTesting({}); }
    FailingJobs(const FailingJobs&) = delete;
    FailingJobs& operator=(const FailingJobs&) = delete;
};

} // namespace uitest
