// Clock service: the millisecond tick count, sleeps and the time of day.
// Tests choose a virtual clock in which time moves only when they sleep or
// advance it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ClockTime {
    int year, month, day_of_week, day;  // month 1 to 12, day of week 0 = Sunday
    int hour, minute, second, millisecond;
};

uint32_t clock_ticks();    // milliseconds since an arbitrary start; wraps after 49.7 days
uint64_t clock_ticks64();  // the same without the wrap
uint64_t clock_process_ms();  // wall-clock milliseconds since the process started (the virtual clock's begin)
void clock_sleep(uint32_t ms);
int64_t clock_epoch_ms();  // milliseconds since 1970-01-01 00:00 UTC
void clock_local_time(ClockTime* t);
void clock_utc_time(ClockTime* t);

// The virtual clock: ticks and the time of day start at the given values.
void clock_fake_begin(uint64_t ticks, int64_t epoch_ms);
void clock_fake_advance(uint64_t ms);
void clock_fake_end();

// The virtual clock's timeline: every sleep taken on it, and what other
// services note on it (the console notes each title it is given as
// "title TEXT"), each at the virtual time it began. Cleared when the virtual
// clock begins; nothing is kept while the real clock runs.
struct ClockEvent {
    uint64_t tick;     // virtual time of the event
    bool is_sleep;     // a sleep (ms holds its length) or a note (text)
    uint32_t ms;       // the sleep's length
    std::string text;  // the note
};
void clock_fake_note(const std::string& text);
const std::vector<ClockEvent>& clock_fake_events();

// The time zone as the system reports it, for the current time of day (the
// virtual one too). Biases are in minutes and are added to local time to
// give UTC. The zone follows the C library's rules (TZ, re-read each call).
struct ClockZone {
    int32_t bias;           // of standard time (London 0, New York 300)
    int32_t daylight_bias;  // added to bias while daylight saving is in effect (usually -60), 0 without it
    bool daylight;          // daylight saving is in effect now
    char standard_name[32];
    char daylight_name[32];
};
// False when the zone cannot be read.
bool clock_zone(ClockZone* out);
