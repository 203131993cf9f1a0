// Clock service: a millisecond tick count, a blocking sleep, the time of day
// (local and UTC) and the time zone.
//
// Tests switch on the virtual clock: ticks then come from an in-process
// counter and a sleep advances that counter at once instead of waiting. Tests
// can also fix the time of day ("now"); a fixed now moves on only with
// virtual sleeps. Local time and the zone follow the C library's zone rules
// (the TZ environment variable, re-read on every call).
#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t clock_ticks_ms();
// Blocks the thread for ms milliseconds (virtual clock: advances it).
void clock_sleep_ms(uint32_t ms);
// Switches the virtual clock on or off; switching it on starts it at 0.
void clock_use_virtual(bool on);

// A time of day broken down as the system reports it.
struct ClockTime {
    uint16_t year;         // e.g. 2024
    uint16_t month;        // 1-12
    uint16_t weekday;      // 0 (Sunday) to 6
    uint16_t day;          // 1-31
    uint16_t hour;         // 0-23
    uint16_t minute;       // 0-59
    uint16_t second;       // 0-59
    uint16_t millisecond;  // 0-999
};

// The time zone as the system reports it. Biases are in minutes and are added
// to local time to give UTC.
struct ClockZone {
    int32_t bias;           // of standard time (London 0, New York 300)
    int32_t daylight_bias;  // added to bias while daylight saving is in effect (usually -60), 0 without it
    bool daylight;          // daylight saving is in effect now
    char standard_name[32];
    char daylight_name[32];
};

// Milliseconds since 1970-01-01 00:00 UTC.
int64_t clock_epoch_ms();
// The current time of day; false when the clock cannot be read or broken down.
bool clock_local_time(ClockTime* out);
bool clock_utc_time(ClockTime* out);
// The current time zone; false when it cannot be read.
bool clock_zone(ClockZone* out);
// Fixes now at epoch_ms (milliseconds since 1970-01-01 00:00 UTC).
void clock_set_virtual_now(int64_t epoch_ms);
// Lets now follow the system's time of day again.
void clock_use_real_now();
