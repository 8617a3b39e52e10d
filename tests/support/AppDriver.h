#pragma once

#include "platform/net/HttpClient.h"
#include "tests/service/FixtureService.h"
#include "tests/support/Driver.h"

#include <string>
#include <vector>

namespace web {
class WebView;
}

namespace apptest {

// The UI kit's driver with the app's server beside it: the fixture service
// on loopback with the app's base address pointing at it, a client of its
// own for pictures and web pages, a reachable network, a fresh session
// store and the shell's hooks installed. Screens
// shown on it send their requests to the service; requests, pictures and
// pages still in flight at the end of the test fail it (see
// uitest::Driver::allowPendingAtEnd).
class AppDriver : public uitest::Driver {
public:
    AppDriver();
    ~AppDriver();

    [[nodiscard]] fixture::FixtureService& service() { return service_; }

    // Scripted answers, a queue per path (paths as "safe/index/version").
    // From now on the service answers the path with the JSON text.
    void answer(const std::string& path, const std::string& json);
    // From now on the service answers the path's requests with these, one
    // each in order; the last one answers every later request.
    void answerInTurn(const std::string& path, const std::vector<std::string>& jsons);
    // As answer, with the status, type, body and delay of the answer set.
    void answerRaw(const std::string& path, fixture::Response response);
    void answerRawInTurn(const std::string& path, const std::vector<fixture::Response>& responses);
    // The requests the service had for the path, in order.
    [[nodiscard]] std::vector<fixture::RecordedRequest> requestsTo(const std::string& path) const;
    // The paths asked for, in order.
    [[nodiscard]] std::vector<std::string> requestedPaths() const;
    // Runs the main loop until every request sent, picture and page
    // included, has been answered, every web page has loaded and every
    // script asked of a page has answered (and fails the test when one is
    // not within the real-time deadline).
    void waitForAnswers();

    using uitest::Driver::findByName;
    template <typename T>
    [[nodiscard]] T& findByName(const std::string& name) const
    {
        return dynamic_cast<T&>(findByName(name));
    }
    void pasteInto(ui::View& field, const std::string& text);
    using uitest::Driver::deleteBackward;
    void deleteBackward(ui::View& field, int times);
    // The left item of the top navigation bar (an arrow or a custom back button).
    bool tapBarLeft();

    // Web pages; the test acts as the page and as the person reading it.
    // The one seen web view; fails unless exactly one shows.
    [[nodiscard]] web::WebView& webView() const;
    // The person taps the link or button of the page shown whose text
    // this is ("我的订单", "提交"), as web::WebView::press presses it, and
    // waits until the press is over; fails unless the page has exactly one
    // such link or button.
    void tapOnPage(const std::string& text);
    // How long a press may take, however busy the machine.
    static constexpr core::Millis kPressedWithinMs = 30000;
    // The person follows a link to the address ("tq:order",
    // "tel://400-000-0000", another page). A page that loads over the
    // network comes with waitForAnswers().
    void followLink(const std::string& url);
    // The page calls one of the screen's native functions, written as the
    // page's script writes the call: "showShopGood(12)", "getOrderID()".
    // The call runs in the page as its script, on the run loop as the
    // page's own scripts run; the function's result.
    core::Value pageCalls(const std::string& call);
    // The page runs a script of its own, as a button's onclick does:
    // "location.href = 'tq:order'", "share(true)". Its errors go to the
    // page's exception handler.
    void pageRuns(const std::string& script);

    // The app's own notifications posted so far (the platform's keyboard,
    // text and reachability ones left out).
    [[nodiscard]] std::vector<std::string> posted() const;

private:
    fixture::FixtureService service_;
    // Pictures and web pages load through it; ending the test drops what
    // is still in flight.
    net::HttpClient pageClient_;
};

// A JSON text as a value (for pushes, launch options and answers); throws
// when it is not JSON.
[[nodiscard]] core::Value json(const std::string& text);

} // namespace apptest
