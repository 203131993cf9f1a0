#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace {

bool g_virtual = false;
uint64_t g_virtual_ms = 0;

}  // namespace

uint32_t clock_ticks_ms() {
    if (g_virtual) return (uint32_t)g_virtual_ms;
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void clock_sleep_ms(uint32_t ms) {
    if (g_virtual) {
        g_virtual_ms += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void clock_use_virtual(bool on) {
    g_virtual = on;
    g_virtual_ms = 0;
}
