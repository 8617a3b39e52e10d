#include "tests/support/MachineDelay.h"

namespace uitest {

namespace {

// How long the watch sleeps at a time: as a run loop waits for its next event.
constexpr std::chrono::milliseconds kSlice{5};

} // namespace

MachineDelay::MachineDelay() : thread_([this] { watch(); }) {}

MachineDelay::~MachineDelay()
{
    stopping_ = true;
    thread_.join();
}

std::chrono::milliseconds MachineDelay::longest() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(longest_.load()));
}

void MachineDelay::restart() { longest_ = 0; }

void MachineDelay::watch()
{
    while (!stopping_) {
        const auto asleep = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kSlice);
        const auto late = (std::chrono::steady_clock::now() - asleep - kSlice).count();
        auto seen = longest_.load();
        while (late > seen && !longest_.compare_exchange_weak(seen, late)) {
        }
    }
}

} // namespace uitest
