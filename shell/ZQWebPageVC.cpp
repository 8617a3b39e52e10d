#include "shell/ZQWebPageVC.h"

#include "platform/web/ScriptCall.h"

ZQWebPageVC::ZQWebPageVC(std::string layoutName) : ZQPushTargetVC(std::move(layoutName)) {}

ZQWebPageVC::~ZQWebPageVC() = default;

void ZQWebPageVC::viewDidLoad()
{
    ZQPushTargetVC::viewDidLoad();
    auto page = std::make_shared<web::WebView>(view()->bounds());
    page->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    page->setDelegate(as<web::WebViewDelegate>());
    view()->addSubview(page);
    webView_ = page;
}

void ZQWebPageVC::viewWillAppear(bool animated)
{
    ZQPushTargetVC::viewWillAppear(animated);
    if (auto page = webView_.lock()) {
        page->setFrame(view()->bounds());
    }
}

void ZQWebPageVC::loadAddress(const std::string& url)
{
    if (auto page = webView_.lock()) {
        page->loadRequest({url});
    }
}

bool ZQWebPageVC::shouldStartLoadWithRequest(web::WebView&, const web::UrlRequest& request, web::NavigationType type)
{
    return shouldOpenLink(request, type);
}

void ZQWebPageVC::webViewDidStartLoad(web::WebView&) { pageDidStartLoad(); }

void ZQWebPageVC::webViewDidFinishLoad(web::WebView& webView)
{
    installNativeFunctions(webView);
    pageDidLoad();
}

void ZQWebPageVC::didFailLoadWithError(web::WebView&, const net::Error& error) { pageDidFail(error); }

bool ZQWebPageVC::shouldOpenLink(const web::UrlRequest&, web::NavigationType) { return true; }

void ZQWebPageVC::addNativeFunction(const std::string& name, NativeFunction function)
{
    nativeFunctions_.emplace_back(name, function);
    if (auto page = webView_.lock()) {
        page->scriptContext().setFunction(name, weak_from_this(), std::move(function));
    }
}

void ZQWebPageVC::installNativeFunctions(web::WebView& view)
{
    for (const auto& [name, function] : nativeFunctions_) {
        view.scriptContext().setFunction(name, weak_from_this(), function);
    }
}

std::string ZQWebPageVC::runScript(const std::string& script)
{
    auto page = webView_.lock();
    return page ? page->stringByEvaluatingJavaScriptFromString(script) : std::string();
}

std::string ZQWebPageVC::runScriptCall(const std::string& name, const std::vector<std::string>& args)
{
    return runScript(web::scriptCallText(name, args));
}

std::string ZQWebPageVC::pageTitle() { return runScript("document.title"); }
