#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"
#include "platform/web/ScriptException.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace web {

// The script context of one loaded page. There is no script engine: the
// context dispatches the page's calls to native functions installed by
// name, records the scripts the app evaluates, in order, and answers them:
// a script that is one call of an installed native function
// ("isToken('abc')") reaches that function, as a global of the page would;
// any other script gets the answer scripted for its longest matching prefix
// (what the page declares, or what a test sets). Main thread only; calls
// run synchronously, as the page's calls do.
class ScriptContext {
public:
    using Function = std::function<core::Value(const std::vector<core::Value>& args)>;
    using ExceptionHandler = std::function<void(ScriptContext& context, const ScriptException& exception)>;

    // Installs a native function under `name`, belonging to `owner`: once
    // the owner is gone a call does nothing and gives an unset value. An
    // empty function removes the name.
    void setFunction(const std::string& name, core::Owner owner, Function function);
    [[nodiscard]] bool hasFunction(const std::string& name) const;

    // The page calls `name` with `args`. Gives the function's result, or an
    // unset value after an exception, which goes to the exception handler:
    // an unknown name, or a native function that threw.
    core::Value call(const std::string& name, std::vector<core::Value> args = {});
    // The arguments of the innermost call running now; empty outside calls.
    [[nodiscard]] const std::vector<core::Value>& currentArguments() const;

    // The app runs script text in the page. Recorded in order; a call of an
    // installed function gives what `call` gives, any other script the
    // answer scripted for its longest matching prefix, else unset.
    core::Value evaluateScript(const std::string& script);
    [[nodiscard]] const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    // Scripts the page's answer: any script starting with `prefix` gives `answer`.
    void setAnswer(const std::string& prefix, core::Value answer);

    // Raises an exception in the page (a native function reporting failure).
    void raise(ScriptException exception);
    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
    // The last exception raised, if any.
    [[nodiscard]] const std::optional<ScriptException>& exception() const { return exception_; }

private:
    struct Installed {
        core::Owner owner;
        Function function;
    };

    std::map<std::string, Installed> functions_;
    std::vector<std::vector<core::Value>> callStack_;
    std::vector<std::string> scripts_;
    std::map<std::string, core::Value> answers_;
    ExceptionHandler handler_;
    std::optional<ScriptException> exception_;
};

} // namespace web
