/*
 * Answers from an installed check or, without one, from a walk over the interface list that stops
 * at the first match.
 */
#include "libQorm/os/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <mutex>
#include <utility>

namespace qorm::os {

namespace {

std::mutex g_mutex;
std::function<bool()> g_check;

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i != nullptr && !up; i = i->ifa_next) {
    // getifaddrs also lists interfaces without an address, with a null ifa_addr.
    if (i->ifa_addr == nullptr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
         (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool IsNetworkAvailable() {
  std::function<bool()> check;
  {
    std::lock_guard lock(g_mutex);
    // Copied under the lock but called outside it, so a check that itself installs another one
    // does not deadlock.
    check = g_check;
  }
  return check ? check() : AnyInterfaceUp();
}

void SetNetworkAvailableCheck(std::function<bool()> check) {
  std::lock_guard lock(g_mutex);
  g_check = std::move(check);
}

}  // namespace qorm::os
