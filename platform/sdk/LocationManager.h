#pragma once

#include "platform/core/Clock.h"
#include "platform/sdk/AuthorizationStatus.h"
#include "platform/sdk/Coordinate.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/StandIn.h"

#include <functional>
#include <optional>

namespace sdk {

// Stand-in for the phone's location manager. The test or the terminal sets
// whether services are on, the permission and the person's answer to the
// permission request, and the fix the phone would find; one fix is
// delivered on the main run loop after a settable time on its clock, or,
// when fixes wait for an answer, once the phone's side gives it.
class LocationManager : public StandIn, public SharedInstance<LocationManager> {
public:
    using AuthorizationCallback = std::function<void(AuthorizationStatus status)>;
    // Nothing when no fix could be had (services off, no permission, no fix).
    using FixCallback = std::function<void(std::optional<Coordinate> fix)>;

    // Desired accuracies, in metres: the best the phone can do, and ten metres.
    static constexpr double kAccuracyBest = -1;
    static constexpr double kAccuracyNearestTenMeters = 10;

    [[nodiscard]] bool servicesEnabled();
    [[nodiscard]] AuthorizationStatus authorizationStatus();
    // Told of every change of the permission (the delegate's call).
    void setAuthorizationCallback(AuthorizationCallback callback);
    // Asks the person once: only while the status is not determined.
    void requestWhenInUseAuthorization();
    void setDesiredAccuracy(double metres);
    [[nodiscard]] double desiredAccuracy() const { return accuracy_; }
    // Asks for one fix; a later request replaces the one waiting.
    void requestLocation(FixCallback callback);
    // Drops the waiting request: its callback is not called.
    void stopUpdatingLocation();

    // The phone's side, for tests and the terminal.
    void setServicesEnabled(bool enabled) { enabled_ = enabled; }
    void setAuthorizationStatus(AuthorizationStatus status) { status_ = status; }
    void setAuthorizationAnswer(AuthorizationStatus answer) { answer_ = answer; }
    void setFix(std::optional<Coordinate> fix) { fix_ = fix; }
    void setFixDelay(core::Millis delay) { delay_ = delay; }
    // Requests wait for answerFix instead of finding the set fix on their
    // own (the terminal, where a person gives each fix).
    void setFixesWaitForAnswer(bool wait) { fixesWait_ = wait; }
    // The phone finds this fix (nothing: none) for the request waiting; it
    // becomes the set fix and reaches the request's callback on the main
    // run loop, as services and permission allow. False when no request waits.
    bool answerFix(std::optional<Coordinate> fix);
    // Whether a request waits for answerFix.
    [[nodiscard]] bool isWaitingForFix() const { return fixesWait_ && static_cast<bool>(fixCallback_); }

private:
    void finishFix(unsigned request);

    bool enabled_ = true;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    AuthorizationStatus answer_ = AuthorizationStatus::AuthorizedWhenInUse;
    AuthorizationCallback authorizationCallback_;
    double accuracy_ = 0;
    std::optional<Coordinate> fix_;
    core::Millis delay_ = 0;
    bool fixesWait_ = false;
    FixCallback fixCallback_;
    unsigned request_ = 0;
};

} // namespace sdk
