/*
 * Collects a page process's standard error through a nonblocking pipe, which is made only in the
 * sanitized build. Once the process has ended, flush reads what the pipe holds, splits it into
 * lines and logs each one with the process id.
 */
#include "platform/web/PageErrors.h"

#include "platform/core/Log.h"
#include "platform/web/ReportFrames.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace web {

PageErrors::PageErrors()
{
#ifdef ZENTIVO_SANITIZED_PAGE
    // Neither end waits: the process's writes past the capacity fail, and
    // the app reads only what is there.
    int ends[2];
    // On failure both ends stay -1, so writeEnd gives -1 and flush does nothing.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    (void)::fcntl(ends[0], F_SETPIPE_SZ, static_cast<int>(kCapacity));
    read_ = ends[0];
    write_ = ends[1];
#endif
}

PageErrors::~PageErrors()
{
    for (const int end : {read_, write_}) {
        if (end >= 0) {
            ::close(end);
        }
    }
}

void PageErrors::started(pid_t pid)
{
    pid_ = pid;
    if (write_ >= 0) {
        ::close(write_);
        write_ = -1;
    }
}

void PageErrors::flush(bool sanitizerReport)
{
    if (read_ < 0) {
        return;
    }
    std::string said(kCapacity, '\0');
    std::size_t got = 0;
    while (got < said.size()) {
        const ssize_t read = ::read(read_, said.data() + got, said.size() - got);
        // The read end does not block, so an emptied pipe ends the loop with -1 instead of waiting
        // for the process.
        if (read <= 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    ::close(read_);
    read_ = -1;
    said.resize(got);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < said.size();) {
        const auto newline = said.find('\n', start);
        const auto end = newline == std::string::npos ? said.size() : newline;
        lines.push_back(said.substr(start, end - start));
        // A final newline adds no empty line: "a\nb\n" gives the lines "a" and "b".
        start = end + 1;
    }
    if (sanitizerReport) {
        lines = ReportFrames::named(std::move(lines));
    }
    const std::string prefix = "page process " + std::to_string(pid_) + ": ";
    for (const auto& line : lines) {
        core::Log::line(prefix + line);
    }
}

} // namespace web
