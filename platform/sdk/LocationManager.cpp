/*
 * Simulates permission prompts and one-shot location fixes. requestLocation stores the callback
 * and bumps a request counter. The fix is then finished either by a delivery scheduled after the
 * set delay or, when fixes wait, by answerFix. finishFix checks the counter, so only the latest
 * scheduled delivery reaches the callback, and it withholds the fix unless services are on and
 * permission is granted.
 */
#include "platform/sdk/LocationManager.h"

#include <utility>

namespace sdk {

bool LocationManager::servicesEnabled()
{
    record("servicesEnabled");
    return enabled_;
}

AuthorizationStatus LocationManager::authorizationStatus()
{
    record("authorizationStatus");
    return status_;
}

void LocationManager::setAuthorizationCallback(AuthorizationCallback callback)
{
    authorizationCallback_ = std::move(callback);
}

void LocationManager::requestWhenInUseAuthorization()
{
    record("requestWhenInUseAuthorization");
    // Once the status is decided, further requests neither change it nor call the authorization
    // callback.
    if (status_ != AuthorizationStatus::NotDetermined) {
        return;
    }
    status_ = answer_;
    deliverTo(authorizationCallback_, status_);
}

void LocationManager::setDesiredAccuracy(double metres)
{
    record("setDesiredAccuracy", {core::Value(metres)});
    accuracy_ = metres;
}

void LocationManager::requestLocation(FixCallback callback)
{
    record("requestLocation");
    fixCallback_ = std::move(callback);
    // Numbering each request lets finishFix ignore deliveries scheduled for requests that were
    // later replaced or answered. For example, two requests get numbers 1 and 2; the delivery for
    // 1 then finds request_ is 2 and does nothing.
    const unsigned request = ++request_;
    if (!fixesWait_) {
        deliver([this, request] { finishFix(request); }, delay_);
    }
}

bool LocationManager::answerFix(std::optional<Coordinate> fix)
{
    if (!fixCallback_) {
        return false;
    }
    fix_ = fix;
    // Answered now: a delivery still due for the request does nothing.
    const unsigned request = ++request_;
    deliver([this, request] { finishFix(request); });
    return true;
}

void LocationManager::stopUpdatingLocation()
{
    record("stopUpdatingLocation");
    fixCallback_ = nullptr;
}

void LocationManager::finishFix(unsigned request)
{
    if (request != request_ || !fixCallback_) {
        return;
    }
    // The callback is taken out before it is called, so a callback that requests a new fix
    // installs its own, and that one is not cleared afterwards.
    FixCallback callback = std::exchange(fixCallback_, nullptr);
    const bool allowed = enabled_ && isAuthorized(status_);
    callback(allowed ? fix_ : std::nullopt);
}

} // namespace sdk
