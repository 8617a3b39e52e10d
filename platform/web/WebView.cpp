#include "platform/web/WebView.h"

#include "platform/core/Log.h"
#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "platform/ui/SharedHttpClient.h"
#include "platform/ui/TextMeasure.h"
#include "platform/web/DocumentTitle.h"
#include "platform/web/PageScripts.h"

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

// A page's text as it is laid out: in the system font of 16 points, a
// margin of 8 points on each side.
constexpr double kPageMargin = 8;
const ui::Font kPageFont = ui::Font::system(16);

// Same scheme, host and port: a script from there runs in the page.
bool sameOrigin(const core::Url& a, const core::Url& b)
{
    return core::text::toLowerAscii(a.scheme) == core::text::toLowerAscii(b.scheme) &&
           core::text::toLowerAscii(a.host) == core::text::toLowerAscii(b.host) && a.port == b.port;
}

// The address of a script's src read against the page's address: a full
// address as written, "/path" on the page's site, any other beside the page.
std::string scriptAddress(const core::Url& page, const std::string& src)
{
    if (src.find("://") != std::string::npos) {
        return src;
    }
    std::string site = page.scheme + "://" + page.host + (page.port > 0 ? ":" + std::to_string(page.port) : "");
    if (src.starts_with("/")) {
        return site + src;
    }
    const auto folder = page.path.rfind('/');
    return site + (folder == std::string::npos ? "/" : page.path.substr(0, folder + 1)) + src;
}

} // namespace

WebView::WebView() : WebView(ui::Rect{0, 0, 320, 480}) {}

WebView::WebView(ui::Rect frame) : View(frame), context_(std::make_shared<ScriptContext>()) {}

WebView::~WebView() = default;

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
    loading_ = false;
}

void WebView::followLink(const std::string& url, NavigationType type) { navigate(UrlRequest{url}, type, nullptr); }

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script)
{
    scripts_.push_back(script);
    // The script may bring another page, which drops this one's context.
    const auto context = context_;
    return scriptText(context->evaluateScript(script));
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

core::Value WebView::callNativeFunction(const std::string& name, std::vector<core::Value> args)
{
    const auto context = context_;
    return context->call(name, std::move(args));
}

void WebView::runPageScript(const std::string& script)
{
    auto keepAlive = sharedSelf();
    const auto context = context_;
    context->runPageScript(script);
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
    loading_ = true;
    if (auto d = delegate()) {
        d->webViewDidStartLoad(*this);
    }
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
    // The failure is the link's own: a load started meanwhile does not drop it.
    core::RunLoop::main().post(core::whileAlive(weak_from_this(), [this, url = request.url] {
        if (auto d = delegate()) {
            d->didFailLoadWithError(*this, unsupported(url));
        }
    }));
}

void WebView::fetch(const std::string& url)
{
    ui::sharedHttpClient().get(
        url, kTimeoutMs, whileCurrent([this](int, const std::string&, const std::string& body) { pageArrived(body); }),
        whileCurrent([this](const net::Error& error) { loadFailed(error); }));
}

void WebView::pageArrived(std::string text)
{
    page_ = std::move(text);
    context_ = makeContext(web::documentTitle(page_));
    pageScripts_ = web::pageScripts(page_);
    nextScript_ = 0;
    runPageScripts();
}

std::shared_ptr<ScriptContext> WebView::makeContext(std::string title)
{
    ScriptPage page;
    page.address = request_.url;
    page.title = std::move(title);
    const std::weak_ptr<View> self = weak_from_this();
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
    const auto context = context_;
    const auto load = load_;
    while (nextScript_ < pageScripts_.size()) {
        const PageScript script = pageScripts_[nextScript_++];
        if (script.src.empty()) {
            context->runPageScript(script.text);
        } else if (fetchPageScript(script.src)) {
            return; // goes on when the script has come
        }
        if (load_ != load) {
            return; // the script moved to another page
        }
    }
    loading_ = false;
    if (auto d = delegate()) {
        d->webViewDidFinishLoad(*this);
    }
}

bool WebView::fetchPageScript(const std::string& src)
{
    const std::string url = scriptAddress(request_.parsedUrl(), src);
    const core::Url address = core::Url::parse(url);
    if (!isHttp(address.scheme) || !sameOrigin(address, request_.parsedUrl())) {
        core::Log::line("web page " + request_.url + ": script not from the page's site left out: " + url);
        return false;
    }
    ui::sharedHttpClient().get(url, kTimeoutMs,
                               whileCurrent([this, url](int status, const std::string&, const std::string& body) {
                                   if (status >= 200 && status < 300) {
                                       const auto context = context_;
                                       context->runPageScript(body, url);
                                   }
                                   runPageScripts();
                               }),
                               whileCurrent([this](const net::Error&) { runPageScripts(); }));
    return true;
}

double WebView::pageHeight() const
{
    const double width = std::max(frame().width() - 2 * kPageMargin, 1.0);
    const std::string text = readableText(page_);
    return 2 * kPageMargin + ui::textmeasure::boundingSize(text, kPageFont, ui::Size{width, 0}).height;
}

void WebView::loadFailed(const net::Error& error)
{
    loading_ = false;
    if (auto d = delegate()) {
        d->didFailLoadWithError(*this, error);
    }
}

} // namespace web
