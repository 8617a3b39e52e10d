#pragma once

#include "platform/core/Value.h"
#include "platform/web/PageProcess.h"
#include "platform/web/PressOutcome.h"
#include "tests/support/Waits.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace web {
class ScriptContext;
class WebView;
} // namespace web

namespace uitest {

// A page's answers asked as the app asks them: the request goes out without
// waiting and the main run loop turns until its completion came, within
// kCompletionMs (a test that hears none fails, with what it asked).

// Turns the main run loop until `done` holds; false when it did not within kCompletionMs.
bool runUntilDone(const std::function<bool()>& done);
// The value of the app's script in the page (ScriptContext::evaluateLater);
// unset after an exception, which the context's handler heard. The context
// is held by a shared pointer, as a web view holds it.
core::Value evaluateInPage(web::ScriptContext& context, const std::string& script);
// The value of one of the page's own scripts (ScriptContext::runOwnScriptLater).
core::Value runOnPage(web::ScriptContext& context, const std::string& script);
// The same in the page shown, whose context lives until the script ran even
// if the script closes the screen or brings another page.
core::Value runOnPage(web::WebView& view, const std::string& script);
// The result of the app's script in the page shown (WebView::evaluate), as text.
std::string evaluateInPage(web::WebView& view, const std::string& script);
// What the person's press of a control of the page shown did (WebView::press).
web::PressOutcome pressOnPage(web::WebView& view, std::size_t control);

// The page process's Result for `request` (PageProcess::exchangeLater),
// `onCall` answering the page's calls on the way; nothing once the process
// ended. An answer that is no Result ends it as broken, as the app does.
std::optional<web::ResultReply> exchangeWithPage(web::PageProcess& page, const web::PageMessage& request,
                                                 std::chrono::milliseconds deadline,
                                                 web::PageProcess::CallHandler onCall);
// The document the page process parsed the page's bytes into (PageProcess::loadLater); nothing once it ended.
std::optional<web::HtmlDocument> loadInPage(web::PageProcess& page, const std::string& address, const std::string& html,
                                            std::chrono::milliseconds deadline, web::PageProcess::CallHandler onCall);
// Whether the page process started and answered a ping within kCompletionMs
// (PageProcess::ping, as the app's pool asks a process before it hands it out).
bool answersPing(web::PageProcess& page);

} // namespace uitest
