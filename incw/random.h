// Random numbers: the Mersenne twister and the classic run-time generator.
//
// The twister (MT19937) serves every script-visible random value and the random
// texts; it seeds itself from the clock on first use. The classic run-time
// generator serves what must be reproducible from a seed (the text scrambler);
// `srand` and the program's start seed it. Both states are process-wide and
// unguarded: there is one thread.
#pragma once
#include <cstdint>

// The two clock readings the seeding routines use, taken in one place.
struct RandClock {
    uint32_t ticks;        // milliseconds since system start (wraps)
    uint16_t minute;       // UTC time of day
    uint16_t second;
    uint16_t millisecond;
};
RandClock randclock();

// Mersenne twister
void mtseed(uint32_t seed);
// Seed 0 seeds from the clock: (minute + 1) * (millisecond + 1) * (second + 1) * 60.
void mtseedclock(uint32_t seed);
// The next tempered word (seeds from the clock when never seeded).
uint32_t mtnext();
// A value in [lo, hi], bounds swapped when reversed; equal bounds draw nothing;
// the full 32-bit range answers 0.
int32_t mtrange(int32_t lo, int32_t hi);

// The classic run-time generator: state = state * 214013 + 2531011 (mod 2^32),
// each draw answering bits 16 to 30 of the new state (0 to 32767).
void crtsrand(uint32_t seed);
int32_t crtrand();

// Seed 0 seeds from the clock (tick count times the millisecond of the time).
void seedrand(int32_t seed);
// lo + draw modulo (hi - lo + 1), bounds swapped when reversed; equal bounds draw nothing.
int32_t randrange(int32_t lo, int32_t hi);
// A draw modulo n; n = 0 answers the raw draw.
int32_t randmod(uint32_t n);

// Fills dest (n + 1 bytes) with n random characters of the kind (0 to 16; any
// other kind counts as 4) and a NUL, and answers dest. generator non-zero draws
// from the twister, 0 from the run-time generator. Kind 5 may give NUL bytes.
char* randomstring(char* dest, int32_t n, int32_t kind, int generator);
