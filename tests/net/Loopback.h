#pragma once

#include "platform/core/RunLoop.h"
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"
#include "tests/service/FixtureService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace nettest {

// A loopback port with nothing listening on it.
[[nodiscard]] int closedPort();

// What a request handed back, and on which thread.
struct Outcome {
    bool arrived = false;
    std::optional<core::Value> json;
    std::optional<net::Error> error;
    int status = 0;
    std::string contentType;
    std::string body;
    std::thread::id thread;
};

// A fixture service (signature check off) and a client, with helpers that
// run the main loop until the answer is back.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] std::string url(const std::string& path) const { return service.baseURL() + path; }
    Outcome postJson(net::Request request);
    Outcome get(const std::string& url, int timeoutMs = 3000, std::size_t maxBytes = net::HttpClient::kPageLimit);
    Outcome getPage(const std::string& url, net::HttpClient::PastTheLimit past);
    // Runs the main loop until the outcome arrived (at most a few seconds).
    static void waitFor(const Outcome& outcome);

    fixture::FixtureService service;
    std::unique_ptr<net::HttpClient> client = std::make_unique<net::HttpClient>();
};

} // namespace nettest
