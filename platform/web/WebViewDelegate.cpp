/*
 * Supplies the delegate's default hooks: every navigation is allowed to load, and load start,
 * finish and failure notifications do nothing.
 */
#include "platform/web/WebViewDelegate.h"

namespace web {

bool WebViewDelegate::shouldStartLoadWithRequest(WebView&, const UrlRequest&, NavigationType) { return true; }

void WebViewDelegate::webViewDidStartLoad(WebView&) {}

void WebViewDelegate::webViewDidFinishLoad(WebView&) {}

void WebViewDelegate::didFailLoadWithError(WebView&, const net::Error&) {}

} // namespace web
