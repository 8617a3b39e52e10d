#include "platform/web/WebView.h"

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "platform/ui/SharedHttpClient.h"
#include "platform/web/DeclaredAnswers.h"
#include "platform/web/DocumentTitle.h"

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

// The context of a page that has just come, with what the page declares.
std::shared_ptr<ScriptContext> contextOfPage(const std::string& page, const std::string& title)
{
    auto context = std::make_shared<ScriptContext>();
    for (auto& declared : declaredScriptAnswers(page)) {
        context->setAnswer(declared.script, std::move(declared.answer));
    }
    context->setAnswer("document.title", title);
    return context;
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
    loading_ = false;
    page_ = std::move(text);
    title_ = web::documentTitle(page_);
    context_ = contextOfPage(page_, title_);
    if (auto d = delegate()) {
        d->webViewDidFinishLoad(*this);
    }
}

void WebView::loadFailed(const net::Error& error)
{
    loading_ = false;
    if (auto d = delegate()) {
        d->didFailLoadWithError(*this, error);
    }
}

} // namespace web
