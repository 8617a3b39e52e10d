/*
 * Drives net::HttpClient against a local fixture service over loopback and checks both what goes
 * on the wire and what comes back. The wire side covers form and multipart request bodies. The
 * answer side covers which answers are taken as JSON, which codes and domains failures carry, and
 * how size limits apply to plain and gzip-packed bodies. It also checks that callbacks arrive on
 * the main thread and stop once the client is destroyed. Each test goes through the LoopbackTest
 * helpers, which start a request and run the main loop until the outcome arrives. Tests that reuse
 * one path call clearAnswers before answerRaw, so each case starts from its own canned answer.
 */
#include "platform/core/Json.h"
#include "tests/net/Loopback.h"
#include "tests/service/Gzipped.h"
#include "tests/support/Waits.h"

#include <chrono>

namespace {

using fixture::Response;
using nettest::LoopbackTest;

constexpr const char* kJson = "application/json; charset=utf-8";

// Every request gets a 3-second time-out; the time-out case overrides timeoutMs after building.
net::Request request(std::string url, std::vector<net::FormField> fields = {})
{
    net::Request r;
    r.url = std::move(url);
    r.fields = std::move(fields);
    r.timeoutMs = 3000;
    return r;
}

// The fourth Response field is the delay before answering, zero here; fixture::gzipped packs the
// body so the client must unpack it.
Response gzipAnswer(const std::string& contentType, std::string text)
{
    return fixture::gzipped(Response{200, contentType, std::move(text), 0});
}

class HttpClientTest : public LoopbackTest {};

TEST_F(HttpClientTest, SendsFormFieldsInOrderEscapedAsUtf8)
{
    // Covers non-ASCII text, the characters that carry meaning in a form body (space, &, =, +), an
    // empty value, a reserved character in a name, and a repeated name. The repeated name must be
    // sent twice, not merged.
    const std::vector<net::FormField> fields{
        {"name", "张三"}, {"note", "a b&c=d+e"}, {"empty", ""}, {"a&b", "1"}, {"name", "again"}};
    const auto outcome = postJson(request(url("safe/index/version"), fields));
    ASSERT_TRUE(outcome.json) << outcome.error->message;

    const auto recorded = service.requests().at(0);
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.path, "safe/index/version");
    EXPECT_EQ(recorded.contentType, "application/x-www-form-urlencoded; charset=utf-8");
    // Every byte outside the unreserved set is percent-escaped, space included as %20 rather than
    // +. The non-ASCII value goes as its UTF-8 bytes, each escaped. The repeated name stays in its
    // original position.
    EXPECT_EQ(recorded.body, "name=%E5%BC%A0%E4%B8%89&note=a%20b%26c%3Dd%2Be&empty=&a%26b=1&name=again");
    // The service's own parse of the body must give back the same pairs in the same order, which
    // shows the escaping round-trips.
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& field : fields) {
        sent.emplace_back(field.name, field.value);
    }
    EXPECT_EQ(recorded.fields, sent);
}

TEST_F(HttpClientTest, SendsMultipartPartsInOrderWithTheFileLast)
{
    // The bytes include a zero, 0xff and CR LF, which text handling could alter or cut short.
    const core::Data photo{0x89, 'P', 'N', 'G', 0x00, 0xff, 0x0d, 0x0a};
    auto withFile = request(url("safe/car/upload"), {{"userId", "42"}, {"carNo", "沪A 12345"}});
    // Setting a file alone makes the body multipart; the second request sets multipart explicitly
    // and has no file.
    withFile.file = net::FilePart{"photo", "行驶证.png", "image/png", photo};
    auto withoutFile = request(url("safe/car/upload"), {{"userId", "42"}});
    withoutFile.multipart = true;

    (void)postJson(withFile);
    (void)postJson(withoutFile);

    const auto recorded = service.requests();
    ASSERT_EQ(recorded.size(), 2u);
    // The boundary is generated, so only the prefix is checked.
    EXPECT_TRUE(recorded[0].contentType.starts_with("multipart/form-data; boundary="));
    const auto& parts = recorded[0].parts;
    // Fields come first in request order and the file part comes last.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "userId");
    EXPECT_EQ(parts[0].bytes, "42");
    EXPECT_EQ(parts[1].name, "carNo");
    EXPECT_EQ(parts[1].bytes, "沪A 12345");
    // Plain fields carry no file name; only the file part has one.
    EXPECT_TRUE(parts[1].fileName.empty());
    EXPECT_EQ(parts[2].name, "photo");
    EXPECT_EQ(parts[2].fileName, "行驶证.png");
    EXPECT_EQ(parts[2].contentType, "image/png");
    EXPECT_EQ(parts[2].bytes, std::string(photo.begin(), photo.end()));

    // A multipart request without a file still uses the multipart type and holds exactly its one
    // field.
    EXPECT_TRUE(recorded[1].contentType.starts_with("multipart/form-data"));
    ASSERT_EQ(recorded[1].parts.size(), 1u);
    EXPECT_EQ(recorded[1].parts[0].bytes, "42");
}

TEST_F(HttpClientTest, AcceptsAnyJsonValueWithAnAcceptableType)
{
    struct Case {
        const char* contentType;
        const char* body;
    };
    // All five cases pass although only some say application/json. Type matching here ignores case
    // and parameters, text/json and text/javascript are accepted, and any top-level JSON value
    // counts, a bare true or 3.5 included.
    const Case cases[] = {
        {kJson, R"({"flag":1,"data":{"n":2}})"},
        {kJson, R"([1,"二",null])"},
        {"Application/JSON", "true"},
        {"text/json", "\"text\""},
        {"text/javascript;charset=GBK", "3.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        service.clearAnswers();
        service.answerRaw("safe/echo", Response{200, c.contentType, c.body, 0});
        const auto outcome = postJson(request(url("safe/echo")));
        ASSERT_TRUE(outcome.json) << outcome.error->message;
        // Both sides are re-serialised by the same writer, so key order and number formatting
        // cannot cause a false mismatch.
        EXPECT_EQ(core::writeJson(*outcome.json), core::writeJson(*core::parseJson(c.body)));
    }
}

TEST_F(HttpClientTest, FailsWithTheErrorThePhoneWouldGive)
{
    struct Case {
        const char* name;
        Response answer;
        int timeoutMs;
        long code;
        const char* domain;
        int httpStatus;
    };
    // Status is judged before content type, so a 503 with an HTML type gives -1011, not the type
    // error -1016. A body that fails to parse, an empty one included, gives 3840 in the Cocoa
    // domain and keeps the HTTP status. The time-out case answers after 1500 ms against a 200 ms
    // limit and reports status 0, since no answer arrived.
    const Case cases[] = {
        {"server error", {500, kJson, R"({"flag":0})", 0}, 3000, -1011, net::kResponseErrorDomain, 500},
        {"not found", {404, kJson, "{}", 0}, 3000, -1011, net::kResponseErrorDomain, 404},
        {"wrong type", {200, "text/html; charset=utf-8", "{}", 0}, 3000, -1016, net::kResponseErrorDomain, 200},
        {"status beats type", {503, "text/html", "down", 0}, 3000, -1011, net::kResponseErrorDomain, 503},
        {"not JSON", {200, kJson, "<html>", 0}, 3000, 3840, net::kCocoaErrorDomain, 200},
        {"empty body", {200, kJson, "", 0}, 3000, 3840, net::kCocoaErrorDomain, 200},
        {"time-out", {200, kJson, "{}", 1500}, 200, -1001, net::kUrlErrorDomain, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearAnswers();
        service.answerRaw("safe/fail", c.answer);
        auto r = request(url("safe/fail"));
        // This override lets the time-out case fail after 200 ms instead of waiting out the
        // default.
        r.timeoutMs = c.timeoutMs;
        const auto outcome = postJson(r);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, c.code);
        EXPECT_EQ(outcome.error->domain, c.domain);
        EXPECT_EQ(outcome.error->httpStatus, c.httpStatus);
        EXPECT_FALSE(outcome.error->message.empty());
    }
}

TEST_F(HttpClientTest, APostWhoseConnectionDropsIsSentOnceAndFails)
{
    // The first request leaves a connection open that the next one could
    // reuse; the service reads the next one and hangs up without answering.
    ASSERT_TRUE(postJson(request(url("safe/index/version"))).json);
    // dropConnection makes the service read the request and close the socket without any reply.
    Response dropped;
    dropped.dropConnection = true;
    service.answerRaw("safe/logout", dropped);
    // Each of three taps in a row must fail with kConnectionLost on its own.
    for (int tap = 0; tap < 3; ++tap) {
        const auto outcome = postJson(request(url("safe/logout")));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, net::code::kConnectionLost);
    }
    // Gives any late resend time to reach the service before counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int logouts = 0;
    for (const auto& recorded : service.requests()) {
        logouts += recorded.path == "safe/logout" ? 1 : 0;
    }
    // Exactly three means each POST reached the service once; a client that resent a POST after
    // the reused connection dropped would record more.
    EXPECT_EQ(logouts, 3);
}

TEST_F(HttpClientTest, AnAnswerOverTheBoundFailsPackedOrNot)
{
    // One byte past kAnswerLimit. The plain case announces its length up front; the packed case is
    // small on the wire but unpacks past the limit, so the bound applies to the decoded size.
    const std::size_t over = net::HttpClient::kAnswerLimit + 1;
    struct Case {
        const char* name;
        Response answer;
        bool accepted;
    };
    const Case cases[] = {
        {"packed, small", gzipAnswer(kJson, R"({"flag":1})"), true},
        {"announced over the bound", {200, kJson, std::string(over, ' '), 0}, false},
        {"packed, unpacking over the bound", gzipAnswer(kJson, std::string(over, ' ')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearAnswers();
        service.answerRaw("safe/big", c.answer);
        const auto outcome = postJson(request(url("safe/big")));
        // arrived must hold even when the answer is refused, because the failure callback reports
        // the limit.
        ASSERT_TRUE(outcome.arrived);
        EXPECT_EQ(outcome.json.has_value(), c.accepted);
        if (!c.accepted) {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code, net::code::kDataLengthExceedsMaximum);
            EXPECT_EQ(outcome.error->domain, net::kUrlErrorDomain);
        }
    }
}

TEST_F(HttpClientTest, ABodyIsKeptUpToItsBoundExactly)
{
    constexpr std::size_t kBound = 1000;
    const std::string html = "text/html; charset=utf-8";
    struct Case {
        const char* name;
        Response answer;
        std::size_t maxBytes;
        bool accepted;
    };
    // For get with an explicit maxBytes, exactly maxBytes is accepted and one byte more fails,
    // both raw and after gzip unpacking. The last case sets the bound to kPageLimit and sends a
    // packed body that unpacks one byte past it.
    const Case cases[] = {
        {"at the bound", {200, html, std::string(kBound, 'p'), 0}, kBound, true},
        {"one byte over", {200, html, std::string(kBound + 1, 'p'), 0}, kBound, false},
        {"packed, at the bound", gzipAnswer(html, std::string(kBound, 'p')), kBound, true},
        {"packed, one byte over", gzipAnswer(html, std::string(kBound + 1, 'p')), kBound, false},
        {"a packed body past the raw bytes' default bound",
         gzipAnswer(html, std::string(net::HttpClient::kPageLimit + 1, ' ')), net::HttpClient::kPageLimit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearAnswers();
        service.answerRaw("big.html", c.answer);
        const auto outcome = get(url("big.html"), 5000, c.maxBytes);
        ASSERT_TRUE(outcome.arrived);
        if (c.accepted) {
            // An accepted body is handed back whole: with 1000 bytes sent, all 1000 come back.
            EXPECT_EQ(outcome.body.size(), c.maxBytes);
            continue;
        }
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, net::code::kDataLengthExceedsMaximum);
    }
}

TEST_F(HttpClientTest, APageFetchKeepsTheBeginningOfALongerPageWhereAScriptFetchFails)
{
    using Past = net::HttpClient::PastTheLimit;
    constexpr std::size_t kLimit = net::HttpClient::kPageLimit;
    const std::string html = "text/html; charset=utf-8";
    // Letters in turn, so that the beginning kept is told from any other part.
    std::string page(3 * kLimit, ' ');
    for (std::size_t i = 0; i < page.size(); ++i) {
        page[i] = static_cast<char>('a' + i % 26);
    }
    struct Case {
        const char* name;
        Response answer;
        Past past;
        bool completes;
    };
    // KeepTheBeginning truncates to exactly kLimit bytes and completes with status 200. This holds
    // whether the overflow is one byte or threefold, announced up front or found while unpacking.
    // Fail turns the same overflows into kDataLengthExceedsMaximum.
    const Case cases[] = {
        {"a page at the limit", {200, html, page.substr(0, kLimit), 0}, Past::KeepTheBeginning, true},
        {"a page announced a byte past the limit",
         {200, html, page.substr(0, kLimit + 1), 0},
         Past::KeepTheBeginning,
         true},
        {"a page announced three times the limit", {200, html, page, 0}, Past::KeepTheBeginning, true},
        {"a packed page unpacking to three times the limit", gzipAnswer(html, page), Past::KeepTheBeginning, true},
        {"a script a byte past the limit", {200, html, page.substr(0, kLimit + 1), 0}, Past::Fail, false},
        {"a packed script past the limit", gzipAnswer(html, page), Past::Fail, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearAnswers();
        service.answerRaw("long.html", c.answer);
        const auto outcome = getPage(url("long.html"), c.past);
        ASSERT_TRUE(outcome.arrived);
        if (!c.completes) {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code, net::code::kDataLengthExceedsMaximum);
            continue;
        }
        ASSERT_FALSE(outcome.error) << outcome.error->message;
        EXPECT_EQ(outcome.status, 200);
        ASSERT_EQ(outcome.body.size(), kLimit);
        // Compares the whole kept text, so a truncation that dropped or shifted bytes fails.
        EXPECT_TRUE(outcome.body == std::string_view(page).substr(0, kLimit));
    }
}

TEST_F(HttpClientTest, RefusedConnectionCannotConnect)
{
    // closedPort gives a loopback port with no listener, so the connection is refused at once
    // rather than timing out.
    const auto outcome = postJson(request("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/safe/x"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, -1004);
    EXPECT_EQ(outcome.error->domain, "NSURLErrorDomain");
}

TEST_F(HttpClientTest, HonoursTheAcceptableContentTypes)
{
    // The acceptable set replaces the default instead of adding to it. With only text/html set,
    // the HTML-typed answer parses as JSON. With only application/json set, the same answer fails
    // with -1016, the code the wrong-type case gives.
    client->setAcceptableContentTypes({"text/html"});
    service.answerRaw("safe/page", Response{200, "text/html; charset=utf-8", "{}", 0});
    EXPECT_TRUE(postJson(request(url("safe/page"))).json);
    client->setAcceptableContentTypes({"application/json"});
    // value_or keeps the check from reading an empty optional when no error arrived.
    EXPECT_EQ(postJson(request(url("safe/page"))).error.value_or(net::Error{}).code, -1016);
}

// The test thread is the one running the main loop, so its id stands for the main thread; both the
// success and the failure callbacks record theirs.
TEST_F(HttpClientTest, CallsBackOnTheMainThreadOnly)
{
    const auto done = postJson(request(url("safe/index/version")));
    const auto failed = postJson(request(url("safe/missing")));
    EXPECT_EQ(done.thread, std::this_thread::get_id());
    EXPECT_EQ(failed.thread, std::this_thread::get_id());
}

// get hands back status, type and bytes for any status, a 404 included, without reporting an
// error.
TEST_F(HttpClientTest, GetsRawBytesOfAnyStatus)
{
    struct Case {
        const char* path;
        int status;
        const char* contentType;
    };
    const Case cases[] = {
        {"images/pixel.png", 200, "image/png"},
        {"agreement.html", 200, "text/html; charset=utf-8"},
        {"missing.png", 404, "text/plain; charset=utf-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto outcome = get(url(c.path));
        ASSERT_FALSE(outcome.error) << outcome.error->message;
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.contentType, c.contentType);
    }
    // The first four bytes show binary content comes back unaltered.
    EXPECT_EQ(get(url("images/pixel.png")).body.substr(0, 4), "\x89PNG");
}

TEST_F(HttpClientTest, CountsTransfersUntilHandedBack)
{
    service.answerRaw("safe/slow", Response{200, kJson, "{}", 300});
    bool done = false;
    client->postJson(
        request(url("safe/slow")), [&done](const core::Value&) { done = true; }, nullptr);
    // The count rises as soon as postJson returns, while the 300 ms delayed answer is still
    // pending. It falls to zero once the callback has run.
    EXPECT_EQ(client->pendingCount(), 1u);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&done] { return done; }, uitest::kCompletionMs));
    EXPECT_EQ(client->pendingCount(), 0u);
}

// How long ending the client takes is measured here: these tests run alone
// (see CMakeLists.txt).
class HttpClientTimeTest : public HttpClientTest {};

// The answer is held for 20 s, yet destroying the client must take under 5 s. Running the loop for
// 200 ms afterwards shows no callback was queued.
TEST_F(HttpClientTimeTest, DestroyedWithATransferInFlightNeverCallsBack)
{
    service.answerRaw("safe/slow", Response{200, kJson, "{}", 20000});
    bool calledBack = false;
    client->postJson(
        request(url("safe/slow")), [&calledBack](const core::Value&) { calledBack = true; },
        [&calledBack](const net::Error&) { calledBack = true; });
    // Waits until the service has the request, so the transfer is really in flight when the client
    // is destroyed.
    ASSERT_TRUE(service.waitForRequests(1, uitest::kCompletionMs));

    const auto before = std::chrono::steady_clock::now();
    client.reset();
    // Well before the answer would come: the transfer is dropped, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    (void)core::RunLoop::main().runUntil([] { return false; }, 200);
    EXPECT_FALSE(calledBack);
}

TEST_F(HttpClientTest, AnswerArrivingAfterDestructionIsDropped)
{
    bool calledBack = false;
    client->postJson(
        request(url("safe/index/version")), [&calledBack](const core::Value&) { calledBack = true; },
        [&calledBack](const net::Error&) { calledBack = true; });
    // Let the answer reach the main loop's queue without running it.
    ASSERT_TRUE(service.waitForRequests(1, uitest::kCompletionMs));
    // The quick answer gets 100 ms to be queued on the main loop before reset; once the loop spins
    // after destruction, that queued callback must not run.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.reset();
    (void)core::RunLoop::main().runUntil([] { return false; }, 100);
    EXPECT_FALSE(calledBack);
}

} // namespace
