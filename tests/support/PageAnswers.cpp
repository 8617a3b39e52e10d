/*
 * Each helper here starts one asynchronous request to a page or page process and then turns the
 * main run loop until that request's completion has fired. The shared awaitAnswer template does
 * the waiting for all of them. It stores the answer in a slot owned by the completion and by the
 * waiter together, and gives up after kCompletionMs. A timeout is a nonfatal test failure naming
 * what was asked, so the test carries on with a fallback value.
 */
#include "tests/support/PageAnswers.h"

#include "platform/core/RunLoop.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace uitest {

namespace {

// Waits for what `ask` hands its completion; `fallback` when nothing came in time.
template <typename Answer>
Answer awaitAnswer(const std::function<void(std::function<void(const Answer&)>)>& ask, const std::string& asked,
                   Answer fallback = {})
{
    // The slot is held by a shared pointer so that a completion firing after the wait gave up
    // still writes into live storage rather than into this finished frame.
    const auto heard = std::make_shared<std::optional<Answer>>();
    ask([heard](const Answer& answer) { *heard = answer; });
    // ADD_FAILURE does not stop the test, so the caller gets the fallback: a default-constructed
    // Answer unless one is given, such as false for a ping.
    if (!runUntilDone([heard] { return heard->has_value(); })) {
        ADD_FAILURE() << "no answer came to " << asked << " within " << kCompletionMs << " ms";
        return fallback;
    }
    return std::move(**heard);
}

} // namespace

// Every wait in this file ends here, so they all share the one kCompletionMs bound.
bool runUntilDone(const std::function<bool()>& done) { return core::RunLoop::main().runUntil(done, kCompletionMs); }

core::Value evaluateInPage(web::ScriptContext& context, const std::string& script)
{
    // Capturing by reference is sound because awaitAnswer calls `ask` at once, before it returns;
    // only `heard` is kept past that call.
    return awaitAnswer<core::Value>([&](auto heard) { context.evaluateLater(script, std::move(heard)); }, script);
}

core::Value runOnPage(web::ScriptContext& context, const std::string& script)
{
    return awaitAnswer<core::Value>([&](auto heard) { context.runOwnScriptLater(script, std::move(heard)); }, script);
}

core::Value runOnPage(web::WebView& view, const std::string& script)
{
    // The local shared pointer keeps the context alive for the whole wait, whatever the script
    // does to the view.
    const auto context = view.sharedScriptContext();
    return runOnPage(*context, script);
}

std::string evaluateInPage(web::WebView& view, const std::string& script)
{
    return awaitAnswer<std::string>([&](auto heard) { view.evaluate(script, std::move(heard)); }, script);
}

web::PressOutcome pressOnPage(web::WebView& view, std::size_t control)
{
    return awaitAnswer<web::PressOutcome>([&](auto heard) { view.press(control, std::move(heard)); },
                                          "the press of control " + std::to_string(control));
}

std::optional<web::ResultReply> exchangeWithPage(web::PageProcess& page, const web::PageMessage& request,
                                                 std::chrono::milliseconds deadline,
                                                 web::PageProcess::CallHandler onCall)
{
    using Answer = std::optional<web::PageMessage>;
    const auto answer = awaitAnswer<Answer>(
        [&](auto heard) { page.exchangeLater(request, deadline, std::move(onCall), std::move(heard)); },
        "a request of kind " + std::to_string(static_cast<int>(request.kind)));
    // An empty answer means the process ended before replying.
    if (!answer) {
        return std::nullopt;
    }
    // A reply that does not read as a Result leaves `result` empty, so the caller sees nothing,
    // just as after an ended process, but the process is also ended as broken.
    auto result = web::ResultReply::read(*answer);
    if (!result) {
        page.end(web::PageProcess::End::Broken);
    }
    return result;
}

std::optional<web::HtmlDocument> loadInPage(web::PageProcess& page, const std::string& address, const std::string& html,
                                            std::chrono::milliseconds deadline, web::PageProcess::CallHandler onCall)
{
    using Document = std::optional<web::HtmlDocument>;
    return awaitAnswer<Document>(
        [&](auto heard) {
            // loadLater's completion takes the document by value, so this wrapper forwards it to
            // `heard`, which takes it by const reference.
            page.loadLater({web::PageMessage::Kind::Load, {address, html}}, deadline, std::move(onCall),
                           [heard = std::move(heard)](Document document) { heard(document); });
        },
        "the load of " + address);
}

bool answersPing(web::PageProcess& page)
{
    // The ping's own deadline equals the wait's bound, and a missing answer counts as false.
    return awaitAnswer<bool>([&](auto heard) { page.ping(std::chrono::milliseconds(kCompletionMs), heard); }, "a ping",
                             false);
}

} // namespace uitest
