#pragma once

#include "platform/core/Value.h"
#include "platform/web/shared/ScriptLimits.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace web {

// One JavaScriptCore machine with one global object: the engine of one
// page. Each engine has a machine of its own, so what a page's scripts hold
// is counted for that page alone, and an evaluation that runs past the time
// limit or holds more than the memory bound is ended with an exception in
// that page only; the engine takes further evaluations afterwards.
//
// Values cross as the app's values: a script value becomes a text, a number
// (an integer when it is one), a boolean, null, unset (undefined, a
// function, a symbol), or, for arrays and plain objects, the list or
// dictionary of its JSON form. The arguments a script passes to a native
// function reach it as the platform describes a script value: each one's
// text ("12", "true", "[object Object]"), null and undefined as no value
// (null and unset); an argument not passed is not there. Main thread only.
class ScriptEngine {
public:
    // How an evaluation or a call ended: its value (unset for an object:
    // the app takes texts, numbers and truths), or the exception's text.
    struct Result {
        core::Value value;
        std::optional<std::string> exception;
    };
    // A native function; it may throw, which raises an Error in the script
    // that called it.
    using Native = std::function<core::Value(const std::vector<core::Value>& args)>;

    explicit ScriptEngine(ScriptLimits limits = {});
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    [[nodiscard]] Result evaluate(const std::string& script, const std::string& sourceUrl = {});
    // Calls the global function `name` with the values as script values.
    [[nodiscard]] Result call(const std::string& name, const std::vector<core::Value>& args);
    // Defines `native` as the global function `name`: an own property that
    // the page can neither overwrite nor delete nor redefine (not writable,
    // not configurable, whatever the page had made of the name), put there with
    // the engine's own Object.defineProperty, so no setter or accessor the
    // page left on the global object or its prototypes sees the function.
    // False when the page made the name a property of its own that cannot
    // be redefined (the function is then not installed). An empty function
    // deletes the name, which a defined function is not.
    bool setGlobalFunction(const std::string& name, Native native);
    // Runs `setUp`, a script whose value is a function, with one argument:
    // an object holding the natives under their names. The page reaches
    // them only through what `setUp` does with them.
    [[nodiscard]] Result runWithHost(const std::string& setUp, const std::vector<std::pair<std::string, Native>>& host);

    struct Machine;

private:
    std::unique_ptr<Machine> machine_;
};

} // namespace web
