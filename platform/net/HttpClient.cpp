/*
 * Sends HTTP requests through a TransferWorker and brings each outcome back to the main run loop.
 * Every request wraps its answer handler in handBack. handBack counts the request as pending,
 * turns a transfer that did not complete into an Error, tells Reachability and posts the outcome
 * to the main loop. The Shared record is held by the client and by every hand-back, so outcomes
 * that arrive after the client is gone are dropped.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/JsonResponse.h"
#include "platform/net/Reachability.h"
#include "platform/net/Transfer.h"
#include "platform/net/TransferWorker.h"

#include <mutex>

namespace net {

namespace {

void initCurlOnce()
{
    // curl_global_init runs once per process, however many clients are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// The comma operator runs initCurlOnce before the TransferWorker is built.
HttpClient::HttpClient()
    : shared_(std::make_shared<Shared>()), acceptable_({"application/json", "text/json", "text/javascript"}),
      worker_((initCurlOnce(), std::make_unique<TransferWorker>()))
{
}

HttpClient::~HttpClient()
{
    // Cleared first so that outcomes already posted to the main loop return early instead of
    // calling back into this client.
    shared_->alive = false;
    worker_.reset();
}

void HttpClient::setAcceptableContentTypes(std::vector<std::string> types) { acceptable_ = std::move(types); }

void HttpClient::postJson(Request request, JsonDone done, Failed failed)
{
    // The content types are copied now, so a later setAcceptableContentTypes leaves requests
    // already made alone. failed is copied rather than moved because handBack needs it too: this
    // copy hears decoding errors and that one transfer errors.
    auto onAnswer = [acceptable = acceptable_, done = std::move(done), failed](const TransferResult& answer) {
        auto outcome = readJsonResponse(answer, acceptable);
        if (const auto* error = std::get_if<Error>(&outcome)) {
            if (failed) {
                failed(*error);
            }
            return;
        }
        if (done) {
            done(std::get<core::Value>(outcome));
        }
    };
    worker_->add(Transfer::post(request, kAnswerLimit, handBack(std::move(onAnswer), std::move(failed))));
}

void HttpClient::get(std::string url, int timeoutMs, RawDone done, Failed failed, std::size_t maxBytes)
{
    auto onAnswer = [done = std::move(done)](const TransferResult& answer) {
        if (done) {
            done(answer.status, answer.contentType, answer.body);
        }
    };
    // Raw requests are also counted in pendingRaw and use the caller's byte limit instead of
    // kAnswerLimit.
    worker_->add(Transfer::get(url, timeoutMs, maxBytes, handBack(std::move(onAnswer), std::move(failed), true)));
}

void HttpClient::getPage(std::string url, int timeoutMs, PageDone done, Failed failed, PastTheLimit past)
{
    auto onAnswer = [done = std::move(done)](const TransferResult& answer) {
        if (done) {
            done(answer.status, answer.location, answer.body);
        }
    };
    auto transfer = Transfer::get(url, timeoutMs, kPageLimit, handBack(std::move(onAnswer), std::move(failed)), false);
    // KeepTheBeginning asks the transfer to keep the start of a page longer than kPageLimit.
    if (past == PastTheLimit::KeepTheBeginning) {
        transfer->keepBeginning();
    }
    worker_->add(std::move(transfer));
}

std::function<void(TransferResult)> HttpClient::handBack(OnAnswer onAnswer, Failed failed, bool raw)
{
    // Counted when the request is made; the matching decrement happens only on the main loop, and
    // never once the client is gone.
    ++shared_->pending;
    if (raw) {
        ++shared_->pendingRaw;
    }
    return [shared = shared_, onAnswer = std::move(onAnswer), failed = std::move(failed),
            raw](TransferResult result) mutable {
        std::optional<Error> error;
        // Reachability hears of every transfer, whether it completed or not, before the main loop
        // runs the outcome.
        if (result.completed()) {
            Reachability::shared().noteTransferCompleted();
        } else {
            error = transferError(result.curlCode, result.osErrno, result.detail);
            core::Log::line("net: transfer failed: " + result.detail);
            Reachability::shared().noteTransferFailed(*error);
        }
        core::RunLoop::main().post([shared = std::move(shared), onAnswer = std::move(onAnswer),
                                    failed = std::move(failed), error = std::move(error), result = std::move(result),
                                    raw] {
            // Once the client is gone, its callbacks never run and its counts stay as they are.
            if (!shared->alive) {
                return;
            }
            --shared->pending;
            if (raw) {
                --shared->pendingRaw;
            }
            // An answer that arrived goes to onAnswer whatever its status; only a transfer that
            // did not complete reaches failed here.
            if (!error) {
                onAnswer(result);
                return;
            }
            if (failed) {
                failed(*error);
            }
        });
    };
}

} // namespace net
