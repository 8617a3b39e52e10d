#pragma once

namespace net {

// Numbered as the phone's reachability manager numbers them.
enum class ReachabilityStatus { Unknown = -1, NotReachable = 0, ViaWWAN = 1, ViaWiFi = 2 };

[[nodiscard]] constexpr bool isReachableStatus(ReachabilityStatus status)
{
    return status == ReachabilityStatus::ViaWWAN || status == ReachabilityStatus::ViaWiFi;
}

} // namespace net
