#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"
#include "platform/web/ScriptEngine.h"
#include "platform/web/ScriptException.h"
#include "platform/web/ScriptPage.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace web {

// The script context of one loaded page: a script engine of its own
// (ScriptEngine), made at its first use, holding the page's globals, the
// small document the page's scripts read (`document.title`, read and
// written; `document.body.scrollHeight`; `location.href`, whose setting
// asks to navigate, as `window.open(url)` does), and the native functions
// installed by name. A script error, or an evaluation ended by the time
// limit or the memory bound, goes to the exception handler; the page goes
// on. Main thread only; calls run synchronously.
class ScriptContext {
public:
    using Function = std::function<core::Value(const std::vector<core::Value>& args)>;
    using ExceptionHandler = std::function<void(ScriptContext& context, const ScriptException& exception)>;

    explicit ScriptContext(ScriptPage page = {}, ScriptLimits limits = {});
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // Installs a native function as the page's global `name`, belonging to
    // `owner`: once the owner is gone a call does nothing and gives an unset
    // value. Its arguments are the texts the page's values describe
    // themselves as (12 gives "12", true "true"), null and undefined no
    // value; an argument the page leaves out is not there. Its result reaches the page as a script
    // value. An empty function removes the name.
    void setFunction(const std::string& name, core::Owner owner, Function function);
    [[nodiscard]] bool hasFunction(const std::string& name) const;

    // The page calls its global function `name` with `args` as script
    // values. Gives the result, or an unset value after an exception
    // (which goes to the exception handler): an unknown name, or a
    // function that threw.
    core::Value call(const std::string& name, std::vector<core::Value> args = {});
    // The arguments of the innermost native call running now; empty outside calls.
    [[nodiscard]] const std::vector<core::Value>& currentArguments() const;

    // The app runs script text in the page: recorded in order; its value,
    // or unset after an exception.
    core::Value evaluateScript(const std::string& script);
    [[nodiscard]] const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    // Runs one of the page's own scripts (from `sourceUrl`, or inline when
    // empty); not recorded. Its value, or unset after an exception.
    core::Value runPageScript(const std::string& script, const std::string& sourceUrl = {});

    // The page's title as its scripts left it.
    [[nodiscard]] const std::string& documentTitle() const { return page_.title; }
    // The page moved to another address without another page coming (a
    // place in it): location.href gives it from now on.
    void setAddress(std::string address) { page_.address = std::move(address); }

    // Raises an exception in the page.
    void raise(ScriptException exception);
    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
    // The last exception raised, if any.
    [[nodiscard]] const std::optional<ScriptException>& exception() const { return exception_; }
    // How many exceptions were raised: a script raised one when the count
    // grew while it ran.
    [[nodiscard]] std::size_t exceptionCount() const { return exceptionCount_; }

private:
    struct Installed {
        core::Owner owner;
        Function function;
    };

    ScriptEngine& engine();
    core::Value outcome(ScriptEngine::Result result, const std::string& name);
    core::Value runNative(const std::string& name, const std::vector<core::Value>& args);

    ScriptPage page_;
    ScriptLimits limits_;
    std::unique_ptr<ScriptEngine> engine_;
    std::map<std::string, Installed> functions_;
    std::vector<std::vector<core::Value>> callStack_;
    std::vector<std::string> scripts_;
    ExceptionHandler handler_;
    std::optional<ScriptException> exception_;
    std::size_t exceptionCount_ = 0;
};

} // namespace web
