#pragma once

namespace fuzz {

// The stage of one fuzz input: the log captured rather than written, the
// pool of page processes the app holds (LastingPagePool, kept for the
// fuzzing process's life: the pages the input opens take their processes
// from it, and are read and end on its worker, as the app's do), and on
// the way out the pool's spare for the next input brought back, whatever
// the input left behind dropped (queued calls, observers, stand-in
// records), so that no state carries over from one input to the next, and
// every page process the input ended collected. The first stage gives the process a home folder of
// its own, removed at exit, so the session store never touches a real one.
class QuietStage {
public:
    QuietStage();
    ~QuietStage();
    QuietStage(const QuietStage&) = delete;
    QuietStage& operator=(const QuietStage&) = delete;
};

} // namespace fuzz
