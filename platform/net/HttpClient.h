#pragma once

#include "platform/core/Value.h"
#include "platform/net/Error.h"
#include "platform/net/Request.h"
#include "platform/net/TransferResult.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

class TransferWorker;

// HTTP over libcurl. Transfers run on the client's own worker thread; every
// callback runs later on the main run loop, never on that thread. Each
// finished transfer is also reported to Reachability::shared().
//
// Destroying the client drops the transfers in flight: their callbacks
// never run, and the worker thread is joined before the destructor returns.
class HttpClient {
public:
    using JsonDone = std::function<void(const core::Value& json)>;
    using Failed = std::function<void(const Error&)>;
    using RawDone = std::function<void(int status, std::string contentType, std::string body)>;
    using PageDone = std::function<void(int status, std::string location, std::string body)>;

    // The most bytes a transfer keeps of an answer's body, counted after a
    // packed (gzip or deflate) body is unpacked. A longer answer fails with
    // code::kDataLengthExceedsMaximum, and what came of it is let go; but a
    // web page's fetch keeps its first kPageLimit bytes (PastTheLimit).
    static constexpr std::size_t kAnswerLimit = std::size_t{4} << 20; // JSON answers
    static constexpr std::size_t kPageLimit = std::size_t{8} << 20;   // web pages and other raw bytes

    // What a fetch of a web page does with a body longer than kPageLimit:
    // fails (a script, which runs whole or not at all), or ends there and
    // completes with the body's beginning (a page, which shows it).
    enum class PastTheLimit { Fail, KeepTheBeginning };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POST; the answer is read as JSON: accepted only with status 200..299,
    // a content type among the acceptable ones (parameters like charset
    // ignored) and a body that parses as JSON (any JSON value).
    void postJson(Request request, JsonDone done, Failed failed);
    // GET of raw bytes (pictures). Every HTTP answer, whatever its
    // status, goes to `done`; only a transfer that got no answer, or a body
    // longer than `maxBytes`, fails.
    void get(std::string url, int timeoutMs, RawDone done, Failed failed, std::size_t maxBytes = kPageLimit);
    // GET of a web page (at most kPageLimit bytes, see PastTheLimit), whose
    // redirects the caller follows itself: every HTTP answer goes to `done`,
    // a redirect with its Location as written.
    void getPage(std::string url, int timeoutMs, PageDone done, Failed failed,
                 PastTheLimit past = PastTheLimit::KeepTheBeginning);

    // By default "application/json", "text/json" and "text/javascript".
    // An empty list accepts any content type.
    void setAcceptableContentTypes(std::vector<std::string> types);
    [[nodiscard]] const std::vector<std::string>& acceptableContentTypes() const { return acceptable_; }

    // Transfers not yet handed back to their callbacks.
    [[nodiscard]] std::size_t pendingCount() const { return shared_->pending; }
    // Of those, the fetches of raw bytes (get): pictures, not web pages.
    [[nodiscard]] std::size_t pendingRawCount() const { return shared_->pendingRaw; }

private:
    struct Shared {
        std::atomic<bool> alive{true};
        std::atomic<std::size_t> pending{0};
        std::atomic<std::size_t> pendingRaw{0};
    };
    using OnAnswer = std::function<void(const TransferResult&)>;

    // The function a transfer calls on the worker thread when it ends: it
    // reports the outcome to Reachability and hands it to the main run loop,
    // to `onAnswer` when an HTTP answer came in, to `failed` when none did,
    // unless this client is gone by then. `raw`: a fetch of raw bytes.
    [[nodiscard]] std::function<void(TransferResult)> handBack(OnAnswer onAnswer, Failed failed, bool raw = false);

    std::shared_ptr<Shared> shared_;
    std::vector<std::string> acceptable_;
    std::unique_ptr<TransferWorker> worker_;
};

} // namespace net
