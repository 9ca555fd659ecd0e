/*
 * Lists the machine's interfaces through getifaddrs, copies names and flags into plain records,
 * and looks for one that counts as reachable. The flag test works on records alone, so it needs no
 * real interfaces.
 */
#include "platform/services/network_reachability.h"

#include "platform/core/log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <cerrno>
#include <cstring>

namespace gl {

bool countsAsReachable(const NetworkInterfaceRecord& record) {
    // Both bits are required: an interface can be up yet not running, for example with its cable
    // unplugged.
    const unsigned int needed = IFF_UP | IFF_RUNNING;
    return (record.flags & needed) == needed && (record.flags & IFF_LOOPBACK) == 0;
}

bool anyReachable(const std::vector<NetworkInterfaceRecord>& records) {
    for (const auto& r : records)
        if (countsAsReachable(r)) return true;
    return false;
}

std::vector<NetworkInterfaceRecord> listNetworkInterfaces() {
    std::vector<NetworkInterfaceRecord> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        logLine(concat("network: cannot list the interfaces: ", std::strerror(errno)));
        return out;
    }
    // One entry per address, so an interface can come several times; that does not change
    // the answer.
    for (const ifaddrs* a = list; a; a = a->ifa_next)
        out.push_back({a->ifa_name ? a->ifa_name : "", a->ifa_flags});
    ::freeifaddrs(list);
    return out;
}

// A failed listing gives an empty list and so reads as not reachable.
bool isNetworkReachable() {
    return anyReachable(listNetworkInterfaces());
}

}  // namespace gl
