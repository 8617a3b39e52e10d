/*
 * Turns a Request or a URL into a configured libcurl easy handle and keeps alive everything the
 * handle points at (form body, MIME parts, header list, error buffer) until the Transfer is
 * destroyed. The factories call prepare() for the shared options first and then add their own.
 * onData collects the answer's body within maxBytes_, and finish() folds the libcurl code, the
 * overflow flag and the handle's info into one TransferResult for the `finished` function.
 */
#include "platform/net/Transfer.h"

#include "platform/net/FormEncoding.h"

#include <cstdio>

namespace net {

namespace {

curl_mimepart* addMimeSection(curl_mime* mime, const std::string& name, const char* data, std::size_t size)
{
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, name.c_str());
    curl_mime_data(part, data, size);
    return part;
}

} // namespace

Transfer::Transfer(std::size_t maxBytes, Finished finished)
    : easy_(curl_easy_init()), maxBytes_(maxBytes), finished_(std::move(finished))
{
}

Transfer::~Transfer()
{
    // The easy handle goes first, then the MIME tree and header list it referred to.
    curl_easy_cleanup(easy_);
    curl_mime_free(mime_);
    curl_slist_free_all(headers_);
}

std::unique_ptr<Transfer> Transfer::post(const Request& request, std::size_t maxBytes, Finished finished)
{
    std::unique_ptr<Transfer> transfer(new Transfer(maxBytes, std::move(finished)));
    transfer->prepare(request.url, request.timeoutMs);
    for (const auto& [name, value] : request.headers) {
        transfer->addHeader(name + ": " + value);
    }
    if (request.isMultipart()) {
        transfer->setMultipartBody(request);
    } else {
        transfer->addHeader("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
        // Kept in a member because CURLOPT_POSTFIELDS points at the bytes without copying them;
        // the size is set first so libcurl does not measure the body with strlen.
        transfer->requestBody_ = encodeForm(request.fields);
        curl_easy_setopt(transfer->easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->requestBody_.size()));
        curl_easy_setopt(transfer->easy_, CURLOPT_POSTFIELDS, transfer->requestBody_.c_str());
    }
    // An empty Expect header: curl would otherwise wait for "100 Continue"
    // before sending a large body.
    transfer->addHeader("Expect:");
    // A POST may change something at the service, so it is sent once: libcurl
    // sends a request again, unasked, when a connection it reused dies before
    // any answer, which a fresh connection never does. Whether to ask again
    // is the caller's choice on the failure.
    curl_easy_setopt(transfer->easy_, CURLOPT_FRESH_CONNECT, 1L);
    // Set after every addHeader, because curl_slist_append can return a new list head; libcurl
    // keeps using the list, so headers_ lives until the destructor.
    curl_easy_setopt(transfer->easy_, CURLOPT_HTTPHEADER, transfer->headers_);
    return transfer;
}

std::unique_ptr<Transfer> Transfer::get(const std::string& url, int timeoutMs, std::size_t maxBytes, Finished finished,
                                        bool followRedirects)
{
    std::unique_ptr<Transfer> transfer(new Transfer(maxBytes, std::move(finished)));
    transfer->prepare(url, timeoutMs);
    curl_easy_setopt(transfer->easy_, CURLOPT_HTTPGET, 1L);
    if (!followRedirects) {
        // Overrides the FOLLOWLOCATION that prepare() switched on.
        curl_easy_setopt(transfer->easy_, CURLOPT_FOLLOWLOCATION, 0L);
    }
    return transfer;
}

void Transfer::prepare(const std::string& url, int timeoutMs)
{
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    // Time-outs without signals, as libcurl needs when it runs off the main thread.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 8L);
    // An empty string asks for every encoding libcurl can unpack, and libcurl unpacks before
    // onData sees the bytes, so the limits count unpacked bytes.
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    // Refuses a body announced too long before it comes; onData counts the
    // unpacked bytes of the others.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
}

void Transfer::keepBeginning()
{
    keepBeginning_ = true;
    // Whatever length is announced, the beginning comes: onData cuts it.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{0});
}

void Transfer::addHeader(const std::string& line) { headers_ = curl_slist_append(headers_, line.c_str()); }

void Transfer::setMultipartBody(const Request& request)
{
    mime_ = curl_mime_init(easy_);
    for (const auto& field : request.fields) {
        addMimeSection(mime_, field.name, field.value.data(), field.value.size());
    }
    if (request.file) {
        const FilePart& file = *request.file;
        curl_mimepart* part =
            addMimeSection(mime_, file.name, reinterpret_cast<const char*>(file.data.data()), file.data.size());
        curl_mime_filename(part, file.fileName.c_str());
        curl_mime_type(part, file.contentType.empty() ? "application/octet-stream" : file.contentType.c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
}

std::size_t Transfer::onData(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    // responseBody_ never grows past maxBytes_, so room cannot wrap below zero. Example: maxBytes_
    // 10, 8 kept, a 5-byte chunk gives room 2; with keepBeginning_ 2 bytes are kept and the body
    // ends at exactly 10.
    const std::size_t room = transfer.maxBytes_ - transfer.responseBody_.size();
    if (length > room) {
        if (transfer.keepBeginning_) {
            transfer.responseBody_.append(data, room);
        }
        // Anything but the length handed in stops the transfer.
        transfer.tooLong_ = true;
        return 0;
    }
    transfer.responseBody_.append(data, length);
    return length;
}

void Transfer::finish(CURLcode code)
{
    TransferResult result;
    // A cut answer stopped libcurl with a write error; it is reported as completed, with its
    // status and headers read below.
    if (tooLong_ && keepBeginning_) {
        code = CURLE_OK; // the answer is its beginning
    } else if (tooLong_ || code == CURLE_FILESIZE_EXCEEDED) {
        code = CURLE_FILESIZE_EXCEEDED;
        std::string().swap(responseBody_);
        std::snprintf(errorText_, sizeof errorText_, "answer longer than %zu bytes", maxBytes_);
    }
    result.curlCode = code;
    if (code != CURLE_OK) {
        long osErrno = 0;
        curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
        result.osErrno = osErrno;
        // errorText_ stays empty when libcurl wrote nothing into it, and then libcurl's generic
        // text for the code is used.
        result.detail = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
    } else {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        const char* type = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &type);
        result.status = static_cast<int>(status);
        result.contentType = type ? type : "";
        curl_header* location = nullptr;
        // Index 0 with request -1 reads the last answer of a redirect chain, so when redirects are
        // followed only the final answer's Location counts.
        if (curl_easy_header(easy_, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK) {
            result.location = location->value;
        }
        result.body = std::move(responseBody_);
    }
    if (finished_) {
        finished_(std::move(result));
    }
}

} // namespace net
