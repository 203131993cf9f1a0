/*
 * Answers whether any non-loopback interface is up by walking the getifaddrs list, unless a test
 * has fixed the answer until netif_test_end.
 */
#include "platform/netif.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace {

struct NetifFake {
    bool on = false;  // the answer below stands for the system's
    bool up = false;  // the answer
};

NetifFake g_netif_fake;

}  // namespace

bool netif_any_up() {
    if (g_netif_fake.on) return g_netif_fake.up;
    ifaddrs* list = nullptr;
    // A failed listing counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up;
}

void netif_test_begin(bool up) {
    g_netif_fake.on = true;
    g_netif_fake.up = up;
}

void netif_test_end() { g_netif_fake = NetifFake(); }
