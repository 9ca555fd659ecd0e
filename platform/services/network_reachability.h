#pragma once
// Whether the network can be reached: some interface other than loopback is up and running.
// That says nothing about the internet behind it, which is all the game needs to know.
#include <string>
#include <vector>

namespace gl {

struct NetworkInterfaceRecord {
    std::string name;
    unsigned int flags = 0;  // IFF_* of <net/if.h>
};

bool countsAsReachable(const NetworkInterfaceRecord& record);
bool anyReachable(const std::vector<NetworkInterfaceRecord>& records);

// The machine's interfaces now; empty (and logged) when they cannot be listed.
std::vector<NetworkInterfaceRecord> listNetworkInterfaces();
bool isNetworkReachable();

}  // namespace gl
