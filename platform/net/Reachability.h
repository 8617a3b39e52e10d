#pragma once

#include "platform/net/Error.h"
#include "platform/net/ReachabilityStatus.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace net {

// The process-wide network monitor. Its status is read at once from any
// thread. While monitoring it is fed by
//  - the machine's interfaces, looked at on the monitor's own thread when
//    monitoring starts, on refresh(), and every few seconds;
//  - transfer outcomes: a completed transfer means the network is there; a
//    host that cannot be found or an unreachable network asks for a fresh
//    look at the interfaces (a refused connection or a time-out says
//    nothing about the network, only about one server).
// Every change runs the change callback and posts the notification
// "ReachabilityStatusChanged" (userInfo {"status": number}) on the main
// run loop.
class Reachability {
public:
    using Status = ReachabilityStatus;
    using Probe = std::function<Status()>;
    using StatusChanged = std::function<void(Status)>;

    static constexpr const char* kStatusChangedNotification = "ReachabilityStatusChanged";
    static constexpr const char* kStatusKey = "status";

    [[nodiscard]] static Reachability& shared();
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    void startMonitoring();
    void stopMonitoring();
    [[nodiscard]] bool isMonitoring() const;
    // Asks for a fresh look at the interfaces; does not wait for it.
    void refresh();

    [[nodiscard]] Status status() const { return status_; }
    [[nodiscard]] bool isReachable() const { return isReachableStatus(status_); }
    // Runs on the main run loop after each change.
    void setStatusChanged(StatusChanged callback);

    // Reported by the HTTP clients, from their worker threads.
    void noteTransferCompleted();
    void noteTransferFailed(const Error& error);

    // Pins the status (and announces it if it changes) until released with
    // nothing; while pinned, nothing else moves it.
    void setStatusForTesting(std::optional<Status> status);
    // Replaces the interface probe (nothing restores the real one).
    void setProbeForTesting(Probe probe);
    // Stops monitoring and forgets pin, probe, callback and status.
    void resetForTesting();

private:
    Reachability();
    void checkLoop();
    [[nodiscard]] Probe currentProbe() const;
    [[nodiscard]] Probe probeLocked() const; // the caller holds mutex_
    // Sets the status unless pinned.
    void update(Status status);
    // Sets the status and announces a change; the caller holds mutex_.
    void publishLocked(Status status);

    std::atomic<Status> status_{Status::Unknown};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool pinned_ = false;
    bool monitoring_ = false;
    bool stopping_ = false;
    bool checkRequested_ = false;
    Probe probe_;
    StatusChanged changed_;
    std::thread thread_;
};

} // namespace net
