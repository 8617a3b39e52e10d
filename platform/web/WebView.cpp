#include "platform/web/WebView.h"

#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "platform/ui/SharedHttpClient.h"
#include "platform/ui/TextMeasure.h"
#include "platform/web/PageProcess.h"
#include "platform/web/shared/UrlResolution.h"

#include <algorithm>

namespace web {

namespace {

// Layouts may name the class.
[[maybe_unused]] const bool inLayouts =
    (ui::Layout::registerClass("WebView", [] { return std::make_shared<WebView>(); }), true);

bool isHttp(const std::string& scheme)
{
    const auto lower = core::text::toLowerAscii(scheme);
    return lower == "http" || lower == "https";
}

net::Error unsupported(const std::string& url)
{
    return {net::code::kUnsupportedUrl, net::kUrlErrorDomain, "unsupported URL: " + url};
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A script's result as the web view hands it back: "" for none.
std::string scriptText(const core::Value& value)
{
    switch (value.kind()) {
    case core::Value::Kind::Text: return value.text();
    case core::Value::Kind::Boolean: return value.boolean() ? "true" : "false";
    case core::Value::Kind::Integer:
    case core::Value::Kind::Real: return value.stringValue();
    default: return {};
    }
}

// Whether the address is the page's own with a fragment: a place in the
// page shown, which a browser scrolls to without loading the page again.
bool isPlaceInPage(const std::string& address, const std::string& page)
{
    const auto hash = address.find('#');
    return hash != std::string::npos && address.compare(0, hash, page, 0, page.find('#')) == 0 &&
           isHttp(core::Url::parse(page).scheme);
}

// The address a form that gets goes to: its action with the fields as
// the query (form encoded) in place of the action's own; the fragment stays.
std::string withQuery(const std::string& action, const std::vector<FormField>& fields)
{
    const auto hash = action.find('#');
    std::string address = action.substr(0, std::min(action.find('?'), hash));
    std::string query;
    for (const auto& field : fields) {
        query += (query.empty() ? "" : "&") + core::formEscape(field.name) + "=" + core::formEscape(field.value);
    }
    if (!query.empty()) {
        address += "?" + query;
    }
    return hash == std::string::npos ? address : address + action.substr(hash);
}

// A page's text as it is laid out: in the system font of 16 points, a
// margin of 8 points on each side.
constexpr double kPageMargin = 8;
const ui::Font kPageFont = ui::Font::system(16);

} // namespace

WebView::WebView() : WebView(ui::Rect{0, 0, 320, 480}) {}

WebView::WebView(ui::Rect frame) : View(frame), context_(std::make_shared<ScriptContext>()) {}

namespace {

// Loads under way in every web view, for those who wait until the pages settle.
std::size_t loadsNow = 0;
// Scripts and presses asked without waiting and not over, likewise.
std::size_t scriptsNow = 0;

// Counts a script under way while its completion is held: it is over once
// the completion has run, or was dropped with its page.
std::shared_ptr<void> scriptUnderWay()
{
    ++scriptsNow;
    return {nullptr, [](void*) { --scriptsNow; }};
}

} // namespace

WebView::~WebView()
{
    if (loading_) {
        --loadsNow;
        context_->stop(); // a page left as it loads ends with its view
    }
}

std::size_t WebView::loadsUnderWay() { return loadsNow; }

std::size_t WebView::scriptsUnderWay() { return scriptsNow; }

void WebView::setLoading(bool loading)
{
    if (loading != loading_) {
        loading ? ++loadsNow : --loadsNow;
    }
    loading_ = loading;
}

void WebView::loadRequest(const UrlRequest& request) { navigate(request, NavigationType::Other, nullptr); }

void WebView::loadHTMLString(std::string html, std::string baseUrl)
{
    const UrlRequest request{baseUrl.empty() ? "about:blank" : std::move(baseUrl)};
    navigate(request, NavigationType::Other, &html);
}

void WebView::reload()
{
    if (!request_.url.empty()) {
        navigate(request_, NavigationType::Reload, nullptr);
    }
}

void WebView::stopLoading()
{
    ++load_;
    if (loading_ && arrived_) {
        context_->stop(); // its scripts are not run to their end
    }
    backToThePageShown();
}

void WebView::backToThePageShown()
{
    arrived_ = false;
    setLoading(false);
    // Before the first page the blank document has no address: the request
    // stays, so that a reload asks for it again.
    if (!shownAddress().empty()) {
        request_ = UrlRequest{shownAddress()};
    }
}

const std::string& WebView::linkBase() const { return shownAddress().empty() ? request_.url : shownAddress(); }

void WebView::followLink(const std::string& url, NavigationType type)
{
    const UrlRequest request{resolveUrl(linkBase(), url)};
    // While the page's own scripts run, a place in it is a place in the page shown.
    if ((loading_ && !arrived_) || !isPlaceInPage(request.url, shownAddress())) {
        navigate(request, type, nullptr);
        return;
    }
    auto keepAlive = sharedSelf();
    if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, request, type)) {
        return;
    }
    request_ = request;
    context_->setAddress(request.url);
}

void WebView::evaluate(const std::string& script, Evaluated evaluated)
{
    scripts_.push_back(script);
    context_->evaluateLater(script,
                            [under = scriptUnderWay(), evaluated = std::move(evaluated)](const core::Value& value) {
                                if (evaluated) {
                                    evaluated(scriptText(value));
                                }
                            });
}

bool WebView::finishLoad(std::string html)
{
    if (!loading_) {
        return false;
    }
    auto keepAlive = sharedSelf();
    ++load_; // the fetch under way, if any, is answered no more
    pageArrived(std::move(html));
    return true;
}

bool WebView::failLoad(const net::Error& error)
{
    if (!loading_) {
        return false;
    }
    auto keepAlive = sharedSelf();
    ++load_;
    loadFailed(error);
    return true;
}

std::optional<std::string> WebView::onclickOf(const PageControl& control)
{
    if (control.onclick.empty()) {
        return std::nullopt;
    }
    return "(function (event) {\n" + control.onclick + "\n})()";
}

namespace {

// The script of a "javascript:" link; none for any other control.
std::optional<std::string> javascriptOf(const PageControl& control)
{
    const std::string href = core::text::trim(control.href);
    if (control.form >= 0 || control.kind != PageControl::Kind::Link ||
        core::text::toLowerAscii(href.substr(0, 11)) != "javascript:") {
        return std::nullopt;
    }
    return core::percentUnescape(href.substr(11));
}

// A script's answer, as the press tells it: the press ends there when it is an onclick's false.
void recordAnswer(PressOutcome& outcome, const std::string& answer, bool onclick)
{
    outcome.ranScript = true;
    outcome.answer = answer;
    outcome.stopped = onclick && answer == "false";
}

} // namespace

void WebView::press(std::size_t index, Pressed pressed)
{
    const auto document = document_;
    PressOutcome outcome;
    if (index >= document->controls().size()) {
        core::RunLoop::main().post([pressed = std::move(pressed), outcome] { pressed(outcome); });
        return;
    }
    outcome.pressed = true;
    const std::weak_ptr<View> self = weak_from_this();
    // After the onclick: a "javascript:" link's script, else the link or the form.
    Pressed rest = [self, this, document, index, pressed](const PressOutcome& outcome) {
        const auto keepAlive = self.lock();
        if (!keepAlive || outcome.stopped) {
            pressed(outcome); // the page went with its view: nothing more happens
            return;
        }
        if (const auto script = javascriptOf(document->controls()[index])) {
            runPressScript(*script, false, outcome, pressed);
            return;
        }
        PressOutcome done = outcome;
        pressOn(*document, index, done);
        pressed(done);
    };
    if (const auto onclick = onclickOf(document->controls()[index])) {
        runPressScript(*onclick, true, outcome, std::move(rest));
        return;
    }
    rest(outcome);
}

void WebView::runPressScript(const std::string& script, bool onclick, const PressOutcome& outcome, Pressed then)
{
    context_->runOwnScriptLater(script, [under = scriptUnderWay(), onclick, outcome, then](const core::Value& value) {
        PressOutcome done = outcome;
        recordAnswer(done, scriptText(value), onclick);
        then(done);
    });
}

void WebView::pressOn(const HtmlDocument& document, std::size_t index, PressOutcome& outcome)
{
    auto keepAlive = sharedSelf();
    const PageControl& control = document.controls()[index];
    if (control.form >= 0) {
        const PageForm& form = document.forms()[static_cast<std::size_t>(control.form)];
        outcome.address = submitForm(form, control.field);
        outcome.notSent = form.post && isHttp(UrlRequest{outcome.address}.parsedUrl().scheme);
        return;
    }
    const std::string href = core::text::trim(control.href);
    if (control.kind != PageControl::Kind::Link || href.empty()) {
        return;
    }
    outcome.address = resolveUrl(linkBase(), href);
    followLink(href);
}

std::string WebView::submitForm(const PageForm& form, const FormField& submitter)
{
    auto keepAlive = sharedSelf();
    auto fields = form.fields;
    if (!submitter.name.empty()) {
        fields.push_back(submitter);
    }
    const UrlRequest request{form.post ? form.action : withQuery(form.action, fields)};
    if (!form.post || !isHttp(request.parsedUrl().scheme)) {
        navigate(request, NavigationType::FormSubmitted, nullptr);
        return request.url;
    }
    if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, request, NavigationType::FormSubmitted)) {
        return request.url;
    }
    failLater({net::code::kUnsupportedUrl, net::kUrlErrorDomain, "a form that posts is not sent: " + request.url});
    return request.url;
}

std::string WebView::stateWords() const { return loading_ ? "loading " + request_.url : request_.url; }

template <typename Step>
auto WebView::whileCurrent(Step step)
{
    return core::whileAlive(weak_from_this(), [this, load = load_, step = std::move(step)](auto&&... args) {
        if (load_ == load) {
            step(std::forward<decltype(args)>(args)...);
        }
    });
}

void WebView::navigate(const UrlRequest& request, NavigationType type, const std::string* text)
{
    auto keepAlive = sharedSelf();
    if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, request, type)) {
        return;
    }
    const auto scheme = core::text::toLowerAscii(request.parsedUrl().scheme);
    const bool blank = scheme == "about";
    if (!text && !blank && !isHttp(scheme)) {
        leaveToThePhone(request);
        return;
    }
    stopLoading();
    request_ = request;
    setLoading(true);
    loadError_.reset();
    failedAddress_.clear();
    redirects_ = 0;
    if (auto d = delegate()) {
        d->webViewDidStartLoad(*this);
    }
    // The page's process starts while the page comes.
    PageProcess::prepare(PageLimits::fromSettings());
    if (!text && !blank) {
        fetch(request.url);
        return;
    }
    core::RunLoop::main().post(whileCurrent([this, page = text ? *text : std::string()] { pageArrived(page); }));
}

void WebView::leaveToThePhone(const UrlRequest& request)
{
    auto& application = ui::Application::shared();
    if (application.canOpenURL(request.url)) {
        (void)application.openURL(request.url);
        return;
    }
    failLater(unsupported(request.url));
}

void WebView::failLater(const net::Error& error)
{
    // The failure is the link's own: a load started meanwhile does not drop it.
    core::RunLoop::main().post(core::whileAlive(weak_from_this(), [this, error] {
        if (auto d = delegate()) {
            d->didFailLoadWithError(*this, error);
        }
    }));
}

void WebView::fetch(const std::string& url)
{
    ui::sharedHttpClient().getPage(
        url, kTimeoutMs, whileCurrent([this](int status, const std::string& location, const std::string& body) {
            if (isRedirect(status) && !location.empty()) {
                redirect(resolveUrl(request_.url, location));
                return;
            }
            pageArrived(body);
        }),
        whileCurrent([this](const net::Error& error) { loadFailed(error); }));
}

void WebView::redirect(const std::string& url)
{
    auto keepAlive = sharedSelf();
    if (++redirects_ > kMaxRedirects) {
        loadFailed({net::code::kTooManyRedirects, net::kUrlErrorDomain, "too many redirects: " + url});
        return;
    }
    const UrlRequest next{url};
    if (!isHttp(next.parsedUrl().scheme)) {
        loadFailed(unsupported(url));
        return;
    }
    const auto load = load_;
    if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, next, NavigationType::Other)) {
        if (load_ == load) {
            loadFailed({net::code::kCancelled, net::kUrlErrorDomain, "redirect refused: " + url});
        }
        return;
    }
    if (load_ != load) {
        return; // the delegate started another load
    }
    request_ = next;
    fetch(url);
}

void WebView::pageArrived(std::string text)
{
    auto keepAlive = sharedSelf();
    page_ = std::move(text);
    arrived_ = true;
    context_ = makeContext();
    document_ = std::make_shared<const HtmlDocument>(); // the page shows as it comes
    context_->loadLater(page_, whileCurrent([this](std::shared_ptr<const HtmlDocument> document) {
                            document_ = std::move(document);
                            if (context_->hasEnded()) {
                                return; // the view hears it as a failed load
                            }
                            nextScript_ = 0;
                            runPageScripts();
                        }));
}

std::shared_ptr<ScriptContext> WebView::makeContext()
{
    ScriptPage page;
    page.address = request_.url;
    const std::weak_ptr<View> self = weak_from_this();
    page.ended = [self, this](const std::string& reason) {
        if (!self.expired()) {
            pageEnded(reason);
        }
    };
    page.scrollHeight = [self, this] { return self.expired() ? 0.0 : pageHeight(); };
    page.navigate = [self, this](const std::string& url) {
        if (!self.expired()) {
            followLink(url, NavigationType::Other);
        }
    };
    return std::make_shared<ScriptContext>(std::move(page));
}

void WebView::runPageScripts()
{
    auto keepAlive = sharedSelf();
    const auto document = document_;
    while (nextScript_ < document->scripts().size()) {
        const PageScript& script = document->scripts()[nextScript_++];
        if (script.src.empty()) {
            runLoadScript(script.text, {});
            return; // goes on when the script has run
        }
        if (fetchPageScript(script.src)) {
            return; // goes on when the script has come and run
        }
    }
    // A page with no script of its own is set up for the app's scripts as it loads.
    context_->setUpLater(whileCurrent([this] { finishLoading(); }));
}

void WebView::finishLoading()
{
    auto keepAlive = sharedSelf();
    if (context_->hasEnded()) {
        return; // the view hears it as a failed load
    }
    context_->loadFinished();
    arrived_ = false;
    setLoading(false);
    if (auto d = delegate()) {
        d->webViewDidFinishLoad(*this);
    }
}

void WebView::runLoadScript(const std::string& script, const std::string& sourceUrl)
{
    // The script may move to another page, or end its page: then nothing goes on.
    context_->runPageScriptLater(script, sourceUrl, whileCurrent([this] {
                                     if (!context_->hasEnded()) {
                                         runPageScripts();
                                     }
                                 }));
}

bool WebView::fetchPageScript(const std::string& url)
{
    if (!isSameSite(url)) {
        return false;
    }
    fetchScript(url, 0);
    return true;
}

bool WebView::isSameSite(const std::string& url) const
{
    const auto origin = originOf(url);
    if (origin.empty() || origin != originOf(request_.url)) {
        core::Log::line("web page " + request_.url + ": script not from the page's site left out: " + url);
        return false;
    }
    return true;
}

void WebView::fetchScript(const std::string& url, int redirects)
{
    ui::sharedHttpClient().getPage(
        url, kTimeoutMs,
        whileCurrent([this, url, redirects](int status, const std::string& location, const std::string& body) {
            if (isRedirect(status) && !location.empty()) {
                // Each address on the way must be the page's own site too.
                const std::string next = resolveUrl(url, location);
                if (redirects < kMaxRedirects && isSameSite(next)) {
                    fetchScript(next, redirects + 1);
                    return;
                }
            } else if (status >= 200 && status < 300) {
                runLoadScript(body, url);
                return;
            }
            runPageScripts();
        }),
        whileCurrent([this](const net::Error&) { runPageScripts(); }), net::HttpClient::PastTheLimit::Fail);
}

double WebView::pageHeight() const
{
    const double width = std::max(frame().width() - 2 * kPageMargin, 1.0);
    if (height_.document != document_.get() || height_.width != width) {
        // Laying a long text out takes a while: once a document and width.
        const auto& text = document_->text();
        const std::size_t lines = text.empty() ? 0 : ui::textmeasure::lineCount(text, kPageFont, width);
        height_ = {document_.get(), width,
                   2 * kPageMargin + ui::textmeasure::lineHeight(kPageFont) * static_cast<double>(lines)};
    }
    return height_.height;
}

void WebView::pageEnded(const std::string& reason)
{
    // Told from deep in a script's call: the view fails once that is over.
    core::RunLoop::main().post(whileCurrent([this, reason] {
        loadFailed({net::code::kUnknown, net::kUrlErrorDomain, reason});
    }));
}

void WebView::loadFailed(const net::Error& error)
{
    failedAddress_ = request_.url;
    backToThePageShown();
    loadError_ = error;
    if (auto d = delegate()) {
        d->didFailLoadWithError(*this, error);
    }
}

} // namespace web
