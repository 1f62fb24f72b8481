// Whether the machine has a network connection, as the download code asks before a transfer.
#pragma once

#include <functional>

namespace qorm::os {

// True when a network interface other than loopback is up and running with an IPv4 or IPv6
// address. False when there is none or the interfaces cannot be listed; callers treat both
// as no network. A check installed with SetNetworkAvailableCheck answers instead.
bool IsNetworkAvailable();

// Installs the answer of IsNetworkAvailable (tests and benchmarks on machines with loopback
// only); an empty function restores the interface check.
void SetNetworkAvailableCheck(std::function<bool()> check);

}  // namespace qorm::os
