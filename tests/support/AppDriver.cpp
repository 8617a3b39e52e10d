/*
 * Sets up AppDriver's world and supplies its helpers. The constructor points the app at a freshly
 * started fixture service, separates picture and page loads onto their own client and installs the
 * shell hooks. The destructor first checks that nothing is left in flight and then undoes that
 * setup. The other methods script answers per path, read the recorded requests and act on the
 * single visible web page, and both waiting and the end-of-test check read the same five in-flight
 * counters.
 */
#include "tests/support/AppDriver.h"
#include "tests/support/PageAnswers.h"

#include "api/ZQAFHttpClient.h"
#include "api/ZQAppHooks.h"
#include "api/ZQUserInfoAD.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/SharedHttpClient.h"
#include "platform/web/ScriptCall.h"
#include "platform/web/WebView.h"
#include "shell/ZQShellHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace apptest {

AppDriver::AppDriver()
{
    // The shared session and reachability are reset first so that nothing from an earlier test
    // carries over, and reachability is then forced to WiFi.
    ZQUserInfoAD::resetShared();
    net::Reachability::shared().resetForTesting();
    net::Reachability::shared().setStatusForTesting(net::ReachabilityStatus::ViaWiFi);
    // Without the service the app has no server, so construction throws.
    if (!service_.start()) {
        throw std::runtime_error("the fixture service did not start");
    }
    core::Settings::current().baseURL = service_.baseURL();
    core::Settings::current().requestTimeoutMs = static_cast<int>(uitest::kCompletionMs);
    ZQAFHttpClient::resetSharedClient();
    ui::setSharedHttpClient(&pageClient_);
    ZQShellHooks::install();
    // These are the counters the end-of-test pending check reads, each registered under a label.
    addPendingSource("requests", [] { return ZQAFHttpClient::sharedClient().pendingCount(); });
    addPendingSource("picture and page loads", [] { return ui::sharedHttpClient().pendingCount(); });
    addPendingSource("pictures being loaded or read", [] { return ui::RemoteImageLoader::shared().pendingCount(); });
    addPendingSource("web pages loading", [] { return web::WebView::loadsUnderWay(); });
    addPendingSource("scripts asked of web pages", [] { return web::WebView::scriptsUnderWay(); });
}

AppDriver::~AppDriver()
{
    // The pending check runs while the clients and the service still exist; the steps after it
    // reverse the constructor's setup.
    checkNothingPending();
    ZQShellHooks::current() = {};
    ZQAppHooks::current() = {};
    ZQAFHttpClient::resetSharedClient();
    ui::setSharedHttpClient(nullptr);
    service_.stop();
    net::Reachability::shared().resetForTesting();
    ZQUserInfoAD::resetShared();
}

core::Value json(const std::string& text)
{
    // Throws runtime_error with the text when parsing fails.
    auto parsed = core::parseJson(text);
    if (!parsed) {
        throw std::runtime_error("not JSON: " + text);
    }
    return *parsed;
}

void AppDriver::answer(const std::string& path, const std::string& json) { answerInTurn(path, {json}); }

void AppDriver::answerInTurn(const std::string& path, const std::vector<std::string>& jsons)
{
    // Each text is parsed first, so a malformed answer throws in the test before anything is
    // queued; each one becomes a 200 JSON response with no delay.
    std::vector<fixture::Response> responses;
    for (const auto& text : jsons) {
        (void)apptest::json(text);
        responses.push_back({200, "application/json; charset=utf-8", text, 0});
    }
    answerRawInTurn(path, responses);
}

void AppDriver::answerRaw(const std::string& path, fixture::Response response)
{
    answerRawInTurn(path, {std::move(response)});
}

void AppDriver::answerRawInTurn(const std::string& path, const std::vector<fixture::Response>& responses)
{
    // Clearing first makes each call replace the path's queue rather than add to it.
    service_.clearAnswers(path);
    for (const auto& response : responses) {
        service_.answerRaw(path, response);
    }
}

std::vector<fixture::RecordedRequest> AppDriver::requestsTo(const std::string& path) const
{
    std::vector<fixture::RecordedRequest> found;
    // The matching requests keep the order in which the service recorded them.
    for (auto& request : service_.requests()) {
        if (request.path == path) {
            found.push_back(std::move(request));
        }
    }
    return found;
}

std::vector<std::string> AppDriver::requestedPaths() const
{
    std::vector<std::string> paths;
    for (auto& request : service_.requests()) {
        paths.push_back(std::move(request.path));
    }
    return paths;
}

void AppDriver::waitForAnswers()
{
    // The check is non-fatal: on timeout the test is marked as failed and goes on.
    EXPECT_TRUE(runUntil([] {
        return ZQAFHttpClient::sharedClient().pendingCount() == 0 && ui::sharedHttpClient().pendingCount() == 0 &&
               ui::RemoteImageLoader::shared().pendingCount() == 0 && web::WebView::loadsUnderWay() == 0 &&
               web::WebView::scriptsUnderWay() == 0;
    })) << "a request, a picture, a page or a page's script is still unanswered";
}

void AppDriver::pasteInto(ui::View& field, const std::string& text)
{
    tap(field);
    paste(text);
}

void AppDriver::deleteBackward(ui::View& field, int times)
{
    tap(field);
    // Each pass deletes one character from the tapped field.
    for (int i = 0; i < times; ++i) {
        uitest::Driver::deleteBackward();
    }
}

bool AppDriver::tapBarLeft()
{
    auto* navigation = topNavigation();
    // Returns false when there is no navigation controller or no left item.
    auto* left = navigation ? navigation->navigationBar().leftView() : nullptr;
    return left && tap(*left);
}

web::WebView& AppDriver::webView() const
{
    const auto views = findAll([](const ui::View& v) { return dynamic_cast<const web::WebView*>(&v) != nullptr; });
    if (views.size() != 1) {
        interaction().fail(std::to_string(views.size()) + " web views are seen where one was expected");
    }
    return static_cast<web::WebView&>(*views.front());
}

void AppDriver::tapOnPage(const std::string& text)
{
    auto& view = webView();
    const auto& controls = view.document().controls();
    std::vector<std::size_t> found;
    // Text must match exactly; no match or more than one match fails the interaction.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].text == text) {
            found.push_back(i);
        }
    }
    if (found.size() != 1) {
        interaction().fail("The page has " + std::to_string(found.size()) + " links and buttons \"" + text + "\"");
    }
    // The flag is shared with the callback so that it stays valid however long the press takes.
    auto pressed = std::make_shared<bool>(false);
    view.press(found.front(), [pressed](const web::PressOutcome&) { *pressed = true; });
    if (!runUntil([pressed] { return *pressed; }, kPressedWithinMs)) {
        interaction().fail("The press of \"" + text + "\" did not end");
    }
    // Work that the press queued runs before the method returns.
    core::RunLoop::main().runUntilIdle();
}

void AppDriver::followLink(const std::string& url)
{
    webView().followLink(url);
    core::RunLoop::main().runUntilIdle();
}

core::Value AppDriver::pageCalls(const std::string& call)
{
    // The context lives until the call returns, even if it brings another page.
    auto result = uitest::runOnPage(webView(), call);
    core::RunLoop::main().runUntilIdle();
    return result;
}

void AppDriver::pageRuns(const std::string& script)
{
    (void)uitest::runOnPage(webView(), script);
    core::RunLoop::main().runUntilIdle();
}

std::vector<std::string> AppDriver::posted() const
{
    std::vector<std::string> names;
    for (auto& name : core::NotificationCenter::defaultCenter().recordedNames()) {
        // Names starting with UI or Reachability come from the platform and are left out.
        if (!name.starts_with("UI") && !name.starts_with("Reachability")) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace apptest
