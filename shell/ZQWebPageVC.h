#pragma once

#include "platform/core/Value.h"
#include "platform/net/Error.h"
#include "platform/web/NavigationType.h"
#include "platform/web/UrlRequest.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"
#include "shell/ZQPushTargetVC.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The base of the screens that show a web page (the in-app web page, the
// activity page). It makes the page view when the view loads, filling the
// screen, with the screen as its delegate, and carries what every such
// screen does:
//
// - The decision per link: shouldOpenLink(request, type) hears every
//   navigation before anything loads; yes by default.
// - Native functions: addNativeFunction(name, fn) offers the page a
//   function of the screen. It is installed in the script context of every
//   page that comes, belonging to the screen: once the screen is gone a
//   call does nothing.
// - After each load: the native functions are installed, then
//   pageDidLoad() runs, where a screen runs its scripts (runScriptCall
//   writes every argument as an escaped script string literal) and shows
//   the page's title as its own (showPageTitle). Scripts run without waiting: each hands
//   its result to a completion, in the order asked, while the screen lives.
// - Loads starting and failing: pageDidStartLoad(), pageDidFail(error).
//
// The push road may present such a screen (ZQPushTargetVC's shareBaidu).
class ZQWebPageVC : public ZQPushTargetVC, public web::WebViewDelegate {
public:
    using NativeFunction = std::function<core::Value(const std::vector<core::Value>& args)>;
    // Hears a script's result as text ("" for none).
    using ScriptDone = std::function<void(const std::string& result)>;

    explicit ZQWebPageVC(std::string layoutName = {});
    ~ZQWebPageVC() override;
    [[nodiscard]] std::string className() const override { return "ZQWebPageVC"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The page view, owned by the screen's view; null before the view loads.
    [[nodiscard]] web::WebView* webView() const { return webView_.lock().get(); }

    // Loads the address as written (nothing is escaped or added).
    void loadAddress(const std::string& url);

    // The web view's delegate: the hooks below.
    [[nodiscard]] bool shouldStartLoadWithRequest(web::WebView& webView, const web::UrlRequest& request,
                                                  web::NavigationType type) final;
    void webViewDidStartLoad(web::WebView& webView) final;
    void webViewDidFinishLoad(web::WebView& webView) final;
    void didFailLoadWithError(web::WebView& webView, const net::Error& error) final;

protected:
    // Whether the web view goes on with the navigation; yes by default.
    [[nodiscard]] virtual bool shouldOpenLink(const web::UrlRequest& request, web::NavigationType type);
    virtual void pageDidStartLoad() {}
    // The page has come and the native functions are installed in it.
    virtual void pageDidLoad() {}
    virtual void pageDidFail(const net::Error& /*error*/) {}

    // Offers the page the function under `name`, from the next page on
    // (and in the page shown, if any). Functions may capture `this`: they
    // run only while the screen lives.
    void addNativeFunction(const std::string& name, NativeFunction function);

    // Runs the script in the page shown without waiting; `done` hears its
    // result on the main run loop, while the screen lives.
    void runScript(const std::string& script, ScriptDone done = {});
    // Runs "name('arg', ...)" with each argument escaped as a script string.
    void runScriptCall(const std::string& name, const std::vector<std::string>& args);
    // Shows the page's "document.title", as its script answers it, cut to
    // what a person reads (web::PageTitle), as the screen's title.
    void showPageTitle();
    // While a native function runs: the address of the page whose script
    // called it, as the page's own process was loaded with it (what the
    // page did since cannot change it); empty outside such a call. What a
    // page may be given is decided from this address alone.
    [[nodiscard]] const std::string& callingPage() const { return callingPage_; }

private:
    void installNativeFunctions(web::WebView& view);
    // The function as installed in the context: it knows the page calling.
    NativeFunction calledFrom(const web::ScriptContext& context, NativeFunction function);

    std::weak_ptr<web::WebView> webView_;
    std::vector<std::pair<std::string, NativeFunction>> nativeFunctions_;
    std::string callingPage_;
};
