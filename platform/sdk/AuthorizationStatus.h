#pragma once

namespace sdk {

// The app's permission to use the location, as the phone reports it.
enum class AuthorizationStatus {
    NotDetermined,
    Restricted,
    Denied,
    AuthorizedAlways,
    AuthorizedWhenInUse,
};

[[nodiscard]] inline bool isAuthorized(AuthorizationStatus status)
{
    return status == AuthorizationStatus::AuthorizedAlways || status == AuthorizationStatus::AuthorizedWhenInUse;
}

} // namespace sdk
