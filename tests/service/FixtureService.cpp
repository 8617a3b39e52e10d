#include "tests/service/FixtureService.h"

#include "platform/core/Json.h"
#include "tests/service/FormDecoding.h"
#include "tests/service/Signature.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#ifndef ZENTIVO_FIXTURE_DIR
#define ZENTIVO_FIXTURE_DIR "tests/service/fixtures"
#endif

namespace fixture {

namespace {

constexpr const char* kHost = "127.0.0.1";

std::string envelope(const char* message)
{
    auto json =
        core::makeDictionary({{"flag", core::Value(0)}, {"msg", core::Value(message)}, {"data", core::Value::null()}});
    return core::writeJson(core::Value(json));
}

std::string relativePath(const std::string& path) { return path.starts_with('/') ? path.substr(1) : path; }

RecordedRequest recordOf(const httplib::Request& request)
{
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = relativePath(request.path);
    recorded.contentType = request.get_header_value("Content-Type");
    return recorded;
}

void readMultipart(const httplib::ContentReader& reader, RecordedRequest& recorded)
{
    reader(
        [&recorded](const httplib::MultipartFormData& part) {
            recorded.parts.push_back({part.name, part.filename, part.content_type, {}});
            return true;
        },
        [&recorded](const char* data, std::size_t length) {
            recorded.parts.back().bytes.append(data, length);
            return true;
        });
    for (const auto& part : recorded.parts) {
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
    return -1;
}

// Shuts the socket the request came in on (found among this process's open
// files by its two ports), so that the client reads the end of the stream
// where it waits for an answer. The server's own write of an answer then
// fails quietly: broken pipes are ignored.
void dropConnection(const httplib::Request& request)
{
    static const bool pipesIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)pipesIgnored;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) {
            continue;
        }
        if (portOf(local) == request.local_port && portOf(peer) == request.remote_port) {
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

} // namespace

std::string FixtureService::defaultFixtureFolder() { return ZENTIVO_FIXTURE_DIR; }

FixtureService::FixtureService(std::string fixtureFolder, std::string signaturePrefix)
    : files_(std::move(fixtureFolder)), prefix_(std::move(signaturePrefix)),
      server_(std::make_unique<httplib::Server>())
{
    server_->set_keep_alive_timeout(1);
    server_->set_read_timeout(2);
    server_->set_write_timeout(2);
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) { handlePost(request, response, reader); });
    server_->Get(
        ".*", [this](const httplib::Request& request, httplib::Response& response) { handleGet(request, response); });
}

FixtureService::~FixtureService() { stop(); }

bool FixtureService::start(int port)
{
    if (thread_.joinable()) {
        return false;
    }
    port_ = port == 0 ? server_->bind_to_any_port(kHost) : (server_->bind_to_port(kHost, port) ? port : -1);
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    {
        std::lock_guard lock(mutex_);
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
    scripted_.add(relativePath(path), std::move(response));
}

void FixtureService::clearAnswers(const std::string& path) { scripted_.clear(relativePath(path)); }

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
        recorded.fields = decodeForm(recorded.body);
    }
    const auto received = recorded.field("Signature");
    recorded.signatureMatched = received && *received == expectedSignature(prefix_, recorded.fields);
    const Response answer = answerPost(recorded);
    notePayRecord(recorded, answer);
    record(std::move(recorded));
    send(answer, request, response);
}

FixtureFiles::Fields FixtureService::choosingFields(const RecordedRequest& recorded)
{
    std::lock_guard lock(mutex_);
    FixtureFiles::Fields fields = recorded.fields;
    for (const auto& payID : paid_) {
        fields.emplace_back(kPaidField, payID);
    }
    return fields;
}

void FixtureService::notePayRecord(const RecordedRequest& recorded, const Response& answer)
{
    const std::string payID = recorded.field("UnitePayID").value_or("");
    if (recorded.path != kPayRecordPath || payID.empty()) {
        return;
    }
    const std::string type = recorded.field("Type").value_or("");
    std::lock_guard lock(mutex_);
    if (type == "3") {
        bankPayID_ = payID;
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

bool FixtureService::takeNotice(const RecordedRequest& recorded)
{
    std::lock_guard lock(mutex_);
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
        return Response{200, "text/plain; charset=utf-8", takeNotice(recorded) ? "success" : "fail", 0};
    }
    bool check = false;
    {
        std::lock_guard lock(mutex_);
        check = checkSignature_;
    }
    if (check && !recorded.signatureMatched) {
        return Response{200, "application/json; charset=utf-8", envelope("签名错误"), 0};
    }
    if (auto scripted = scripted_.next(recorded.path)) {
        return *scripted;
    }
    if (recorded.path.starts_with("safe/")) {
        if (auto file = files_.json(recorded.path, baseURL(), choosingFields(recorded))) {
            return mallOrders_.agreeing(recorded, std::move(*file), baseURL());
        }
    }
    return Response{404, "application/json; charset=utf-8", envelope("no fixture"), 0};
}

void FixtureService::handleGet(const httplib::Request& request, httplib::Response& response)
{
    RecordedRequest recorded = recordOf(request);
    const std::string path = recorded.path;
    record(std::move(recorded));
    if (path == kBankPaidPath) {
        std::lock_guard lock(mutex_);
        if (!bankPayID_.empty()) {
            paid_.insert(bankPayID_);
        }
    }
    if (auto scripted = scripted_.next(path)) {
        send(*scripted, request, response);
        return;
    }
    if (auto file = files_.staticFile(path)) {
        send(*file, request, response);
        return;
    }
    send(Response{404, "text/plain; charset=utf-8", "not found", 0}, request, response);
}

void FixtureService::send(const Response& answer, const httplib::Request& request, httplib::Response& response)
{
    if (answer.delayMs > 0) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(answer.delayMs), [this] { return stopping_; });
    }
    if (answer.dropConnection) {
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
