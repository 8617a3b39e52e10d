#pragma once

#include <cstdint>

namespace core {

class RunLoop;

// Milliseconds on a monotonic time line.
using Millis = std::int64_t;

// The source of time for the run loop. The program uses the steady clock;
// tests use a virtual clock that only moves when told to.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual Millis now() const = 0;
    [[nodiscard]] virtual bool isVirtual() const = 0;
    // Wall-clock time in seconds since 1970 (for dates shown to the user).
    [[nodiscard]] virtual double wallSeconds() const = 0;
};

class SteadyClock final : public Clock {
public:
    [[nodiscard]] Millis now() const override;
    [[nodiscard]] bool isVirtual() const override { return false; }
    [[nodiscard]] double wallSeconds() const override;
};

// A clock that stands still until advance() moves it. Moving it fires the
// run loop's due timers and delayed calls in due order, ties first in first
// out, with the clock set to each one's due time while it runs.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double wallStartSeconds = 1767225600.0); // 2026-01-01 08:00 in Shanghai
    [[nodiscard]] Millis now() const override { return now_; }
    [[nodiscard]] bool isVirtual() const override { return true; }
    [[nodiscard]] double wallSeconds() const override;

    // Moves time forward by `ms`, firing what falls due on the attached loop.
    void advance(Millis ms);
    void attach(RunLoop* loop) { loop_ = loop; }

private:
    friend class RunLoop;
    Millis now_ = 0;
    double wallStart_;
    RunLoop* loop_ = nullptr;
};

} // namespace core
