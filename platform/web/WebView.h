#pragma once

#include "platform/ui/View.h"
#include "platform/web/NavigationType.h"
#include "platform/web/UrlRequest.h"
#include "platform/web/WebViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace web {

// Shows web pages. Every navigation (a load from code, a link the person
// follows) first goes to the delegate with its address exactly as written;
// only when it agrees does anything load. A page at an http or https
// address is fetched through the shared HTTP client; one given as text
// loads at once. Once a page has come its document title is known, its
// script context is made, and the delegate hears that it finished.
//
// Scripts: no engine runs here. Every evaluated script is recorded in
// order; "document.title" is answered with the page's title, anything else
// by the script context of the page shown, which the context maker (set
// by whoever provides scripting) makes for each loaded page. A new load
// drops the previous page's context.
//
// Loads answer on the main run loop and hold the view weakly: nothing
// happens once it is gone, nor for a load that a newer one replaced.
class WebView : public ui::View {
public:
    // Answers one script of the page shown.
    using ScriptEvaluator = std::function<std::string(const std::string& script)>;
    // Makes the evaluator of a page that has just loaded.
    using ScriptContextMaker = std::function<ScriptEvaluator(WebView& webView)>;
    static constexpr int kTimeoutMs = 15000;

    WebView();
    explicit WebView(ui::Rect frame);
    ~WebView() override;
    [[nodiscard]] std::string className() const override { return "WebView"; }

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    [[nodiscard]] std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setScriptContextMaker(ScriptContextMaker maker) { contextMaker_ = std::move(maker); }
    [[nodiscard]] bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // Loading.
    void loadRequest(const UrlRequest& request);
    // The page as text; its address is the base address ("about:blank" when empty).
    void loadHTMLString(std::string html, std::string baseUrl = {});
    void reload();
    void stopLoading();
    // The person follows a link of the page (or the page moves itself, with
    // type Other): the same road as loadRequest.
    void followLink(const std::string& url, NavigationType type = NavigationType::LinkClicked);

    [[nodiscard]] bool isLoading() const { return loading_; }
    // The request of the page shown or loading.
    [[nodiscard]] const UrlRequest& request() const { return request_; }
    [[nodiscard]] const std::string& pageText() const { return page_; }
    [[nodiscard]] const std::string& documentTitle() const { return title_; }

    // Scripts.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    [[nodiscard]] const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

    [[nodiscard]] std::string displayText() const override { return title_; }
    [[nodiscard]] std::string stateWords() const override;

private:
    void navigate(const UrlRequest& request, NavigationType type, const std::string* text);
    void fetch(const std::string& url);
    void pageArrived(std::string text);
    void loadFailed(const net::Error& error);
    // `step` run later only while this view lives and the load running now
    // is still the current one.
    template <typename Step>
    [[nodiscard]] auto whileCurrent(Step step);

    std::weak_ptr<WebViewDelegate> delegate_;
    ScriptContextMaker contextMaker_;
    ScriptEvaluator pageScripts_;
    bool scalesPageToFit_ = false;
    UrlRequest request_;
    std::string page_;
    std::string title_;
    bool loading_ = false;
    std::uint64_t load_ = 0;
    std::vector<std::string> scripts_;
};

} // namespace web
