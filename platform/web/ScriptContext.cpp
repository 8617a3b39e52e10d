#include "platform/web/ScriptContext.h"

#include "platform/core/Log.h"
#include "platform/web/ScriptCall.h"

#include <exception>

namespace web {

void ScriptContext::setFunction(const std::string& name, core::Owner owner, Function function)
{
    if (!function) {
        functions_.erase(name);
        return;
    }
    functions_.insert_or_assign(name, Installed{std::move(owner), std::move(function)});
}

bool ScriptContext::hasFunction(const std::string& name) const { return functions_.contains(name); }

core::Value ScriptContext::call(const std::string& name, std::vector<core::Value> args)
{
    auto found = functions_.find(name);
    if (found == functions_.end()) {
        raise({name, "ReferenceError: Can't find variable: " + name});
        return {};
    }
    // A copy: the function may replace itself while it runs.
    const Installed installed = found->second;
    callStack_.push_back(std::move(args));
    core::Value result;
    std::optional<ScriptException> failure;
    try {
        installed.owner.run([&] { result = installed.function(callStack_.back()); });
    } catch (const std::exception& error) {
        failure = ScriptException{name, "Error in " + name + ": " + error.what()};
    } catch (...) {
        failure = ScriptException{name, "Error in " + name + ": unknown failure"};
    }
    callStack_.pop_back();
    if (failure) {
        raise(std::move(*failure));
        return {};
    }
    return result;
}

const std::vector<core::Value>& ScriptContext::currentArguments() const
{
    static const std::vector<core::Value> none;
    return callStack_.empty() ? none : callStack_.back();
}

core::Value ScriptContext::evaluateScript(const std::string& script)
{
    scripts_.push_back(script);
    if (auto parsed = parseScriptCall(script); parsed && hasFunction(parsed->name)) {
        return call(parsed->name, std::move(parsed->args));
    }
    const core::Value* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, answer] : answers_) {
        if (script.starts_with(prefix) && (!best || prefix.size() > bestLength)) {
            best = &answer;
            bestLength = prefix.size();
        }
    }
    return best ? *best : core::Value();
}

void ScriptContext::setAnswer(const std::string& prefix, core::Value answer) { answers_[prefix] = std::move(answer); }

void ScriptContext::raise(ScriptException exception)
{
    exception_ = exception;
    if (!handler_) {
        core::Log::line("script exception: " + exception.message);
        return;
    }
    // A copy: the handler may install another one.
    const ExceptionHandler handler = handler_;
    handler(*this, exception);
}

} // namespace web
