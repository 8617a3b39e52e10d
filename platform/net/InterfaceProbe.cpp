/*
 * Reads the interface list once and sorts every usable address into local or cellular by its
 * interface's name prefix; any local one outranks cellular, so a machine with both a wired and a
 * wwan link reports ViaWiFi.
 */
#include "platform/net/InterfaceProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <string_view>
#include <sys/socket.h>

namespace net {

namespace {

bool isCellularName(std::string_view name)
{
    return name.starts_with("wwan") || name.starts_with("ppp") || name.starts_with("rmnet");
}

bool isUsable(const ifaddrs& entry)
{
    if (!entry.ifa_addr || !entry.ifa_name) {
        return false;
    }
    const int family = entry.ifa_addr->sa_family;
    const unsigned flags = entry.ifa_flags;
    return (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING)
           && !(flags & IFF_LOOPBACK);
}

} // namespace

ReachabilityStatus probeInterfaces()
{
    ifaddrs* list = nullptr;
    // On failure no list was handed out, so there is nothing to free.
    if (getifaddrs(&list) != 0) {
        return ReachabilityStatus::Unknown;
    }
    bool local = false;
    bool cellular = false;
    // An interface can appear once per address, and any one usable entry is enough.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!isUsable(*entry)) {
            continue;
        }
        (isCellularName(entry->ifa_name) ? cellular : local) = true;
    }
    freeifaddrs(list);
    if (local) {
        return ReachabilityStatus::ViaWiFi;
    }
    return cellular ? ReachabilityStatus::ViaWWAN : ReachabilityStatus::NotReachable;
}

} // namespace net
