#pragma once

#include "platform/core/Value.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <string>
#include <vector>

// The one HTTP client of the app, bound to the service base address. Every
// answer is read as JSON; results come back on the main run loop.
class ZQAFHttpClient {
public:
    [[nodiscard]] static ZQAFHttpClient& sharedClient();
    // Drops the shared client, so the next use binds to the current
    // settings again (tests start a service on a new port each time).
    static void resetSharedClient();

    [[nodiscard]] const std::string& baseURL() const { return baseURL_; }
    // Nothing calls it, and it changes nothing: the address is fixed at creation.
    void setBaseUrl(const std::string&) {}

    // An URL-encoded form POST of the fields, in the order given.
    void postForm(const std::string& path, std::vector<net::FormField> fields, net::HttpClient::JsonDone done,
                  net::HttpClient::Failed failed);
    // A multipart POST: one text part per field, then the file part.
    void postMultipart(const std::string& path, std::vector<net::FormField> fields, net::FilePart file,
                       net::HttpClient::JsonDone done, net::HttpClient::Failed failed);

    [[nodiscard]] std::size_t pendingCount() const { return client_.pendingCount(); }
    [[nodiscard]] net::HttpClient& httpClient() { return client_; }

    [[nodiscard]] static const std::vector<std::string>& acceptableContentTypes();

private:
    ZQAFHttpClient();
    [[nodiscard]] std::string addressFor(const std::string& path) const;

    std::string baseURL_;
    int timeoutMs_;
    net::HttpClient client_;
};
