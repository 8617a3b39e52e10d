#include "tests/service/FixtureService.h"

#include "platform/core/Json.h"
#include "platform/core/Url.h"
#include "tests/service/FormDecoding.h"
#include "tests/service/Signature.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#ifndef ZENTIVO_FIXTURE_DIR
// The folder used when the build supplies none; it is relative, so it resolves against the working
// directory.
#define ZENTIVO_FIXTURE_DIR "tests/service/fixtures"
#endif

namespace fixture {

namespace {

constexpr const char* kHost = "127.0.0.1";

// Builds the service's error body: flag 0, the given message and null data.
std::string envelope(const char* message)
{
    auto json =
        core::makeDictionary({{"flag", core::Value(0)}, {"msg", core::Value(message)}, {"data", core::Value::null()}});
    return core::writeJson(core::Value(json));
}

// httplib paths begin with '/', while fixture and scripted paths are kept without it, so both
// sides compare alike.
std::string relativePath(const std::string& path) { return path.starts_with('/') ? path.substr(1) : path; }

// The fields of an address's query, in the order written.
FixtureFiles::Fields queryFields(const std::string& target)
{
    // Everything after the first '?' is decoded as a form, and an address without one has no
    // fields.
    const auto mark = target.find('?');
    return mark == std::string::npos ? FixtureFiles::Fields() : decodeForm(std::string_view(target).substr(mark + 1));
}

RecordedRequest recordOf(const httplib::Request& request)
{
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = relativePath(request.path);
    recorded.contentType = request.get_header_value("Content-Type");
    // Only GETs take fields from the query; handlePost fills POST fields from the body.
    if (request.method == "GET") {
        recorded.fields = queryFields(request.target);
    }
    return recorded;
}

// The pay record's answer with its CorePayData as `made` makes it from
// the fixture's; an answer that gives none as it is.
Response withCorePayData(Response answer, const std::function<std::string(const std::string&)>& made)
{
    auto json = core::parseJson(answer.body);
    const auto root = json && json->isDictionary() ? json->dictionary() : nullptr;
    const core::Value& data = root ? root->get("data") : core::Value();
    const std::string given = data.isDictionary() ? data.dictionary()->get("CorePayData").stringValue() : std::string();
    // An answer whose data has no CorePayData, or an empty one, is returned unchanged.
    if (given.empty()) {
        return answer;
    }
    data.dictionary()->set("CorePayData", core::Value(made(given)));
    answer.body = core::writeJson(*json);
    return answer;
}

// The pay record's answer with the address of the bank's page naming the
// pay id it was handed out for; any other answer as it is.
Response namingTheBankPage(Response answer, const std::string& payID)
{
    return withCorePayData(std::move(answer), [&payID](const std::string& page) {
        // Uses '&' when the page address already has a query, so "bank.html?x=1" becomes
        // "bank.html?x=1&<field>=<escaped id>".
        const char joint = page.find('?') == std::string::npos ? '?' : '&';
        return page + joint + FixtureService::kBankPayIDField + "=" + core::percentEscape(payID);
    });
}

// A page's "{{UnitePayID}}" becomes the pay id its address names, escaped
// so that it can stand in an address, an attribute or a script's text.
Response withPayIDOfAddress(Response page, const RecordedRequest& recorded)
{
    // Only HTML pages are searched for the mark; other static files, such as images, pass through
    // unchanged.
    if (!page.contentType.starts_with("text/html")) {
        return page;
    }
    const std::string mark = std::string("{{") + FixtureService::kBankPayIDField + "}}";
    const std::string payID = core::percentEscape(recorded.field(FixtureService::kBankPayIDField).value_or(""));
    // The search resumes after the inserted id, so an id containing the mark cannot cause repeated
    // replacement.
    for (auto at = page.body.find(mark); at != std::string::npos; at = page.body.find(mark, at + payID.size())) {
        page.body.replace(at, mark.size(), payID);
    }
    return page;
}

void readMultipart(const httplib::ContentReader& reader, RecordedRequest& recorded)
{
    reader(
        [&recorded](const httplib::MultipartFormData& part) {
            // Each header opens a new part, and the content callback appends bytes to the part
            // opened last.
            recorded.parts.push_back({part.name, part.filename, part.content_type, {}});
            return true;
        },
        [&recorded](const char* data, std::size_t length) {
            recorded.parts.back().bytes.append(data, length);
            return true;
        });
    for (const auto& part : recorded.parts) {
        // Only parts without a file name become fields, so uploaded files take no part in
        // signature checks or fixture matching.
        if (part.fileName.empty()) {
            recorded.fields.emplace_back(part.name, part.bytes);
        }
    }
}

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    // Sockets that are neither IPv4 nor IPv6 give -1, which matches no request port.
    return -1;
}

// Shuts the socket the request came in on (found among this process's open
// files by its two ports), so that the client reads the end of the stream
// where it waits for an answer. The server's own write of an answer then
// fails quietly: broken pipes are ignored.
void dropConnection(const httplib::Request& request)
{
    // This is set once, on the first drop; with SIGPIPE ignored, the server's later write to the
    // shut socket cannot end the process.
    static const bool pipesIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)pipesIgnored;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            // Entries of /proc/self/fd are descriptor numbers, and any other name is skipped.
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        // Descriptors that are not connected sockets fail one of these calls and are skipped.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
            continue;
        }
        // The test's own client end of the same connection has these two ports swapped, so it is
        // not matched. The server end is shut in both directions.
        if (portOf(local) == request.local_port && portOf(peer) == request.remote_port) {
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

} // namespace

std::string FixtureService::defaultFixtureFolder() { return ZENTIVO_FIXTURE_DIR; }

// Builds the path and query that a GET uses to mark a pay id paid, with the id percent-escaped.
std::string FixtureService::bankPaidAddress(const std::string& payID)
{
    return std::string(kBankPaidPath) + "?" + kBankPayIDField + "=" + core::percentEscape(payID);
}

FixtureService::FixtureService(std::string fixtureFolder, std::string signaturePrefix)
    : files_(std::move(fixtureFolder)), prefix_(std::move(signaturePrefix)),
      server_(std::make_unique<httplib::Server>())
{
    server_->set_keep_alive_timeout(1);
    server_->set_read_timeout(2);
    server_->set_write_timeout(2);
    // Every path goes to one of two handlers; the POST handler takes the ContentReader so
    // multipart bodies can be read part by part.
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) { handlePost(request, response, reader); });
    server_->Get(
        ".*", [this](const httplib::Request& request, httplib::Response& response) { handleGet(request, response); });
}

FixtureService::~FixtureService() { stop(); }

bool FixtureService::start(int port)
{
    // A joinable thread means an earlier start() succeeded, so a second call fails without binding
    // again.
    if (thread_.joinable()) {
        return false;
    }
    // Port 0 binds any free port, and bind_to_any_port returns it. A given port is kept on success
    // and becomes -1 on failure, so both failures reset port_ to 0 below.
    port_ = port == 0 ? server_->bind_to_any_port(kHost) : (server_->bind_to_port(kHost, port) ? port : -1);
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // Cleared so that waits in send() and waitWhileHeld() block again after an earlier stop().
        stopping_ = false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is running.
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void FixtureService::stop()
{
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Setting stopping_ and notifying first releases handlers waiting on held paths or delays,
        // so server_->stop() and the join do not wait on them.
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    thread_.join();
}

std::string FixtureService::baseURL() const
{
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/";
}

void FixtureService::answer(const std::string& path, const core::Value& json)
{
    answerRaw(path, Response{200, "application/json; charset=utf-8", core::writeJson(json), 0});
}

void FixtureService::answerRaw(const std::string& path, Response response)
{
    // Scripted answers are kept by path without the leading slash, and each POST or GET takes them
    // before any file.
    scripted_.add(relativePath(path), std::move(response));
}

void FixtureService::clearAnswers(const std::string& path) { scripted_.clear(relativePath(path)); }

void FixtureService::holdAnswers(const std::string& path)
{
    std::lock_guard lock(mutex_);
    heldPaths_.insert(relativePath(path));
}

void FixtureService::releaseHeld()
{
    {
        std::lock_guard lock(mutex_);
        heldPaths_.clear();
    }
    changed_.notify_all();
}

void FixtureService::waitWhileHeld(const std::string& path)
{
    std::unique_lock lock(mutex_);
    // Returns at once for a path that is not held; otherwise the answer waits here until
    // releaseHeld() or stop().
    changed_.wait(lock, [&] { return stopping_ || !heldPaths_.contains(path); });
}

void FixtureService::setSignatureCheck(bool on)
{
    std::lock_guard lock(mutex_);
    checkSignature_ = on;
}

std::vector<RecordedRequest> FixtureService::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FixtureService::requestCount() const
{
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool FixtureService::waitForRequests(std::size_t count, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    // Returns false when fewer than `count` requests were recorded before the timeout.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}

void FixtureService::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void FixtureService::record(RecordedRequest recorded)
{
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(recorded));
    }
    changed_.notify_all();
}

void FixtureService::handlePost(const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader)
{
    RecordedRequest recorded = recordOf(request);
    if (request.is_multipart_form_data()) {
        readMultipart(reader, recorded);
    } else {
        reader([&recorded](const char* data, std::size_t length) {
            recorded.body.append(data, length);
            return true;
        });
        // A body that is not multipart is decoded as a URL-encoded form, whatever its content
        // type.
        recorded.fields = decodeForm(recorded.body);
    }
    const auto received = recorded.field("Signature");
    // A request without a Signature field never matches, and the flag is recorded even while the
    // check is off.
    recorded.signatureMatched = received && *received == expectedSignature(prefix_, recorded.fields);
    const Response answer = answerPost(recorded);
    // Pay state is noted before the request is recorded, so a test that sees it recorded also sees
    // the state.
    notePayRecord(recorded, answer);
    const std::string path = recorded.path;
    record(std::move(recorded));
    // The request is recorded before the hold, so waitForRequests sees it while its answer is
    // still held.
    waitWhileHeld(path);
    send(answer, request, response);
}

std::set<std::string> FixtureService::paidIDs() const
{
    std::lock_guard lock(mutex_);
    return paid_;
}

bool FixtureService::isPaid(const std::string& payID) const
{
    std::lock_guard lock(mutex_);
    return paid_.contains(payID);
}

void FixtureService::notePayRecord(const RecordedRequest& recorded, const Response& answer)
{
    const std::string payID = recorded.field("UnitePayID").value_or("");
    // Only pay records carrying a UnitePayID are noted. Type 3 remembers the id for the bank page,
    // and Type 2 maps the CorePayData of the answer actually sent to the id.
    if (recorded.path != kPayRecordPath || payID.empty()) {
        return;
    }
    const std::string type = recorded.field("Type").value_or("");
    std::lock_guard lock(mutex_);
    if (type == "3") {
        bankPayIDs_.insert(payID);
        return;
    }
    if (type != "2") {
        return;
    }
    const auto json = core::parseJson(answer.body);
    const auto root = json ? json->dictionary() : nullptr;
    const auto data = root ? root->get("data").dictionary() : nullptr;
    const std::string transaction = data ? data->get("CorePayData").text() : std::string();
    if (!transaction.empty()) {
        transactions_[transaction] = payID;
    }
}

void FixtureService::takeBankPayment(const RecordedRequest& recorded)
{
    const std::string payID = recorded.field(kBankPayIDField).value_or("");
    std::lock_guard lock(mutex_);
    // Only ids handed out by a Type 3 pay record can be paid through the bank page; other ids are
    // ignored.
    if (bankPayIDs_.contains(payID)) {
        paid_.insert(payID);
    }
}

bool FixtureService::takeNotice(const RecordedRequest& recorded)
{
    std::lock_guard lock(mutex_);
    // Two notice forms pay an id. trade_status TRADE_SUCCESS names the id in out_trade_no, and
    // respCode 00 names in tn a transaction issued earlier.
    if (recorded.field("trade_status") == "TRADE_SUCCESS") {
        const std::string payID = recorded.field("out_trade_no").value_or("");
        if (!payID.empty()) {
            paid_.insert(payID);
            return true;
        }
    }
    if (recorded.field("respCode") == "00") {
        const auto transaction = transactions_.find(recorded.field("tn").value_or(""));
        if (transaction != transactions_.end()) {
            paid_.insert(transaction->second);
            return true;
        }
    }
    return false;
}

Response FixtureService::answerPost(const RecordedRequest& recorded)
{
    if (recorded.path == kNoticePath) {
        // Notices skip the signature check and scripted answers, and their body is the plain word
        // success or fail.
        return Response{200, "text/plain; charset=utf-8", takeNotice(recorded) ? "success" : "fail", 0};
    }
    bool check = false;
    {
        std::lock_guard lock(mutex_);
        check = checkSignature_;
    }
    // With the check on, a missing or wrong signature gets the error envelope, still with status
    // 200.
    if (check && !recorded.signatureMatched) {
        return Response{200, "application/json; charset=utf-8", envelope("签名错误"), 0};
    }
    // Scripted answers come before pay state and fixture files, so a test can override any path.
    if (auto scripted = scripted_.next(recorded.path)) {
        return *scripted;
    }
    const std::string payID = recorded.field("UnitePayID").value_or("");
    // A pay record for an id already paid answers with kPaidAlready instead of its fixture.
    if (recorded.path == kPayRecordPath && isPaid(payID)) {
        return Response{200, "application/json; charset=utf-8", envelope(kPaidAlready), 0};
    }
    if (auto answer = fixtureAnswer(recorded)) {
        const bool payRecord = recorded.path == kPayRecordPath && !payID.empty();
        if (payRecord && recorded.field("Type") == "3") {
            return namingTheBankPage(std::move(*answer), payID);
        }
        if (payRecord && recorded.field("Type") == "2") {
            return withOwnTransaction(std::move(*answer), payID);
        }
        return std::move(*answer);
    }
    return Response{404, "application/json; charset=utf-8", envelope("no fixture"), 0};
}

Response FixtureService::withOwnTransaction(Response answer, const std::string& payID)
{
    return withCorePayData(std::move(answer), [this, &payID](const std::string& given) {
        std::lock_guard lock(mutex_);
        std::string transaction = given;
        // Finds a transaction number issued to no other pay id: the fixture's number, then that
        // number with 1, 2 and so on appended. When "T" belongs to UP1, a request for UP2 gets
        // "T1", while UP1 gets "T" again.
        for (int more = 1;; ++more) {
            const auto issued = transactions_.find(transaction);
            if (issued == transactions_.end() || issued->second == payID) {
                break;
            }
            transaction = given + std::to_string(more);
        }
        transactions_[transaction] = payID;
        return transaction;
    });
}

std::optional<Response> FixtureService::fixtureAnswer(const RecordedRequest& recorded)
{
    // Only paths under safe/ are answered from fixture files.
    if (!recorded.path.starts_with("safe/")) {
        return std::nullopt;
    }
    const auto paid = paidIDs();
    FixtureFiles::Fields added;
    for (const auto& payID : paid) {
        // Each paid id becomes an added Paid field, so a file such as <path>.paidUP1.json answers
        // once UP1 is paid.
        added.emplace_back(kPaidField, payID);
    }
    auto file = files_.json(recorded.path, baseURL(), recorded.fields, added);
    if (!file) {
        return std::nullopt;
    }
    // The file's answer passes through mallOrders_.agreeing with the request, the address and the
    // paid ids before it is returned.
    return mallOrders_.agreeing(recorded, std::move(*file), baseURL(), paid);
}

void FixtureService::handleGet(const httplib::Request& request, httplib::Response& response)
{
    RecordedRequest recorded = recordOf(request);
    const std::string path = recorded.path;
    if (path == kBankPaidPath) {
        // The payment is taken before the request is recorded, so a test that sees this GET
        // recorded finds the id already paid.
        takeBankPayment(recorded);
    }
    auto page = files_.staticFile(path);
    if (page) {
        page = withPayIDOfAddress(std::move(*page), recorded);
    }
    record(std::move(recorded));
    // A scripted answer takes precedence over the static page that was already looked up.
    if (auto scripted = scripted_.next(path)) {
        send(*scripted, request, response);
        return;
    }
    if (page) {
        send(*page, request, response);
        return;
    }
    send(Response{404, "text/plain; charset=utf-8", "not found", 0}, request, response);
}

void FixtureService::send(const Response& answer, const httplib::Request& request, httplib::Response& response)
{
    if (answer.delayMs > 0) {
        std::unique_lock lock(mutex_);
        // The delay ends early when the service stops.
        changed_.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [this] { return stopping_; });
    }
    if (answer.dropConnection) {
        // Nothing is set on the response, and the server's later write fails on the shut socket.
        dropConnection(request);
        return;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
        response.set_header(name, value);
    }
    response.set_content(answer.body, answer.contentType.c_str());
}

} // namespace fixture
