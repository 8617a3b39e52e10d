#pragma once

#include "platform/core/Clock.h"

namespace web {

class PageProcess;

// The app's watch over its page processes, which never sleeps: every page
// process with a process of its own is on it from its start to its end
// (PageProcess adds itself as it starts, maybe on the pool's worker, and
// leaves as it ends, on the main thread), and lookAtAll() holds each to its
// bounds whether or not a request is under way (PageProcess::holdToBounds).
// The app's pool of page processes looks every kEveryMs while it lives;
// each request looks too, at its start, its end and every tick between.
class PageWatch {
public:
    static constexpr core::Millis kEveryMs = 100;

    static void add(PageProcess& process);
    static void remove(PageProcess& process);
    // Main thread only.
    static void lookAtAll();
};

} // namespace web
