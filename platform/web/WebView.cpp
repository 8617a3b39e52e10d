#include "platform/web/WebView.h"

#include "platform/core/Owner.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Layout.h"
#include "platform/ui/SharedHttpClient.h"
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

} // namespace

WebView::WebView() : View(ui::Rect{0, 0, 320, 480}) {}

WebView::WebView(ui::Rect frame) : View(frame) {}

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
    if (core::text::trim(script) == "document.title") {
        return title_;
    }
    return pageScripts_ ? pageScripts_(script) : std::string();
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
    stopLoading();
    request_ = request;
    pageScripts_ = nullptr;
    loading_ = true;
    if (auto d = delegate()) {
        d->webViewDidStartLoad(*this);
    }
    const auto scheme = request.parsedUrl().scheme;
    if (!text && isHttp(scheme)) {
        fetch(request.url);
        return;
    }
    const bool blank = scheme == "about";
    std::string page = text ? *text : std::string();
    const std::string url = request.url;
    core::RunLoop::main().post(whileCurrent([this, page = std::move(page), loads = text || blank, url] {
        if (loads) {
            pageArrived(page);
        } else {
            loadFailed(unsupported(url));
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
    pageScripts_ = contextMaker_ ? contextMaker_(*this) : nullptr;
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
