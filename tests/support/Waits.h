#pragma once

#include "platform/core/Clock.h"

namespace uitest {

// How long a test waits for something that must happen when its speed is
// not what the test is about: an answer, a page's load, a process's end, a
// request reaching the service. Enough for the sanitizer build on a machine
// whose other cores are busy; the wait ends as soon as the condition holds,
// so a quick run stays quick. A test whose property is time measures it
// itself and runs alone (RUN_SERIAL).
constexpr core::Millis kCompletionMs = 30'000;

// Whether this build runs under the address sanitizer, many times slower:
// a test of time may allow for it where a page process's own bound is met first.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

} // namespace uitest
