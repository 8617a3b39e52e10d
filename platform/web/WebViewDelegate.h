#pragma once

#include "platform/net/Error.h"
#include "platform/web/NavigationType.h"
#include "platform/web/UrlRequest.h"

namespace web {

class WebView;

// Decides every navigation of a web view before anything loads, and hears
// how loads go. Every operation is optional: by default every navigation
// goes ahead. A web view holds its delegate weakly.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    [[nodiscard]] virtual bool shouldStartLoadWithRequest(WebView& webView, const UrlRequest& request,
                                                          NavigationType type);
    virtual void webViewDidStartLoad(WebView& webView);
    virtual void webViewDidFinishLoad(WebView& webView);
    virtual void didFailLoadWithError(WebView& webView, const net::Error& error);
};

} // namespace web
