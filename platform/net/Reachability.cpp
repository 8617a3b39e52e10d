/*
 * Keeps one status for the whole process: a monitor thread probes the interfaces on request and
 * every ten seconds, transfer reports nudge it, and each real change is announced on the main run
 * loop. Flags, callback and probe are guarded by mutex_, while status_ is atomic so status() takes
 * no lock.
 */
#include "platform/net/Reachability.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/InterfaceProbe.h"

#include <chrono>

namespace net {

namespace {

constexpr auto kRecheckInterval = std::chrono::seconds(10);

} // namespace

Reachability& Reachability::shared()
{
    static Reachability reachability;
    return reachability;
}

Reachability::Reachability()
{
    // The main run loop must outlive this monitor, whose thread posts to it:
    // made first, it is destroyed last.
    (void)core::RunLoop::main();
}

Reachability::~Reachability()
{
    stopMonitoring();
}

void Reachability::startMonitoring()
{
    std::lock_guard lock(mutex_);
    // Set before the thread starts, so its first wait returns at once and the first look happens
    // right away.
    checkRequested_ = true;
    if (monitoring_) {
        wake_.notify_all();
        return;
    }
    monitoring_ = true;
    stopping_ = false;
    thread_ = std::thread([this] { checkLoop(); });
}

void Reachability::stopMonitoring()
{
    {
        std::lock_guard lock(mutex_);
        if (!monitoring_) {
            return;
        }
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined outside the lock, because the woken thread needs that lock to see stopping_.
    thread_.join();
    std::lock_guard lock(mutex_);
    monitoring_ = false;
    stopping_ = false;
    checkRequested_ = false;
}

bool Reachability::isMonitoring() const
{
    std::lock_guard lock(mutex_);
    return monitoring_;
}

void Reachability::refresh()
{
    {
        std::lock_guard lock(mutex_);
        checkRequested_ = true;
    }
    wake_.notify_all();
}

void Reachability::setStatusChanged(StatusChanged callback)
{
    std::lock_guard lock(mutex_);
    changed_ = std::move(callback);
}

void Reachability::noteTransferCompleted()
{
    // Only a not-reachable or unknown status is worth correcting here; the probe then runs on the
    // reporting worker thread.
    if (!isMonitoring() || isReachable()) {
        return;
    }
    // The interfaces tell Wi-Fi from cellular; when they see nothing the
    // transfer still went through (to this machine, say).
    const Status seen = currentProbe()();
    update(isReachableStatus(seen) ? seen : Status::ViaWiFi);
}

void Reachability::noteTransferFailed(const Error& error)
{
    if (suggestsNoNetwork(error) && isMonitoring()) {
        refresh();
    }
}

void Reachability::setStatusForTesting(std::optional<Status> status)
{
    std::lock_guard lock(mutex_);
    pinned_ = status.has_value();
    if (status) {
        publishLocked(*status);
    }
}

void Reachability::setProbeForTesting(Probe probe)
{
    std::lock_guard lock(mutex_);
    probe_ = std::move(probe);
}

void Reachability::resetForTesting()
{
    stopMonitoring();
    std::lock_guard lock(mutex_);
    pinned_ = false;
    probe_ = nullptr;
    changed_ = nullptr;
    status_ = Status::Unknown;
}

Reachability::Probe Reachability::currentProbe() const
{
    std::lock_guard lock(mutex_);
    return probeLocked();
}

Reachability::Probe Reachability::probeLocked() const
{
    return probe_ ? probe_ : Probe(&probeInterfaces);
}

void Reachability::update(Status status)
{
    std::lock_guard lock(mutex_);
    if (!pinned_) {
        publishLocked(status);
    }
}

void Reachability::publishLocked(Status status)
{
    // exchange hands back the old status, and an unchanged one is not announced again.
    if (status_.exchange(status) == status) {
        return;
    }
    // The task carries this change's own value, so each announcement keeps its status even if
    // status_ has moved on; the callback is copied under the lock and run outside it, so it may
    // call setStatusChanged.
    core::RunLoop::main().post([this, status] {
        StatusChanged changed;
        {
            std::lock_guard lock(mutex_);
            changed = changed_;
        }
        if (changed) {
            changed(status);
        }
        auto info = core::makeDictionary({{kStatusKey, core::Value(static_cast<int>(status))}});
        core::NotificationCenter::defaultCenter().post(kStatusChangedNotification, {}, core::Value(info));
    });
}

void Reachability::checkLoop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // When the wait times out with nothing asked, the predicate is false and the loop probes
        // anyway: this is the periodic recheck.
        wake_.wait_for(lock, kRecheckInterval, [this] { return stopping_ || checkRequested_; });
        if (stopping_) {
            return;
        }
        checkRequested_ = false;
        const Probe probe = probeLocked();
        // The probe runs unlocked so that status calls and refresh() never wait on it; pinned_ is
        // read again after relocking because a pin may have come in meanwhile.
        lock.unlock();
        const Status seen = probe();
        lock.lock();
        if (!pinned_) {
            publishLocked(seen);
        }
    }
}

} // namespace net
