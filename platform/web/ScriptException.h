#pragma once

#include <string>

namespace web {

// An exception raised in a page's script context: a call of a function the
// page does not have, or a native function that failed.
struct ScriptException {
    std::string name;    // the function called, when there was one
    std::string message; // readable, e.g. "ReferenceError: Can't find variable: shareFunc"
};

} // namespace web
