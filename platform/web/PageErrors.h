#pragma once

#include <cstddef>
#include <sys/types.h>

namespace web {

// What a page process says on its standard error, in the sanitizer build
// (where its sanitizers report there): a pipe of the app's, of which the
// process may fill kCapacity bytes (what it writes past that is lost), read
// into the app's log once the process has ended. In any other build there
// is no pipe, and the process's standard error is /dev/null.
class PageErrors {
public:
    static constexpr std::size_t kCapacity = 64 * 1024;

    PageErrors();
    ~PageErrors();
    PageErrors(const PageErrors&) = delete;
    PageErrors& operator=(const PageErrors&) = delete;

    // The end the process is to write to; -1 when there is none.
    [[nodiscard]] int writeEnd() const { return write_; }
    // The process `pid` holds the write end now: the app's copy is closed.
    void started(pid_t pid);
    // Once the process has ended: each line it wrote goes to the app's log,
    // as "page process <pid>: <line>"; then the pipe is closed. The frames
    // of a sanitizer's report are named first (ReportFrames).
    void flush(bool sanitizerReport = false);

private:
    int read_ = -1;
    int write_ = -1;
    pid_t pid_ = -1;
};

} // namespace web
