#pragma once

#include <chrono>

namespace uitest {

// The processor time this process has spent since this was made, on all its
// threads, in the program and in the kernel: the work it did, which a busy
// machine stretches over more wall-clock time but does not make more. A
// test of how much the app does to answer measures it with this, and bounds
// the wall-clock time only as far as a hang goes.
class WorkTime {
public:
    WorkTime();

    [[nodiscard]] std::chrono::milliseconds elapsed() const;

private:
    [[nodiscard]] static std::chrono::microseconds spent();

    std::chrono::microseconds before_;
};

} // namespace uitest
