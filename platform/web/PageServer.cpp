/*
 * Serves the app from inside a page process, over the socket, one framed PageMessage at a time.
 * run announces Ready, then answers each request until the app closes the socket or the framing
 * breaks. A Setup request must come once before any script work; Load needs no setup. Script
 * functions that belong to the app are forwarded to it as NativeCall messages, and the process
 * blocks until the Answer arrives, answering any other requests the app sends while it waits.
 */
#include "platform/web/PageServer.h"

#include "platform/web/DocumentCodec.h"
#include "platform/web/HtmlDocument.h"
#include "platform/web/ValueCodec.h"

#include <cerrno>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace web {

namespace {

PageMessage result(const ScriptEngine::Result& outcome)
{
    // A thrown exception goes back as its text under kException; otherwise the encoded value goes
    // back under kValue.
    if (outcome.exception) {
        return {PageMessage::Kind::Result, {PageMessage::kException, *outcome.exception}};
    }
    return {PageMessage::Kind::Result, {PageMessage::kValue, ValueCodec::encode(outcome.value)}};
}

PageMessage refusal(const std::string& message)
{
    return {PageMessage::Kind::Result, {PageMessage::kException, message}};
}

// For a Call, field 0 is the function name and the arguments start at field 1.
std::vector<core::Value> valuesFrom(const PageMessage& message, std::size_t first)
{
    std::vector<core::Value> values;
    for (std::size_t i = first; i < message.fields.size(); ++i) {
        values.push_back(ValueCodec::decode(message.fields[i]));
    }
    return values;
}

} // namespace

int PageServer::run()
{
    send({PageMessage::Kind::Ready, {}});
    while (auto request = receive()) {
        answer(*request);
    }
    // Exit code 2 means the message stream broke; 0 means the app closed the socket.
    return reader_.failed() ? 2 : 0;
}

std::optional<PageMessage> PageServer::receive()
{
    char buffer[1 << 16];
    while (true) {
        // One read may bring several messages, so the messages already buffered are handed out
        // before reading again.
        if (auto message = reader_.next()) {
            return message;
        }
        if (reader_.failed()) {
            return std::nullopt;
        }
        const ssize_t got = ::read(socket_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // 0 means the app closed its end; any error other than EINTR also ends receiving.
        if (got <= 0) {
            return std::nullopt;
        }
        reader_.feed({buffer, static_cast<std::size_t>(got)});
    }
}

void PageServer::send(const PageMessage& message)
{
    std::string frame = message.frame();
    // An empty frame means the message could not be framed. A refusal is sent in its place so the
    // app still gets an answer.
    if (frame.empty()) {
        frame = refusal("the answer is too large to send").frame();
    }
    std::size_t sent = 0;
    while (sent < frame.size()) {
        // MSG_NOSIGNAL turns a closed socket into a failed send instead of SIGPIPE, and the
        // process then leaves through _Exit below.
        const ssize_t wrote = ::send(socket_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            std::_Exit(0); // the app is gone
        }
        sent += static_cast<std::size_t>(wrote);
    }
}

void PageServer::answer(const PageMessage& request)
{
    using Kind = PageMessage::Kind;
    if (request.kind == Kind::Setup) {
        send(setUp(request));
        return;
    }
    if (request.kind == Kind::Load) {
        send(load(request));
        return;
    }
    // Every request other than Setup and Load is refused until Setup has run.
    if (!setUp_) {
        send(refusal("the page is not set up"));
        return;
    }
    switch (request.kind) {
    case Kind::Evaluate: send(result(engine_->evaluate(request.field(0), request.field(1)))); return;
    case Kind::Call: send(result(engine_->call(request.field(0), valuesFrom(request, 1)))); return;
    case Kind::Define: {
        const std::string& name = request.field(0);
        // The new global forwards its calls to the app under kAppSpace.
        send(result({core::Value(engine_->setGlobalFunction(name, nativeOf(PageMessage::kAppSpace, name))), {}}));
        return;
    }
    default: send(refusal("not a request")); return;
    }
}

PageMessage PageServer::setUp(const PageMessage& request)
{
    // setUp_ is set before the host script runs, so a Setup arriving during a nested call is
    // refused.
    if (setUp_) {
        return refusal("the page is set up already");
    }
    setUp_ = true;
    std::vector<std::pair<std::string, ScriptEngine::Native>> host;
    for (std::size_t i = 1; i < request.fields.size(); ++i) {
        host.emplace_back(request.fields[i], nativeOf(PageMessage::kHostSpace, request.fields[i]));
    }
    return result(engine_->runWithHost(request.field(0), host));
}

PageMessage PageServer::load(const PageMessage& request) const
{
    const HtmlDocument document(request.field(1), request.field(0));
    return {PageMessage::Kind::Document, {DocumentCodec::encode(document)}};
}

ScriptEngine::Native PageServer::nativeOf(std::string space, std::string name)
{
    // The closure holds `this`, so the server must outlive every use the engine makes of it.
    return [this, space = std::move(space), name = std::move(name)](const std::vector<core::Value>& args) {
        return callApp(space, name, args);
    };
}

core::Value PageServer::callApp(const std::string& space, const std::string& name, const std::vector<core::Value>& args)
{
    PageMessage call{PageMessage::Kind::NativeCall, {space, name}};
    for (const auto& arg : args) {
        call.fields.push_back(ValueCodec::encode(arg));
    }
    send(call);
    // This loop makes calls re-entrant: a request the app sends before it answers is served
    // recursively here, and an exception from the app is rethrown into the script.
    while (auto message = receive()) {
        if (message->kind != PageMessage::Kind::Answer) {
            answer(*message); // the app asks again before it answers
            continue;
        }
        if (message->field(0) == PageMessage::kException) {
            throw std::runtime_error(message->field(1));
        }
        return ValueCodec::decode(message->field(1));
    }
    std::_Exit(0); // the app is gone
}

} // namespace web
