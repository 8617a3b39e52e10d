#pragma once

#include "platform/web/PageProcessPool.h"

#include <optional>

namespace fuzz {

// The stage of one fuzz input: the log captured rather than written, the
// pool of page processes the app holds (PageProcessPool: the pages the
// input opens start, are read and end on its worker, as the app's do), and
// on the way out whatever the input left behind dropped (queued calls,
// observers, stand-in records), so that no state carries over from one
// input to the next. The first stage gives the process a home folder of
// its own, removed at exit, so the session store never touches a real one.
class QuietStage {
public:
    QuietStage();
    ~QuietStage();
    QuietStage(const QuietStage&) = delete;
    QuietStage& operator=(const QuietStage&) = delete;

private:
    // Made once the log is captured, gone before the run loop's leftovers.
    std::optional<web::PageProcessPool> pagePool_;
};

} // namespace fuzz
