#pragma once

#include <string>

namespace web {

// What pressing a link or a button of a page did.
struct PressOutcome {
    // False when the page has no such link or button.
    bool pressed = false;
    // Its onclick script, or its "javascript:" address, ran in the page.
    bool ranScript = false;
    // What that script answered ("" for nothing).
    std::string answer;
    // Its onclick answered false: nothing more happened.
    bool stopped = false;
    // The address it went to, read against the page ("" for none); the
    // delegate decided what became of it.
    std::string address;
    // It sent a form that posts to a web address, which the view does not
    // send: once the delegate let it go, the load failed.
    bool notSent = false;
};

} // namespace web
