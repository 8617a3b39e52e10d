#pragma once

#include "platform/web/PageProcessPool.h"

namespace fuzz {

// The pool of page processes of a fuzzing process, made once and kept for
// its life, as the app keeps its own: each page still takes a process of
// its own from it, while the spare for the next page starts as the input
// before ends (a pool made for each input would start one for every page
// and wait for it). Between inputs, settle() brings back all the worker
// did for the input (a process it started, a document it read) before the
// main run loop's reset drops what is posted, so that nothing the input
// made is handed back in the next; collected() then runs the loop until
// the worker has collected every page process ended, and stops the fuzzer
// on one that has ended and was not collected.
class LastingPagePool {
public:
    // How long the pool's worker may take to come to rest, however busy the
    // machine; a pool whose worker has not by then is made anew, its
    // processes ended and collected.
    static constexpr int kRestWithinMs = 10000;

    // The pool, made by the first call.
    static web::PageProcessPool& pool();
    // Runs the main run loop until the worker has nothing left to do, and
    // then until nothing is posted.
    static void settle();
    // Runs the main run loop until the worker has nothing left to do; a
    // page process (but the spare) that has ended by then was not
    // collected, and stops the fuzzer. A page process that a loop's reset
    // left the pool asking whether it answers is not looked for: one is
    // rare, and lives on unused.
    static void collected();
    // The app's watch over its page processes again, after the main run
    // loop dropped every watch (core::RunLoop::reset).
    static void watchAgain();
};

} // namespace fuzz
