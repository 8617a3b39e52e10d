/*
 * Backs the LoopbackTest fixture. Each helper starts a request on the fixture's client with
 * callbacks that fill a heap-held Outcome, runs the main loop until that Outcome is marked arrived
 * or the wait gives up, and returns a copy. Success and failure both go through arrive, so the
 * flag and the calling thread are recorded the same way on either path.
 */
#include "tests/net/Loopback.h"

#include "platform/net/Reachability.h"
#include "tests/support/Waits.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

namespace {

void arrive(Outcome& outcome)
{
    outcome.arrived = true;
    outcome.thread = std::this_thread::get_id();
}

// The outcome is shared with the callbacks, which may outlive the call
// that waits for them when the answer does not come in time.
net::HttpClient::Failed failureInto(std::shared_ptr<Outcome> outcome)
{
    return [outcome](const net::Error& error) {
        arrive(*outcome);
        outcome->error = error;
    };
}

} // namespace

int closedPort()
{
    // Bind a port, then let it go: nothing listens on it afterwards.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port is left 0, so the kernel picks a free port; getsockname reads the chosen one back
    // before the socket closes.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

void LoopbackTest::SetUp()
{
    // Signature checking is off, so requests the tests build without a signature are still
    // answered.
    ASSERT_TRUE(service.start());
    service.setSignatureCheck(false);
}

void LoopbackTest::TearDown()
{
    // The client goes first, then the shared reachability and main loop are reset, so state from
    // one test does not carry into the next.
    client.reset();
    net::Reachability::shared().resetForTesting();
    core::RunLoop::main().reset();
}

void LoopbackTest::waitFor(const Outcome& outcome)
{
    // On time-out the EXPECT fails the test but still returns, leaving arrived false for the
    // caller to see.
    EXPECT_TRUE(core::RunLoop::main().runUntil([&outcome] { return outcome.arrived; }, uitest::kCompletionMs));
}

Outcome LoopbackTest::postJson(net::Request request)
{
    auto outcome = std::make_shared<Outcome>();
    client->postJson(
        std::move(request),
        [outcome](const core::Value& json) {
            arrive(*outcome);
            outcome->json = json;
        },
        failureInto(outcome));
    // Returns a copy; if the answer comes late, the callbacks still hold the shared original.
    waitFor(*outcome);
    return *outcome;
}

Outcome LoopbackTest::get(const std::string& url, int timeoutMs, std::size_t maxBytes)
{
    auto outcome = std::make_shared<Outcome>();
    client->get(
        url, timeoutMs,
        [outcome](int status, std::string contentType, std::string body) {
            arrive(*outcome);
            outcome->status = status;
            outcome->contentType = std::move(contentType);
            outcome->body = std::move(body);
        },
        failureInto(outcome), maxBytes);
    waitFor(*outcome);
    return *outcome;
}

Outcome LoopbackTest::getPage(const std::string& url, net::HttpClient::PastTheLimit past)
{
    auto outcome = std::make_shared<Outcome>();
    // Uses a fixed 15 s time-out; the content type handed back is ignored.
    client->getPage(
        url, 15000,
        [outcome](int status, std::string, std::string body) {
            arrive(*outcome);
            outcome->status = status;
            outcome->body = std::move(body);
        },
        failureInto(outcome), past);
    waitFor(*outcome);
    return *outcome;
}

} // namespace nettest
