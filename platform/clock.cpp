#include "platform/clock.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

bool g_virtual = false;
uint64_t g_virtual_ms = 0;
bool g_fixed_now = false;
int64_t g_now_ms = 0;

// Whole seconds of an epoch-milliseconds reading, rounded down, and the rest.
void split_ms(int64_t ms, time_t* seconds, uint16_t* millis) {
    int64_t s = ms / 1000, rest = ms % 1000;
    if (rest < 0) {
        rest += 1000;
        s--;
    }
    *seconds = (time_t)s;
    *millis = (uint16_t)rest;
}

bool fill(const struct tm& t, uint16_t millis, ClockTime* out) {
    int64_t year = (int64_t)t.tm_year + 1900;
    if (year < 0 || year > 65535) return false;
    out->year = (uint16_t)year;
    out->month = (uint16_t)(t.tm_mon + 1);
    out->weekday = (uint16_t)t.tm_wday;
    out->day = (uint16_t)t.tm_mday;
    out->hour = (uint16_t)t.tm_hour;
    out->minute = (uint16_t)t.tm_min;
    out->second = (uint16_t)t.tm_sec;
    out->millisecond = millis;
    return true;
}

void copy_name(char* dst, const char* src) {
    dst[0] = 0;
    if (src) {
        strncpy(dst, src, 31);
        dst[31] = 0;
    }
}

}  // namespace

uint32_t clock_ticks_ms() {
    if (g_virtual) return (uint32_t)g_virtual_ms;
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void clock_sleep_ms(uint32_t ms) {
    if (g_virtual) {
        g_virtual_ms += ms;
        if (g_fixed_now) g_now_ms += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void clock_use_virtual(bool on) {
    g_virtual = on;
    g_virtual_ms = 0;
}

int64_t clock_epoch_ms() {
    if (g_fixed_now) return g_now_ms;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return (int64_t)std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

bool clock_local_time(ClockTime* out) {
    if (!out) return false;
    time_t seconds;
    uint16_t millis;
    split_ms(clock_epoch_ms(), &seconds, &millis);
    tzset();
    struct tm t;
    if (!localtime_r(&seconds, &t)) return false;
    return fill(t, millis, out);
}

bool clock_utc_time(ClockTime* out) {
    if (!out) return false;
    time_t seconds;
    uint16_t millis;
    split_ms(clock_epoch_ms(), &seconds, &millis);
    struct tm t;
    if (!gmtime_r(&seconds, &t)) return false;
    return fill(t, millis, out);
}

// The zone's standard and daylight offsets are found by breaking down the
// current moment and moments spread over the year around it.
bool clock_zone(ClockZone* out) {
    if (!out) return false;
    time_t now;
    uint16_t millis;
    split_ms(clock_epoch_ms(), &now, &millis);
    tzset();
    struct tm t;
    if (!localtime_r(&now, &t)) return false;
    out->daylight = t.tm_isdst > 0;
    bool have_std = false, have_dst = false;
    int64_t std_off = 0, dst_off = 0;
    copy_name(out->standard_name, tzname[0]);
    copy_name(out->daylight_name, tzname[1]);
    for (int i = 0; i <= 26 && !(have_std && have_dst); i++) {
        time_t at = now + (time_t)i * 14 * 86400;
        if (i > 0 && !localtime_r(&at, &t)) continue;
        if (t.tm_isdst > 0 && !have_dst) {
            have_dst = true;
            dst_off = t.tm_gmtoff;
            copy_name(out->daylight_name, t.tm_zone);
        } else if (t.tm_isdst == 0 && !have_std) {
            have_std = true;
            std_off = t.tm_gmtoff;
            copy_name(out->standard_name, t.tm_zone);
        }
    }
    if (!have_std) std_off = -(int64_t)timezone;
    out->bias = (int32_t)(-std_off / 60);
    out->daylight_bias = have_dst ? (int32_t)(-(dst_off - std_off) / 60) : 0;
    return true;
}

void clock_set_virtual_now(int64_t epoch_ms) {
    g_fixed_now = true;
    g_now_ms = epoch_ms;
}

void clock_use_real_now() { g_fixed_now = false; }
