#include "platform/clock.h"

#include <time.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal.h"

namespace {

struct VirtualClock {
    bool on = false;                 // readings come from here, not from the system
    uint64_t ticks = 0;              // the tick count now
    uint64_t start = 0;              // the tick count when it began, the process's start for it
    int64_t epoch_ms = 0;            // the time of day now, in milliseconds since 1970
    std::vector<ClockEvent> events;  // its timeline
};

VirtualClock g_clock_fake;

uint64_t monotonic_ms() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

// The tick count when the program was loaded.
const uint64_t g_process_start = monotonic_ms();

void broken_down(int64_t epoch_ms, bool local, ClockTime* t) {
    time_t secs = (time_t)(epoch_ms / 1000);
    int ms = (int)(epoch_ms % 1000);
    if (ms < 0) {
        ms += 1000;
        secs--;
    }
    struct tm tm {};
    if (local)
        localtime_r(&secs, &tm);
    else
        gmtime_r(&secs, &tm);
    t->year = tm.tm_year + 1900;
    t->month = tm.tm_mon + 1;
    t->day_of_week = tm.tm_wday;
    t->day = tm.tm_mday;
    t->hour = tm.tm_hour;
    t->minute = tm.tm_min;
    t->second = tm.tm_sec;
    t->millisecond = ms;
}

}  // namespace

uint64_t clock_ticks64() {
    if (g_clock_fake.on) return g_clock_fake.ticks;
    return monotonic_ms();
}

uint64_t clock_process_ms() {
    if (g_clock_fake.on) return g_clock_fake.ticks - g_clock_fake.start;
    return monotonic_ms() - g_process_start;
}

uint32_t clock_ticks() { return (uint32_t)clock_ticks64(); }

void clock_sleep(uint32_t ms) {
    // A change of the terminal's size or a resumed stop since the last
    // drawing: the screen catches up first.
    terminal_catch_up();
    if (g_clock_fake.on) {
        g_clock_fake.events.push_back(ClockEvent{g_clock_fake.ticks, true, ms, std::string()});
        clock_fake_advance(ms);
        return;
    }
    // A signal that cuts the sleep short lets the screen catch up; the sleep
    // then goes on.
    struct timespec ts {};
    ts.tv_sec = (time_t)(ms / 1000);
    ts.tv_nsec = (ms % 1000) * 1000000;
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) terminal_catch_up();
}

int64_t clock_epoch_ms() {
    if (g_clock_fake.on) return g_clock_fake.epoch_ms;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

void clock_local_time(ClockTime* t) { broken_down(clock_epoch_ms(), true, t); }
void clock_utc_time(ClockTime* t) { broken_down(clock_epoch_ms(), false, t); }

void clock_fake_begin(uint64_t ticks, int64_t epoch_ms) {
    g_clock_fake = VirtualClock();
    g_clock_fake.on = true;
    g_clock_fake.ticks = ticks;
    g_clock_fake.start = ticks;
    g_clock_fake.epoch_ms = epoch_ms;
}

void clock_fake_advance(uint64_t ms) {
    g_clock_fake.ticks += ms;
    g_clock_fake.epoch_ms += (int64_t)ms;
}

void clock_fake_end() { g_clock_fake = VirtualClock(); }

void clock_fake_note(const std::string& text) {
    if (g_clock_fake.on) g_clock_fake.events.push_back(ClockEvent{g_clock_fake.ticks, false, 0, text});
}

const std::vector<ClockEvent>& clock_fake_events() { return g_clock_fake.events; }

namespace {

void copy_name(char* dst, const char* src) {
    dst[0] = 0;
    if (src) {
        strncpy(dst, src, 31);
        dst[31] = 0;
    }
}

}  // namespace

// The zone's standard and daylight offsets are found by breaking down the
// current moment and moments spread over the year after it.
bool clock_zone(ClockZone* out) {
    if (!out) return false;
    int64_t ms = clock_epoch_ms();
    time_t now = (time_t)(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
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
