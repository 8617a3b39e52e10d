#pragma once

#include "platform/net/Error.h"
#include "platform/ui/View.h"
#include "platform/web/NavigationType.h"
#include "platform/web/PressOutcome.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/UrlRequest.h"
#include "platform/web/WebViewDelegate.h"
#include "platform/web/shared/HtmlDocument.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

// Shows web pages. Every navigation (a load from code, a link the person
// follows, a redirect) first goes to the delegate; only when it agrees does
// anything happen. A load from code goes with its address exactly as
// written; a link is read against the page's address first (UrlResolution.h),
// so "member.html" reaches the delegate as the page's neighbour. A page at
// an http or https address is fetched through the shared HTTP client (one
// longer than net::HttpClient::kPageLimit loads as its beginning; a script
// file that long is left out); one
// given as text loads at once. The view follows a page's redirects itself:
// each new address, read against the last, must be http or https and is
// asked of the delegate (type Other); a refused one ends the load as
// cancelled, more than kMaxRedirects end it as too many. The page's address
// (request()) is the one it finally came from; a load that fails or is
// stopped before its page comes leaves the page shown, and request() is that
// page's again. An address the view cannot show keeps the page shown: a
// "tel:" address (or another the phone hands to an app, see
// ui::Application::canOpenURL) is opened as the phone would, placing the
// call; any other ("tq:order") fails with an unsupported-URL error. Once a
// page has come its document title is known, its script context is made,
// and the delegate hears that it finished.
//
// Scripts: each loaded page has a script context of its own
// (ScriptContext, with a page process of its own that parses the page and
// runs its scripts), made when the page comes and dropped with it; the
// view owns it. The page's <script> elements run in document order as it
// loads (one with a src only from the page's own site, fetched first, each
// redirect on the way checked again); then the load has finished and the
// delegate hears it. The whole load runs as events of the main run loop:
// the app goes on while the page is parsed and its scripts run, and a
// view that goes, or starts another load, ends the loading page's process.
// The load's deadline counts the page's own work, not the waits for its
// script files. While the page's scripts run, a link to a place in it
// ("#x") moves the page there as it does once the page has loaded. When the app ends the page's process (it ran past a
// bound), the delegate hears a failed load, whose description says why,
// and the page is gone. The screen installs its native functions there, and every script it
// evaluates runs there, after the view recorded it. A page's script that
// sets location.href or calls window.open takes the road of a followed
// link (type Other): the delegate decides first. Before the first page an
// empty context stands for the blank document.
//
// The page's side (tests and the terminal act as the page): follow a link,
// finish or fail the load under way.
//
// Loads answer on the main run loop and hold the view weakly: nothing
// happens once it is gone, nor for a load that a newer one replaced.
class WebView : public ui::View {
public:
    static constexpr int kTimeoutMs = 15000;
    static constexpr int kMaxRedirects = 10;

    WebView();
    explicit WebView(ui::Rect frame);
    ~WebView() override;
    [[nodiscard]] std::string className() const override { return "WebView"; }

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    [[nodiscard]] std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    [[nodiscard]] bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // Loading.
    void loadRequest(const UrlRequest& request);
    // The page as text; its address is the base address ("about:blank" when empty).
    void loadHTMLString(std::string html, std::string baseUrl = {});
    void reload();
    void stopLoading();
    // The person follows a link of the page (or the page moves itself, with
    // type Other): the same road as loadRequest, the link read against the
    // page's address. A link to another place of the page shown ("#rules",
    // read against the shown page's address, never against a load that
    // failed) is asked of the delegate too, but loads nothing: the page
    // stays, at that address, which its scripts' location.href gives from
    // then on; its scheme, host and port stay the page's own.
    void followLink(const std::string& url, NavigationType type = NavigationType::LinkClicked);

    [[nodiscard]] bool isLoading() const { return loading_; }
    // Loads under way in all web views now (the terminal waits a while for them).
    [[nodiscard]] static std::size_t loadsUnderWay();
    // Why the last load failed; none once a load starts, nor after one
    // that came. A link that cannot be shown, which loads nothing, leaves it.
    [[nodiscard]] const std::optional<net::Error>& loadError() const { return loadError_; }
    // The address whose load failed, while loadError() says why (the view's
    // request is the page shown's again).
    [[nodiscard]] const std::string& failedAddress() const { return failedAddress_; }
    // The request of the page shown or loading; after redirects, the
    // address the page came from; once a load fails or is stopped, the page
    // shown's again.
    [[nodiscard]] const UrlRequest& request() const { return request_; }
    [[nodiscard]] const std::string& pageText() const { return page_; }
    // The page shown, parsed (the blank page before the first one comes).
    [[nodiscard]] const HtmlDocument& document() const { return *document_; }
    // The same, to hold on to: the next page comes with a document of its own.
    [[nodiscard]] std::shared_ptr<const HtmlDocument> sharedDocument() const { return document_; }
    // The page's title: the document's, as its scripts left it.
    [[nodiscard]] const std::string& documentTitle() const { return context_->documentTitle(); }
    // The address of the page shown, whose scripts run now: while another
    // page loads, still the shown one's (request() is the loading one's).
    [[nodiscard]] const std::string& shownAddress() const { return context_->address(); }
    // The address the page shown was loaded from, which a move to a place
    // in it does not change: what the page may be given is decided on it.
    [[nodiscard]] const std::string& loadedAddress() const { return context_->loadedAddress(); }

    // Scripts.
    // The script context of the page shown (replaced when the next page comes).
    [[nodiscard]] ScriptContext& scriptContext() const { return *context_; }
    // The same, to hold on to while a call may bring another page.
    [[nodiscard]] std::shared_ptr<ScriptContext> sharedScriptContext() const { return context_; }
    // Hears a script's result as text ("" for none, and after an exception).
    using Evaluated = std::function<void(const std::string& result)>;
    // Hears what a press did.
    using Pressed = std::function<void(const PressOutcome& outcome)>;
    // Runs the script in the page shown without waiting: recorded now, run
    // after what was asked before; `evaluated` hears its result on the main
    // run loop, while the view and the page live.
    void evaluate(const std::string& script, Evaluated evaluated);
    // Scripts and presses asked without waiting and not over yet, in all
    // web views (the terminal waits a while for them).
    [[nodiscard]] static std::size_t scriptsUnderWay();
    // Every script evaluated in this view, across pages, in order.
    [[nodiscard]] const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

    // The page's side.
    // The load under way ends with this page (as if it had come); false
    // when nothing is loading.
    bool finishLoad(std::string html);
    // The load under way fails; false when nothing is loading.
    bool failLoad(const net::Error& error);
    // The person presses a link or button of the page shown (its index in
    // document().controls()). Its onclick runs first, as the body of the
    // page's handler; an answer of false ends the press there. Then a
    // link is followed (a "javascript:" one runs its script in the page;
    // one with no address goes nowhere) and a submit button sends its form
    // (submitForm). Runs without waiting: `pressed` hears what it did, on
    // the main run loop, while the view lives.
    void press(std::size_t control, Pressed pressed);
    // Sends the form (with the pressed button's own name and value when it
    // has a name) to its action, the road of a followed link asked as a
    // form submission: a form that gets sends its fields as the query of
    // the action; one that posts goes to an address no page comes from
    // ("tq:...") as written, and to a web address not at all (the view
    // sends no page a body), failing as unsupported once the delegate let
    // it go. The address it went to.
    std::string submitForm(const PageForm& form, const FormField& submitter = {});

    [[nodiscard]] std::string displayText() const override { return documentTitle(); }
    [[nodiscard]] std::string stateWords() const override;

private:
    void navigate(const UrlRequest& request, NavigationType type, const std::string* text);
    // An address no page comes from: opened by the phone, or a failure.
    void leaveToThePhone(const UrlRequest& request);
    // The delegate hears of the failure on the next turn of the run loop.
    void failLater(const net::Error& error);
    void fetch(const std::string& url);
    void redirect(const std::string& url);
    void pageArrived(std::string text);
    [[nodiscard]] std::shared_ptr<ScriptContext> makeContext();
    // The page's process was ended: the load fails (once the script that
    // noticed it is over), the page is gone.
    void pageEnded(const std::string& reason);
    // Runs the page's scripts from the next one on, in order, each without
    // waiting; once all have run, the load has finished.
    void runPageScripts();
    // The page's scripts have run and its document is set up: the load has finished.
    void finishLoading();
    // Runs one script of the page as it loads, then goes on with the next.
    void runLoadScript(const std::string& script, const std::string& sourceUrl);
    void setLoading(bool loading);
    // Fetches a script of the page's site, which then runs; false for a
    // script of another site, which is left out.
    bool fetchPageScript(const std::string& url);
    // Whether a script's address is of the page's site; logs the one left out.
    [[nodiscard]] bool isSameSite(const std::string& url) const;
    // Fetches the script, following its redirects one by one while each
    // stays on the page's site, then runs it and goes on with the page's
    // scripts.
    void fetchScript(const std::string& url, int redirects);
    // The page's text laid out at the view's width.
    [[nodiscard]] double pageHeight() const;
    void loadFailed(const net::Error& error);
    // What a press does once its script answered (`outcome` says whether
    // and what): the link is followed, the form sent.
    void pressOn(const HtmlDocument& document, std::size_t index, PressOutcome& outcome);
    // Runs a script of a press (an onclick's when `onclick`) without
    // waiting; `then` hears the press with its answer.
    void runPressScript(const std::string& script, bool onclick, const PressOutcome& outcome, Pressed then);
    // The script a press runs first: the control's onclick; none when it has none.
    [[nodiscard]] static std::optional<std::string> onclickOf(const PageControl& control);
    // The load under way, if any, is over without its page: the page shown
    // stays, and so does its request (the address of a failed or stopped
    // load is nobody's).
    void backToThePageShown();
    // What a link of the page shown is read against: its address (before
    // the first page, the address asked for).
    [[nodiscard]] const std::string& linkBase() const;
    // `step` run later only while this view lives and the load running now
    // is still the current one.
    template <typename Step>
    [[nodiscard]] auto whileCurrent(Step step);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScriptContext> context_;
    bool scalesPageToFit_ = false;
    UrlRequest request_;
    std::string page_;
    std::shared_ptr<const HtmlDocument> document_ = std::make_shared<const HtmlDocument>();
    std::size_t nextScript_ = 0;
    bool loading_ = false;
    // The loading page's bytes have come: its document and scripts are on their way.
    bool arrived_ = false;
    std::optional<net::Error> loadError_;
    std::string failedAddress_;
    std::uint64_t load_ = 0;
    int redirects_ = 0;
    std::vector<std::string> scripts_;
    // The page's height, laid out once a document and width.
    struct Height {
        const HtmlDocument* document = nullptr;
        double width = 0;
        double height = 0;
    };
    mutable Height height_;
};

} // namespace web
