/*
 * Base for tests that send an endpoint's request to the fixture service that is started for each
 * test. SetUp starts the service after TemporaryHome's setup, points baseURL and the request
 * timeout at it, and resets the shared HTTP client so the client picks up these settings. TearDown
 * resets the client again and reloads the settings before TemporaryHome removes the home folder.
 * send drives one request on the main run loop until either callback fires.
 */
#pragma once

#include "TemporaryHome.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQHttpModel.h"
#include "platform/core/RunLoop.h"
#include "tests/service/FixtureService.h"
#include "tests/support/Waits.h"

#include <optional>

// A test that talks to the fixture service over loopback through the app's
// shared client.
class ServiceExchange : public TemporaryHome {
protected:
    void SetUp() override
    {
        TemporaryHome::SetUp();
        ASSERT_TRUE(service_.start());
        core::Settings::current().baseURL = service_.baseURL();
        core::Settings::current().requestTimeoutMs = static_cast<int>(uitest::kCompletionMs);
        ZQAFHttpClient::resetSharedClient();
    }

    void TearDown() override
    {
        ZQAFHttpClient::resetSharedClient();
        core::Settings::current() = core::Settings::load();
        // The reload replaces homeFolder, so it is set back to this test's folder for the rest of
        // the teardown.
        core::Settings::current().homeFolder = home_.string();
        TemporaryHome::TearDown();
    }

    struct Outcome {
        bool completed = false;
        std::optional<net::Error> error;
    };

    // Sends the endpoint's request and runs the main loop until it is answered.
    Outcome send(const std::shared_ptr<ZQHttpModel>& endpoint)
    {
        // Both callbacks share this through the shared_ptr, so a callback that arrives after
        // runUntil has given up still writes into live storage.
        auto outcome = std::make_shared<Outcome>();
        endpoint->getDataWithCompletionBlock([outcome] { outcome->completed = true; },
                                             [outcome](const net::Error& e) { outcome->error = e; });
        const bool answered = core::RunLoop::main().runUntil(
            [outcome] { return outcome->completed || outcome->error.has_value(); }, uitest::kCompletionMs);
        EXPECT_TRUE(answered) << "no answer from the fixture service";
        return *outcome;
    }

    fixture::FixtureService service_;
};
