#pragma once

#include "platform/net/Error.h"

#include <functional>
#include <string>

// What a screen's request shows and does (ZQViewController::send):
//
//   send(ZQOrderDelHttp::create() ..., {.spinner = "加载中...",
//                                      .valid = [this](ZQOrderDelHttp&) { reload(); }});
//
// While the request runs the spinner shows (when `spinner` is set). When
// it ends, the spinner hides and `ended` runs, whatever the outcome; then
// a valid answer runs `valid`; an invalid one shows its errorMessage as a
// toast and runs `invalid`; a failure (no answer, or one that is not JSON
// of an accepted type) shows the network toast, "请求失败..." while the
// network is reachable and "请检查网络..." when it is not, and runs
// `failed`. `quiet` leaves both toasts out.
//
// Every callback runs on the main run loop and only while the screen
// lives (the request holds it weakly), so callbacks may capture `this`.
// Each gets the endpoint that answered: with a fresh endpoint per request
// it is that request's own.
// (Each field has its own initialiser, so a request names only those it sets.)
template <typename Endpoint>
struct ZQRequest {
    std::string spinner{};
    std::function<void(Endpoint& answered)> valid{};
    std::function<void(Endpoint& answered)> invalid{};
    std::function<void(const net::Error& error)> failed{};
    std::function<void()> ended{};
    bool quiet = false;
};
