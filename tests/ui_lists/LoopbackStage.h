#pragma once

#include "platform/net/HttpClient.h"
#include "tests/service/FixtureService.h"
#include "tests/ui_lists/Stage.h"

#include <memory>
#include <string>

namespace liststest {

// A stage with the fixture service on a loopback port, whose client is the
// shared one that pictures and web pages load through.
class LoopbackStage : public Stage {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] std::string url(const std::string& path) const { return service.baseURL() + path; }
    // Runs the main loop until every transfer has been handed back.
    [[nodiscard]] bool waitForTransfers();

    fixture::FixtureService service;
    std::unique_ptr<net::HttpClient> client = std::make_unique<net::HttpClient>();
};

} // namespace liststest
