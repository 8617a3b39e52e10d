#include "platform/web/ScriptContext.h"

#include "platform/core/Log.h"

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

} // namespace

ScriptContext::ScriptContext(ScriptPage page, ScriptLimits limits) : page_(std::move(page)), limits_(limits) {}

ScriptContext::~ScriptContext() = default;

ScriptEngine& ScriptContext::engine()
{
    if (engine_) {
        return *engine_;
    }
    engine_ = std::make_unique<ScriptEngine>(limits_);
    const std::vector<std::pair<std::string, ScriptEngine::Native>> host = {
        {"address", [this](const auto&) { return core::Value(page_.address); }},
        {"title", [this](const auto&) { return core::Value(page_.title); }},
        {"setTitle",
         [this](const auto& args) {
             page_.title = firstText(args);
             return core::Value();
         }},
        {"scrollHeight", [this](const auto&) { return core::Value(page_.scrollHeight ? page_.scrollHeight() : 0.0); }},
        {"navigate",
         [this](const auto& args) {
             if (page_.navigate) {
                 // A copy: the navigation may replace the page, and this context with it.
                 const auto navigate = page_.navigate;
                 navigate(firstText(args));
             }
             return core::Value();
         }},
    };
    if (auto failed = engine_->runWithHost(kDocument, host).exception) {
        core::Log::line("script context: the page's document was not set up: " + *failed);
    }
    return *engine_;
}

void ScriptContext::setFunction(const std::string& name, core::Owner owner, Function function)
{
    if (!function) {
        functions_.erase(name);
        engine().setGlobalFunction(name, nullptr);
        return;
    }
    functions_.insert_or_assign(name, Installed{std::move(owner), std::move(function)});
    engine().setGlobalFunction(name,
                               [this, name](const std::vector<core::Value>& args) { return runNative(name, args); });
}

bool ScriptContext::hasFunction(const std::string& name) const { return functions_.contains(name); }

core::Value ScriptContext::runNative(const std::string& name, const std::vector<core::Value>& args)
{
    auto found = functions_.find(name);
    if (found == functions_.end()) {
        return {};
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
    return outcome(engine().call(name, args), name);
}

const std::vector<core::Value>& ScriptContext::currentArguments() const
{
    static const std::vector<core::Value> none;
    return callStack_.empty() ? none : callStack_.back();
}

core::Value ScriptContext::evaluateScript(const std::string& script)
{
    scripts_.push_back(script);
    return outcome(engine().evaluate(script), {});
}

core::Value ScriptContext::runPageScript(const std::string& script, const std::string& sourceUrl)
{
    return outcome(engine().evaluate(script, sourceUrl), {});
}

core::Value ScriptContext::outcome(ScriptEngine::Result result, const std::string& name)
{
    if (result.exception) {
        raise({name, std::move(*result.exception)});
        return {};
    }
    return std::move(result.value);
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
