#pragma once

#include "platform/net/ReachabilityStatus.h"

namespace net {

// Looks at the machine's network interfaces (getifaddrs; cheap, never
// touches the network): NotReachable when no interface other than loopback
// is up with an address; ViaWiFi when a wireless or wired one is; ViaWWAN
// when only cellular-like ones (wwan*, ppp*, rmnet*) are.
[[nodiscard]] ReachabilityStatus probeInterfaces();

} // namespace net
