#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace uitest {

// How late the machine itself lets a thread of this process run: a thread
// of its own sleeps a few milliseconds at a time, while it lives, and keeps
// the most it woke late. A test of how long the app keeps its run loop
// allows for what the machine kept every thread waiting meanwhile (other
// work on its processors, the sanitizers), which is no doing of the app's.
class MachineDelay {
public:
    MachineDelay();
    ~MachineDelay();
    MachineDelay(const MachineDelay&) = delete;
    MachineDelay& operator=(const MachineDelay&) = delete;

    // The most a sleep woke late since the watch began or was restarted.
    [[nodiscard]] std::chrono::milliseconds longest() const;
    // Forgets what was seen so far.
    void restart();

private:
    void watch();

    std::atomic<std::chrono::nanoseconds::rep> longest_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace uitest
