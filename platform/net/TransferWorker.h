#pragma once

#include "platform/net/Transfer.h"

#include <curl/curl.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace net {

// One thread driving a libcurl multi handle: transfers handed in with add()
// run side by side and finish on this thread. Destroying the worker stops
// the thread at once; transfers still running are dropped unfinished.
class TransferWorker {
public:
    TransferWorker();
    ~TransferWorker();
    TransferWorker(const TransferWorker&) = delete;
    TransferWorker& operator=(const TransferWorker&) = delete;

    // Safe from any thread.
    void add(std::unique_ptr<Transfer> transfer);

private:
    void run();
    [[nodiscard]] bool adoptQueued(); // false once stopping
    void finishDone();

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> queued_;
    bool stopping_ = false;
    std::map<CURL*, std::unique_ptr<Transfer>> running_; // worker thread only
    std::thread thread_;
};

} // namespace net
