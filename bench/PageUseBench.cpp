// One look of the app's watch at a page process: what PageUse::of reads of
// it from /proc (its stat and status), here of a child that waits, as a page
// process between requests does.

#include "platform/web/PageUse.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process that waits until it is ended, and is collected.
class WaitingChild {
public:
    WaitingChild() : pid_(::fork())
    {
        if (pid_ == 0) {
            for (;;) {
                ::pause();
            }
        }
        if (pid_ < 0) {
            throw std::runtime_error("no child process");
        }
    }
    ~WaitingChild()
    {
        ::kill(pid_, SIGKILL);
        (void)::waitpid(pid_, nullptr, 0);
    }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;

    [[nodiscard]] pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

void BM_PageUseOf(benchmark::State& state)
{
    const WaitingChild child;
    for (auto _ : state) {
        const auto use = web::PageUse::of(child.pid());
        if (!use) {
            state.SkipWithError("the child cannot be read");
            break;
        }
        benchmark::DoNotOptimize(use->heldBytes());
    }
}
BENCHMARK(BM_PageUseOf)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
