/*
 * Runs every transfer on one thread. add() queues under mutex_ and wakes the poll, and each turn
 * of the loop adopts the queue into the multi handle, lets libcurl advance, finishes completed
 * transfers and waits up to a second. running_ is touched only by that thread, and by the
 * destructor after the join.
 */
#include "platform/net/TransferWorker.h"

#include "platform/core/Log.h"

namespace net {

namespace {

constexpr int kIdlePollMs = 1000;

} // namespace

// thread_ is declared last, so multi_ and the other members exist before run() starts.
TransferWorker::TransferWorker() : multi_(curl_multi_init()), thread_([this] { run(); }) {}

TransferWorker::~TransferWorker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    // Handles leave the multi handle before their Transfers, and with them the easy handles, are
    // destroyed; finish() never runs for these.
    for (auto& [easy, transfer] : running_) {
        curl_multi_remove_handle(multi_, easy);
    }
    running_.clear();
    queued_.clear();
    curl_multi_cleanup(multi_);
}

void TransferWorker::add(std::unique_ptr<Transfer> transfer)
{
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

bool TransferWorker::adoptQueued()
{
    std::vector<std::unique_ptr<Transfer>> incoming;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return false;
        }
        // The whole queue is taken at once, so libcurl is called without holding mutex_.
        incoming.swap(queued_);
    }
    for (auto& transfer : incoming) {
        CURL* easy = transfer->handle();
        if (const CURLMcode added = curl_multi_add_handle(multi_, easy); added != CURLM_OK) {
            core::Log::line(std::string("net: cannot start a transfer: ") + curl_multi_strerror(added));
            transfer->finish(CURLE_FAILED_INIT);
            continue;
        }
        running_.emplace(easy, std::move(transfer));
    }
    return true;
}

void TransferWorker::finishDone()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(multi_, easy);
        // Removed from the multi handle before finish(); the extracted Transfer is destroyed when
        // the iteration ends.
        auto node = running_.extract(easy);
        if (node) {
            node.mapped()->finish(code);
        }
    }
}

void TransferWorker::run()
{
    while (adoptQueued()) {
        int active = 0;
        curl_multi_perform(multi_, &active);
        finishDone();
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
}

} // namespace net
