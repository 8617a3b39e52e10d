/*
 * Builds the screen's page view and passes its delegate calls on to the page hooks that screens
 * override, installing the screen's native functions into the script context after every finished
 * load. Functions offered with addNativeFunction are kept in a list, so each new page gets them
 * again. Each one is wrapped so that callingPage names the calling page's loaded address for the
 * length of the call. Results of runScript reach their completion only while the screen lives.
 */
#include "shell/ZQWebPageVC.h"

#include "platform/core/Owner.h"
#include "platform/web/ScriptCall.h"
#include "platform/web/shared/PageTitle.h"

#include <utility>

ZQWebPageVC::ZQWebPageVC(std::string layoutName) : ZQPushTargetVC(std::move(layoutName)) {}

ZQWebPageVC::~ZQWebPageVC() = default;

void ZQWebPageVC::viewDidLoad()
{
    ZQPushTargetVC::viewDidLoad();
    // The page starts at the view's bounds and resizes with it. The view owns it; the screen keeps
    // only a weak pointer.
    auto page = std::make_shared<web::WebView>(view()->bounds());
    page->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    // as() throws when the screen lacks the interface; this class implements WebViewDelegate, so
    // the call holds for every subclass.
    page->setDelegate(as<web::WebViewDelegate>());
    view()->addSubview(page);
    webView_ = page;
}

void ZQWebPageVC::viewWillAppear(bool animated)
{
    ZQPushTargetVC::viewWillAppear(animated);
    // Refits the page to the bounds as they stand at each appearance; before the view loads there
    // is no page and nothing happens.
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
    // Installing before pageDidLoad lets the scripts that the hook runs already reach the native
    // functions.
    installNativeFunctions(webView);
    pageDidLoad();
}

void ZQWebPageVC::didFailLoadWithError(web::WebView&, const net::Error& error) { pageDidFail(error); }

bool ZQWebPageVC::shouldOpenLink(const web::UrlRequest&, web::NavigationType) { return true; }

void ZQWebPageVC::addNativeFunction(const std::string& name, NativeFunction function)
{
    // The entry is kept even before the view loads, so every later page gets it. Adding a name
    // twice keeps both entries, and each load installs them in list order.
    nativeFunctions_.emplace_back(name, function);
    if (auto page = webView_.lock()) {
        auto& context = page->scriptContext();
        context.setFunction(name, weak_from_this(), calledFrom(context, std::move(function)));
    }
}

void ZQWebPageVC::installNativeFunctions(web::WebView& view)
{
    auto& context = view.scriptContext();
    for (const auto& [name, function] : nativeFunctions_) {
        context.setFunction(name, weak_from_this(), calledFrom(context, function));
    }
}

ZQWebPageVC::NativeFunction ZQWebPageVC::calledFrom(const web::ScriptContext& context, NativeFunction function)
{
    // The context owns the function: it lives while the function runs, and
    // the screen too (the context runs it only while its owner lives).
    return [this, &context, function = std::move(function)](const std::vector<core::Value>& args) {
        // The guard swaps in the context's loaded address and restores the outer value when it is
        // destroyed, even if the function throws. A nested call therefore sees its own page, and
        // callingPage is empty again after the outermost call.
        struct Calling {
            std::string& page;
            std::string outer;
            ~Calling() { page = std::move(outer); }
        } calling{callingPage_, std::exchange(callingPage_, context.loadedAddress())};
        return function(args);
    };
}

void ZQWebPageVC::runScript(const std::string& script, ScriptDone done)
{
    auto page = webView_.lock();
    // Before the view loads there is no page: the script is dropped and done never runs.
    if (!page) {
        return;
    }
    // An empty done is allowed; the result is then dropped.
    page->evaluate(script, core::whileAlive(weak_from_this(), [done = std::move(done)](const std::string& result) {
                       if (done) {
                           done(result);
                       }
                   }));
}

void ZQWebPageVC::runScriptCall(const std::string& name, const std::vector<std::string>& args)
{
    runScript(web::scriptCallText(name, args));
}

void ZQWebPageVC::showPageTitle()
{
    // runScript holds the screen weakly: the title comes only while it lives.
    runScript("document.title", [this](const std::string& title) { setTitle(web::PageTitle::capped(title)); });
}
