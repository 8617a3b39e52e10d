/*
 * Serves one app over a socket: run sends a ready message, then answers each request with a result
 * or, for a load, a parsed document. Scripts run only after one setup request, which installs the
 * app's named functions as natives. Each native sends a numbered call and blocks in callApp until
 * the matching answer returns, answering any other requests that arrive first. Every outgoing
 * message passes through send, which replaces frames too large for their kind and ends the process
 * once the socket fails.
 */
#include "platform/web/page/PageServer.h"
#include "platform/web/page/HtmlParser.h"

#include "platform/web/shared/DocumentCodec.h"
#include "platform/web/shared/HtmlDocument.h"
#include "platform/web/shared/ValueCodec.h"

#include <cstdlib>
#include <stdexcept>

namespace web {

namespace {

// What the app takes of a value: a text of at most
// PageReplyBounds::kMaxResultValueBytes, a number, a boolean or nothing.
core::Value scalar(const core::Value& value)
{
    // Lists, dictionaries and over-long texts become the empty value rather than an error.
    if (value.isList() || value.isDictionary()) {
        return {};
    }
    if (value.isText() && value.text().size() > PageReplyBounds::kMaxResultValueBytes) {
        return {};
    }
    return value;
}

ResultReply result(const ScriptEngine::Result& outcome)
{
    ResultReply reply;
    reply.value = scalar(outcome.value);
    reply.exception = outcome.exception;
    // An over-long exception is cut to the bound, not replaced.
    if (reply.exception && reply.exception->size() > PageReplyBounds::kMaxExceptionBytes) {
        reply.exception->resize(PageReplyBounds::kMaxExceptionBytes);
    }
    return reply;
}

ResultReply refusal(const std::string& message)
{
    ResultReply reply;
    reply.exception = message;
    return reply;
}

std::vector<core::Value> valuesFrom(const PageMessage& message, std::size_t first)
{
    std::vector<core::Value> values;
    for (std::size_t i = first; i < message.fields.size(); ++i) {
        values.push_back(ValueCodec::decode(message.fields[i]));
    }
    return values;
}

// Whether the app takes the message: no longer than its kind may be.
bool fits(const std::string& frame, PageMessage::Kind kind)
{
    // The first four bytes of the frame are not counted against the kind's bound; an empty frame
    // never fits.
    return !frame.empty() && frame.size() - 4 <= PageReplyBounds::largestFrame(kind);
}

} // namespace

int PageServer::run()
{
    send(ReadyReply{}.message());
    while (auto request = receive()) {
        answer(*request);
    }
    return connection_.error().empty() ? 0 : 2;
}

std::optional<PageMessage> PageServer::receive()
{
    std::optional<PageMessage> message;
    if (connection_.receive(message) != PageConnection::Status::Done) {
        return std::nullopt;
    }
    return message;
}

void PageServer::send(const PageMessage& message)
{
    std::string frame = message.frame();
    // The replacing refusal keeps the request number, so the app can still pair it with its
    // request.
    if (!fits(frame, message.kind) && message.kind == PageMessage::Kind::Result) {
        auto stand = refusal("the answer is too large to send");
        stand.request = message.request;
        frame = stand.message().frame();
    } else if (!fits(frame, message.kind) && message.kind == PageMessage::Kind::Document) {
        // A page the app would not take shows as the blank page.
        frame = DocumentReply{message.request, HtmlDocument()}.message().frame();
    }
    // Exiting with 0 skips destructors and exit handlers; a vanished app is taken as a normal end.
    if (connection_.send(frame) != PageConnection::Status::Done) {
        std::_Exit(0); // the app is gone
    }
}

void PageServer::answer(const PageMessage& request)
{
    using Kind = PageMessage::Kind;
    ResultReply reply;
    // Load is the one kind answered with a document, and it needs no setup.
    if (request.kind == Kind::Load) {
        send(load(request));
        return;
    }
    if (request.kind == Kind::Setup) {
        reply = setUp(request);
    } else if (request.kind == Kind::Ping) {
        reply = ResultReply{}; // answered as it comes: the process is there and listens
    } else if (!setUp_) {
        reply = refusal("the page is not set up");
    } else if (request.kind == Kind::Evaluate) {
        reply = result(engine_->evaluate(request.field(0), request.field(1)));
    } else if (request.kind == Kind::Call) {
        reply = result(engine_->call(request.field(0), valuesFrom(request, 1)));
    } else if (request.kind == Kind::Define) {
        const std::string& name = request.field(0);
        // The reply value is whatever setGlobalFunction returns; calls of the defined name go to
        // the app's space.
        reply.value = core::Value(engine_->setGlobalFunction(name, nativeOf(PageMessage::kAppSpace, name)));
    } else {
        reply = refusal("not a request");
    }
    reply.request = request.request;
    send(reply.message());
}

ResultReply PageServer::setUp(const PageMessage& request)
{
    // The flag is set before the script runs, so a setup whose script throws still counts and
    // cannot be retried.
    if (setUp_) {
        return refusal("the page is set up already");
    }
    setUp_ = true;
    std::vector<std::pair<std::string, ScriptEngine::Native>> host;
    // Field 0 is the setup script; each later field names a host function.
    for (std::size_t i = 1; i < request.fields.size(); ++i) {
        host.emplace_back(request.fields[i], nativeOf(PageMessage::kHostSpace, request.fields[i]));
    }
    return result(engine_->runWithHost(request.field(0), host));
}

PageMessage PageServer::load(const PageMessage& request) const
{
    // However large the page, the app is sent its beginning, within what it takes.
    HtmlDocument document = parseHtml(request.field(1), request.field(0));
    DocumentCodec::fit(document);
    return DocumentReply{request.request, std::move(document)}.message();
}

ScriptEngine::Native PageServer::nativeOf(std::string space, std::string name)
{
    // The native captures this, so it must not be called after the server is destroyed.
    return [this, space = std::move(space), name = std::move(name)](const std::vector<core::Value>& args) {
        return callApp(space, name, args);
    };
}

core::Value PageServer::callApp(const std::string& space, const std::string& name, const std::vector<core::Value>& args)
{
    if (args.size() > PageReplyBounds::kMaxCallArguments) {
        throw std::runtime_error(name + ": more than " + std::to_string(PageReplyBounds::kMaxCallArguments) +
                                 " arguments cannot be sent to the app");
    }
    // Numbers count up from 1, one per call, including calls made from nested answers.
    const CallReply call{++lastCall_, space, name, args};
    const PageMessage message = call.message();
    if (!fits(message.frame(), message.kind)) {
        throw std::runtime_error(name + ": the arguments are too large to send to the app");
    }
    send(message);
    // Requests arriving while waiting are answered in place, and their scripts may call the app
    // again, nesting callApp.
    while (auto reply = receive()) {
        if (reply->kind != PageMessage::Kind::Answer) {
            answer(*reply); // the app asks again before it answers
            continue;
        }
        // An answer with any other number ends the process with status 2.
        if (reply->request != call.request) {
            std::_Exit(2); // the app answers a call this page did not make
        }
        // An exception answer is thrown with the app's text as its message.
        if (reply->field(0) == PageMessage::kException) {
            throw std::runtime_error(reply->field(1));
        }
        return ValueCodec::decode(reply->field(1));
    }
    std::_Exit(0); // the app is gone
}

} // namespace web
