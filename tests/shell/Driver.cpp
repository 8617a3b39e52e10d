/*
 * Sets up and tears down the shell's test world around the UI driver: the constructor resets the
 * shared session and reachability state, starts the fixture service, points the settings' base
 * address at it, resets the shared HTTP client and installs the shell hooks. The destructor undoes
 * these steps in roughly reverse order. Between the two, answers are kept in a map and replayed to
 * the service whole. requestsTo and posted filter what the service and the notification center
 * recorded.
 */
#include "tests/shell/Driver.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "shell/ZQShellHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace shelltest {

Driver::Driver()
{
    ZQUserInfoAD::resetShared();
    net::Reachability::shared().resetForTesting();
    net::Reachability::shared().setStatusForTesting(net::ReachabilityStatus::ViaWiFi);
    // The base address exists only after a successful start; a failure throws, so no test runs
    // against an unset address.
    if (!service_.start()) {
        throw std::runtime_error("the fixture service did not start");
    }
    core::Settings::current().baseURL = service_.baseURL();
    core::Settings::current().requestTimeoutMs = 5000;
    ZQAFHttpClient::resetSharedClient();
    ZQShellHooks::install();
    addPendingSource("requests", [] { return ZQAFHttpClient::sharedClient().pendingCount(); });
}

Driver::~Driver()
{
    ZQShellHooks::current() = {};
    ZQAppHooks::current() = {};
    ZQAFHttpClient::resetSharedClient();
    service_.stop();
    net::Reachability::shared().resetForTesting();
    ZQUserInfoAD::resetShared();
}

void Driver::answer(const std::string& path, const std::string& json)
{
    // A JSON typo in a test throws here, at the call, rather than surfacing later as a parse error
    // in the client.
    if (!core::parseJson(json)) {
        throw std::runtime_error("not JSON: " + json);
    }
    answerRaw(path, {200, "application/json; charset=utf-8", json, 0});
}

void Driver::answerRaw(const std::string& path, fixture::Response response)
{
    // The service keeps a queue per path; a test means the newest answer.
    answers_[path] = std::move(response);
    // Clearing and then replaying the whole map leaves each path with exactly one answer, its
    // newest: answering "/a" twice leaves one "/a" answer, and an earlier "/b" is kept.
    service_.clearAnswers();
    for (const auto& [answered, answer] : answers_) {
        service_.answerRaw(answered, answer);
    }
}

std::vector<fixture::RecordedRequest> Driver::requestsTo(const std::string& path) const
{
    std::vector<fixture::RecordedRequest> found;
    for (auto& request : service_.requests()) {
        // Paths must match exactly, and the service's order is kept.
        if (request.path == path) {
            found.push_back(std::move(request));
        }
    }
    return found;
}

void Driver::waitForAnswers()
{
    // EXPECT_TRUE makes a timeout a non-fatal failure, so the test goes on after the message.
    EXPECT_TRUE(runUntil([] { return ZQAFHttpClient::sharedClient().pendingCount() == 0; }))
        << "a request is still unanswered";
}

void Driver::pasteInto(ui::View& field, const std::string& text)
{
    tap(field);
    paste(text);
}

void Driver::deleteBackward(ui::View& field, int times)
{
    tap(field);
    for (int i = 0; i < times; ++i) {
        // The base class's name is needed here: this class's two-argument deleteBackward hides the
        // base overload.
        uitest::Driver::deleteBackward();
    }
}

bool Driver::tapBarLeft()
{
    auto* navigation = topNavigation();
    auto* left = navigation ? navigation->navigationBar().leftView() : nullptr;
    // Returns false when no navigation controller is on top, the bar has no left view, or the tap
    // does not land.
    return left && tap(*left);
}

std::vector<std::string> Driver::posted() const
{
    std::vector<std::string> names;
    for (auto& name : core::NotificationCenter::defaultCenter().recordedNames()) {
        // Names starting with "UI" or "Reachability" are dropped, for example the keyboard
        // notifications.
        if (!name.starts_with("UI") && !name.starts_with("Reachability")) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace shelltest
