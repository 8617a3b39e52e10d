/*
 * Keeps one lazily made HTTP client whose base address and timeout are read from the current
 * settings when it is made. Both post methods build a request to the base plus the escaped path
 * and hand it to the wrapped client, expecting JSON back. The multipart one also adds a file part.
 */
#include "api/ZQAFHttpClient.h"

#include "platform/core/Settings.h"
#include "platform/core/Url.h"

#include <mutex>

namespace {

std::mutex& clientMutex()
{
    static std::mutex m;
    return m;
}

std::unique_ptr<ZQAFHttpClient>& clientSlot()
{
    static std::unique_ptr<ZQAFHttpClient> slot;
    return slot;
}

} // namespace

const std::vector<std::string>& ZQAFHttpClient::acceptableContentTypes()
{
    static const std::vector<std::string> types = {"text/html",       "application/json", "text/json",
                                                    "text/javascript", "text/plain",       "binary/octet-stream"};
    return types;
}

ZQAFHttpClient::ZQAFHttpClient()
    : baseURL_(core::Settings::current().baseURL), timeoutMs_(core::Settings::current().requestTimeoutMs)
{
    // A base of "api" becomes "api/", so paths join after a slash; an empty base becomes "/".
    if (baseURL_.empty() || baseURL_.back() != '/') {
        baseURL_ += '/';
    }
    client_.setAcceptableContentTypes(acceptableContentTypes());
}

ZQAFHttpClient& ZQAFHttpClient::sharedClient()
{
    std::lock_guard lock(clientMutex());
    auto& slot = clientSlot();
    if (!slot) {
        // The client is made on first use under the lock, and later calls return the same object.
        slot.reset(new ZQAFHttpClient());
    }
    return *slot;
}

void ZQAFHttpClient::resetSharedClient()
{
    // The old client is moved out under the lock but destroyed only after the lock is released,
    // when old leaves scope. The next sharedClient builds a new client from the settings current
    // at that time.
    std::unique_ptr<ZQAFHttpClient> old;
    {
        std::lock_guard lock(clientMutex());
        old = std::move(clientSlot());
    }
}

// Only the path is escaped; the base is used as stored.
std::string ZQAFHttpClient::addressFor(const std::string& path) const { return baseURL_ + core::escapeForUrl(path); }

void ZQAFHttpClient::postForm(const std::string& path, std::vector<net::FormField> fields,
                              net::HttpClient::JsonDone done, net::HttpClient::Failed failed)
{
    net::Request request;
    request.url = addressFor(path);
    request.fields = std::move(fields);
    request.timeoutMs = timeoutMs_;
    client_.postJson(std::move(request), std::move(done), std::move(failed));
}

void ZQAFHttpClient::postMultipart(const std::string& path, std::vector<net::FormField> fields, net::FilePart file,
                                   net::HttpClient::JsonDone done, net::HttpClient::Failed failed)
{
    net::Request request;
    request.url = addressFor(path);
    request.fields = std::move(fields);
    request.file = std::move(file);
    request.multipart = true;
    request.timeoutMs = timeoutMs_;
    client_.postJson(std::move(request), std::move(done), std::move(failed));
}
