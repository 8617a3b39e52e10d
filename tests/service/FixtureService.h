#pragma once

#include "platform/core/Settings.h"
#include "platform/core/Value.h"
#include "tests/service/FixtureFiles.h"
#include "tests/service/MallOrders.h"
#include "tests/service/RecordedRequest.h"
#include "tests/service/Response.h"
#include "tests/service/ScriptedAnswers.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
class ContentReader;
} // namespace httplib

namespace fixture {

// A stand-in for the app's server on a loopback port, serving on its own
// threads until stopped (the destructor stops it).
//
// A POST is answered, in this order of preference,
//  1. with {"flag":0,"msg":"签名错误","data":null} when its Signature field
//     does not match (unless the check is off);
//  2. from the answers a test scripted for its path: a queue per path,
//     each request takes one, the last one repeats;
//  3. for paths under "safe/", from the fixture file that the form's fields
//     choose (<path>.page2.json for Page=2, see FixtureFiles), else from
//     <path>.json; the pay ids paid so far choose as fields "Paid" too,
//     after the request's own fields (a channel's notice at "pay/notify" is
//     answered "success" or "fail" before any of these); a pay record for a
//     pay id paid is refused; each mall order is an order of its own, its
//     page and its row agreeing with what it was bought with (MallOrders);
//  4. with 404 and {"flag":0,"msg":"no fixture","data":null}.
// A GET is answered from the scripted answers, then from static/<path>,
// else with a plain 404.
// Every request is recorded for the test to read.
//
// The service takes an order as paid only once the payment's channel has
// told it the payment was made, as a channel tells the merchant's server:
// handing out a pay record ("safe/order/go") pays nothing, so a payment
// cancelled or failed leaves its order unpaid. The channel's notice is a
// POST to "pay/notify" (the address the demo's pay records name) carrying
// the pay id (Alipay's `out_trade_no`, with `trade_status` TRADE_SUCCESS)
// or the transaction number of a UnionPay record it handed out (`tn`, with
// `respCode` 00); the terminal sends it as the payment client answers
// success. The bank's page is the service's own: a bank pay record's page
// ("web/bank.html?UnitePayID=<pay id>") names its pay id, and its page of a
// payment done ("web/paid.html?UnitePayID=<pay id>") pays that pay id when
// a bank pay record was handed out for it, and nothing else.
// A pay record for a pay id already paid is refused, as a merchant's server
// refuses it: {"flag":0,"msg":"该订单已支付","data":null}.
// From then on every request chooses its fixture file as though it also
// carried the field "Paid" with that pay id, so <path>.safeorderid7.paidUP7.json
// answers for order 7 once UP7 is paid, in place of <path>.safeorderid7.json;
// the request's own fields choose before these, so <path>.page2.json still
// answers Page=2 when <path>.paidUP7.paidUP8.json is there.
class FixtureService {
public:
    static constexpr const char* kPayRecordPath = "safe/order/go";
    static constexpr const char* kPaidField = FixtureFiles::kPaidField;
    static constexpr const char* kNoticePath = "pay/notify";
    static constexpr const char* kBankPagePath = "web/bank.html";
    static constexpr const char* kBankPaidPath = "web/paid.html";
    // The field of a bank page's address that names its pay id.
    static constexpr const char* kBankPayIDField = "UnitePayID";
    static constexpr const char* kPaidAlready = "该订单已支付";

    // The bank's page of a payment done for the pay id, without the leading '/'.
    [[nodiscard]] static std::string bankPaidAddress(const std::string& payID);

    // The fixtures kept with these sources.
    [[nodiscard]] static std::string defaultFixtureFolder();

    explicit FixtureService(std::string fixtureFolder = defaultFixtureFolder(),
                            std::string signaturePrefix = core::Settings::current().signaturePrefix);
    ~FixtureService();
    FixtureService(const FixtureService&) = delete;
    FixtureService& operator=(const FixtureService&) = delete;

    // Listens on 127.0.0.1 at `port`, or at a free port for 0. False when
    // it cannot.
    [[nodiscard]] bool start(int port = 0);
    void stop();
    [[nodiscard]] int port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    [[nodiscard]] std::string baseURL() const;

    // Paths are written without the leading '/': "safe/index/version".
    void answer(const std::string& path, const core::Value& json);
    void answerRaw(const std::string& path, Response response);
    void clearAnswers() { scripted_.clear(); }
    // Drops the answers scripted for the path; the others stay.
    void clearAnswers(const std::string& path);
    void setSignatureCheck(bool on);
    // A service slow for as long as a test needs: the answers to the
    // path's POSTs, whatever gives them, are held (each request recorded
    // as it comes) until releaseHeld() sends them or the service stops.
    void holdAnswers(const std::string& path);
    // Sends every answer held and holds no more.
    void releaseHeld();

    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    [[nodiscard]] std::size_t requestCount() const;
    // Waits (on the real clock) until `count` requests have come in.
    [[nodiscard]] bool waitForRequests(std::size_t count, int timeoutMs) const;
    void clearRequests();

private:
    void handlePost(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);
    void handleGet(const httplib::Request& request, httplib::Response& response);
    [[nodiscard]] Response answerPost(const RecordedRequest& recorded);
    // The fixture file's answer, made to agree with the orders made and paid.
    [[nodiscard]] std::optional<Response> fixtureAnswer(const RecordedRequest& recorded);
    [[nodiscard]] std::set<std::string> paidIDs() const;
    [[nodiscard]] bool isPaid(const std::string& payID) const;
    // A UnionPay pay record's answer with a transaction number of the pay
    // id's own: the fixture's for the first pay id it is handed out for,
    // then one more for each other pay id, so a notice pays only its own.
    [[nodiscard]] Response withOwnTransaction(Response answer, const std::string& payID);
    // Keeps what a channel will name a handed-out pay record by: a UnionPay
    // record's transaction number, a bank record's pay id.
    void notePayRecord(const RecordedRequest& recorded, const Response& answer);
    // The bank's page of a payment done pays the pay id its address names.
    void takeBankPayment(const RecordedRequest& recorded);
    // A channel's notice of a payment made: whether it named one.
    bool takeNotice(const RecordedRequest& recorded);
    void record(RecordedRequest recorded);
    // Waits while the path's answers are held (cut short by stop()).
    void waitWhileHeld(const std::string& path);
    // Waits out the delay (cut short by stop()) and fills in the answer, or
    // drops the request's connection.
    void send(const Response& answer, const httplib::Request& request, httplib::Response& response);

    FixtureFiles files_;
    MallOrders mallOrders_{files_};
    std::string prefix_;
    ScriptedAnswers scripted_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedRequest> requests_;
    std::set<std::string> paid_;
    // Pay ids by the UnionPay transaction number their record handed out.
    std::map<std::string, std::string> transactions_;
    // The pay ids bank pay records were handed out for.
    std::set<std::string> bankPayIDs_;
    bool checkSignature_ = true;
    std::set<std::string> heldPaths_;
    bool stopping_ = false;
};

} // namespace fixture
