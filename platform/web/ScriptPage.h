#pragma once

#include <functional>
#include <string>

namespace web {

// The page a script context belongs to, as the page's scripts see it
// through `document`, `location` and `window`.
struct ScriptPage {
    // location.href: the address the page came from.
    std::string address;
    // document.title at first; scripts may change it.
    std::string title;
    // document.body.scrollHeight: the page's height laid out at the width
    // of the view now; 0 when not given.
    std::function<double()> scrollHeight;
    // location.href = url, location.assign(url), window.open(url): the page
    // asks to go to the address as the script wrote it.
    std::function<void(const std::string& url)> navigate;
    // The page's process was ended (why, as a person is told): the page is gone.
    std::function<void(const std::string& reason)> ended;
};

} // namespace web
