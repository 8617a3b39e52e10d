#include "platform/web/ScriptContext.h"

#include "platform/core/Log.h"
#include "platform/web/DocumentCodec.h"
#include "platform/web/PageTitle.h"
#include "platform/web/ValueCodec.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace web {

namespace {

// Sets up the page's `document`, `location` and `window` over the host's
// functions, which the page does not see.
constexpr const char* kDocument = R"js((function (host) {
    'use strict';
    var global = globalThis;
    function go(url) {
        if (url !== undefined) {
            host.navigate(url);
        }
    }
    var location = {
        assign: go,
        replace: go,
        toString: function () { return host.address(); }
    };
    Object.defineProperty(location, 'href', {
        get: function () { return host.address(); },
        set: go,
        enumerable: true
    });
    var body = {};
    Object.defineProperty(body, 'scrollHeight', {
        get: function () { return Number(host.scrollHeight()); },
        enumerable: true
    });
    var document = { body: body };
    Object.defineProperty(document, 'title', {
        get: function () { return host.title(); },
        set: function (title) { host.setTitle(title); },
        enumerable: true
    });
    Object.defineProperty(document, 'location', {
        get: function () { return location; },
        set: go,
        enumerable: true
    });
    Object.defineProperty(global, 'document', { value: document, enumerable: true });
    Object.defineProperty(global, 'location', {
        get: function () { return location; },
        set: go,
        enumerable: true
    });
    Object.defineProperty(global, 'window', { value: global, enumerable: true });
    global.open = function (url) {
        go(url);
        return null;
    };
}))js";

// The first argument's text; "undefined" when the page passed none.
std::string firstText(const std::vector<core::Value>& args)
{
    return args.empty() ? std::string("undefined") : args.front().text();
}

// The functions of the page's document that come back here.
const char* const kHostFunctions[] = {"address", "title", "setTitle", "scrollHeight", "navigate"};

} // namespace

ScriptContext::ScriptContext(ScriptPage page, ScriptLimits limits, PageLimits pageLimits)
    : page_(std::move(page)), limits_(limits), pageLimits_(pageLimits)
{
}

ScriptContext::~ScriptContext() = default;

PageProcess& ScriptContext::process()
{
    if (!process_) {
        process_ = PageProcess::start(pageLimits_, limits_);
    }
    return *process_;
}

std::string ScriptContext::endReason() const
{
    return process_ ? PageProcess::describe(process_->endReason()) : std::string();
}

std::shared_ptr<const HtmlDocument> ScriptContext::load(const std::string& html)
{
    std::optional<PageMessage> answer;
    if (process().waitUntilReady()) {
        deadline_ = Clock::now() + pageLimits_.loadDeadline;
        // The parser reads no more of a page than its bound.
        const PageMessage message{PageMessage::Kind::Load,
                                  {page_.address, html.substr(0, std::min(html.size(), HtmlDocument::kMaxBytes))}};
        answer = process().exchange(message, pageLimits_.loadDeadline,
                                    [this](const PageMessage& call) { return answerCall(call); });
    }
    if (answer) {
        auto document =
            answer->kind == PageMessage::Kind::Document ? DocumentCodec::decode(answer->field(0)) : std::nullopt;
        if (document) {
            page_.title = PageTitle::capped(document->title());
            return std::make_shared<const HtmlDocument>(std::move(*document));
        }
        process().end(PageProcess::End::Broken); // not the document it was asked for
    }
    processEnded({});
    return std::make_shared<const HtmlDocument>();
}

bool ScriptContext::setUp()
{
    if (setUp_) {
        return true;
    }
    setUp_ = true;
    PageMessage message{PageMessage::Kind::Setup, {kDocument}};
    for (const char* name : kHostFunctions) {
        message.fields.emplace_back(name);
    }
    const auto answer = request(message);
    if (!answer) {
        return false;
    }
    if (answer->field(0) == PageMessage::kException) {
        core::Log::line("script context: the page's document was not set up: " + answer->field(1));
    }
    // The names first: the functions may change while one is defined.
    std::vector<std::string> names;
    for (const auto& [name, installed] : functions_) {
        names.push_back(name);
    }
    for (const auto& name : names) {
        define(name);
    }
    return !hasEnded();
}

std::optional<PageMessage> ScriptContext::request(const PageMessage& message)
{
    if (message.kind != PageMessage::Kind::Setup && !setUp()) {
        return std::nullopt;
    }
    if (!process().waitUntilReady()) {
        return std::nullopt;
    }
    auto allowed = pageLimits_.scriptDeadline;
    if (deadline_) {
        allowed = std::min(allowed, std::chrono::duration_cast<std::chrono::milliseconds>(*deadline_ - Clock::now()));
    }
    ++depth_;
    auto answer = process().exchange(message, std::max(allowed, std::chrono::milliseconds(0)),
                                     [this](const PageMessage& call) { return answerCall(call); });
    if (--depth_ > 0 || !pendingNavigation_) {
        return answer;
    }
    const std::string url = std::move(*pendingNavigation_);
    pendingNavigation_.reset();
    if (page_.navigate && !hasEnded()) {
        // A copy: the navigation may replace the page, and this context with it.
        const auto navigate = page_.navigate;
        navigate(url);
    }
    return answer;
}

PageMessage ScriptContext::answerCall(const PageMessage& call)
{
    std::vector<core::Value> args;
    for (std::size_t i = 2; i < call.fields.size(); ++i) {
        args.push_back(ValueCodec::decode(call.fields[i]));
    }
    try {
        const core::Value value =
            call.field(0) == PageMessage::kHostSpace ? runHost(call.field(1), args) : runNative(call.field(1), args);
        return {PageMessage::Kind::Answer, {PageMessage::kValue, ValueCodec::encode(value)}};
    } catch (const std::exception& error) {
        return {PageMessage::Kind::Answer, {PageMessage::kException, error.what()}};
    }
}

core::Value ScriptContext::runHost(const std::string& name, const std::vector<core::Value>& args)
{
    if (name == "address") {
        return core::Value(page_.address);
    }
    if (name == "title") {
        return core::Value(page_.title);
    }
    if (name == "setTitle") {
        page_.title = PageTitle::capped(firstText(args));
    } else if (name == "scrollHeight") {
        return core::Value(page_.scrollHeight ? page_.scrollHeight() : 0.0);
    } else if (name == "navigate") {
        pendingNavigation_ = firstText(args);
    }
    return {};
}

void ScriptContext::setFunction(const std::string& name, core::Owner owner, Function function)
{
    if (!function) {
        functions_.erase(name);
        return;
    }
    functions_.insert_or_assign(name, Installed{std::move(owner), std::move(function)});
    if (setUp_) {
        define(name);
    }
    // Else the page is set up with it, when a script first runs: a context
    // no script runs in starts no process.
}

void ScriptContext::define(const std::string& name)
{
    if (!defined_.insert(name).second) {
        return; // the page's function calls whatever is installed under its name now
    }
    const auto answer = request({PageMessage::Kind::Define, {name}});
    if (answer && answer->field(0) == PageMessage::kValue && !ValueCodec::decode(answer->field(1)).boolean()) {
        core::Log::line("script context: the page keeps " + name + " for itself; the app's function is not there");
    }
    if (!answer) {
        processEnded(name);
    }
}

bool ScriptContext::hasFunction(const std::string& name) const { return functions_.contains(name); }

core::Value ScriptContext::runNative(const std::string& name, const std::vector<core::Value>& args)
{
    auto found = functions_.find(name);
    if (found == functions_.end()) {
        // The page keeps the name of a function the app took back.
        throw std::runtime_error(name + ": not offered by the app any more");
    }
    // A copy: the function may replace itself while it runs.
    const Installed installed = found->second;
    callStack_.push_back(args);
    core::Value result;
    try {
        installed.owner.run([&] { result = installed.function(callStack_.back()); });
    } catch (const std::exception& error) {
        callStack_.pop_back();
        throw std::runtime_error(name + ": " + error.what());
    } catch (...) {
        callStack_.pop_back();
        throw std::runtime_error(name + ": unknown failure");
    }
    callStack_.pop_back();
    return result;
}

core::Value ScriptContext::call(const std::string& name, std::vector<core::Value> args)
{
    PageMessage message{PageMessage::Kind::Call, {name}};
    for (const auto& arg : args) {
        message.fields.push_back(ValueCodec::encode(arg));
    }
    return outcome(request(message), name);
}

const std::vector<core::Value>& ScriptContext::currentArguments() const
{
    static const std::vector<core::Value> none;
    return callStack_.empty() ? none : callStack_.back();
}

core::Value ScriptContext::evaluateScript(const std::string& script)
{
    scripts_.push_back(script);
    return outcome(request({PageMessage::Kind::Evaluate, {script, {}}}), {});
}

core::Value ScriptContext::runPageScript(const std::string& script, const std::string& sourceUrl)
{
    return outcome(request({PageMessage::Kind::Evaluate, {script, sourceUrl}}), {});
}

core::Value ScriptContext::outcome(const std::optional<PageMessage>& result, const std::string& name)
{
    if (!result) {
        processEnded(name);
        return {};
    }
    if (result->field(0) == PageMessage::kException) {
        raise({name, result->field(1)});
        return {};
    }
    return ValueCodec::decode(result->field(1));
}

void ScriptContext::processEnded(const std::string& name)
{
    if (endReported_) {
        return;
    }
    endReported_ = true;
    const std::string reason = endReason().empty() ? "the page's process ended" : endReason();
    raise({name, reason});
    if (page_.ended) {
        const auto ended = page_.ended;
        ended(reason);
    }
}

void ScriptContext::raise(ScriptException exception)
{
    exception_ = exception;
    ++exceptionCount_;
    if (!handler_) {
        core::Log::line("script exception: " + exception.message);
        return;
    }
    // A copy: the handler may install another one.
    const ExceptionHandler handler = handler_;
    handler(*this, exception);
}

} // namespace web
