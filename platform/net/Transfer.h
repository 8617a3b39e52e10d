#pragma once

#include "platform/net/Request.h"
#include "platform/net/TransferResult.h"

#include <cstddef>
#include <curl/curl.h>
#include <functional>
#include <memory>
#include <string>

namespace net {

// One HTTP exchange as a libcurl easy handle with everything it points at
// (body, parts, header lines). Built on the caller's thread, run by the
// TransferWorker, which calls finish() on its own thread.
class Transfer {
public:
    using Finished = std::function<void(TransferResult)>;

    // `maxBytes` bounds the answer's body as kept, after unpacking: a longer
    // one ends the transfer as CURLE_FILESIZE_EXCEEDED.
    [[nodiscard]] static std::unique_ptr<Transfer> post(const Request& request, std::size_t maxBytes,
                                                        Finished finished);
    // A redirect is followed unless `followRedirects` is false; then the
    // redirect itself is the answer.
    [[nodiscard]] static std::unique_ptr<Transfer> get(const std::string& url, int timeoutMs, std::size_t maxBytes,
                                                       Finished finished, bool followRedirects = true);

    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // A body longer than `maxBytes` is cut there: the transfer ends with its
    // first `maxBytes` bytes as a completed answer, not as an error.
    void keepBeginning();

    [[nodiscard]] CURL* handle() const { return easy_; }
    // Collects the outcome and hands it to the `finished` function.
    void finish(CURLcode code);

private:
    Transfer(std::size_t maxBytes, Finished finished);
    void prepare(const std::string& url, int timeoutMs);
    void addHeader(const std::string& line);
    void setMultipartBody(const Request& request);
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self);

    CURL* easy_;
    curl_mime* mime_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string requestBody_;
    std::string responseBody_;
    std::size_t maxBytes_;
    bool tooLong_ = false;
    bool keepBeginning_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
    Finished finished_;
};

} // namespace net
