// The classic run-time generator and its seeding and range functions.
#include "incw/random.h"

namespace {
uint32_t g_crt_state = 1;
}

void crtsrand(uint32_t seed) { g_crt_state = seed; }

int32_t crtrand() {
    g_crt_state = g_crt_state * 214013u + 2531011u;
    return (int32_t)((g_crt_state >> 16) & 0x7FFF);
}

void seedrand(int32_t seed) {
    uint32_t s = (uint32_t)seed;
    if (s == 0) {
        RandClock c = randclock();
        s = c.ticks * c.millisecond;
    }
    crtsrand(s);
}

int32_t randrange(int32_t lo, int32_t hi) {
    if (lo == hi) return lo;
    if (lo > hi) {
        int32_t t = lo;
        lo = hi;
        hi = t;
    }
    // The span is taken in 64 bits: in 32 bits the widest ranges wrap to 0.
    int64_t span = (int64_t)hi - (int64_t)lo + 1;
    return (int32_t)(lo + crtrand() % span);
}

int32_t randmod(uint32_t n) {
    int32_t draw = crtrand();
    return n == 0 ? draw : (int32_t)((uint32_t)draw % n);
}
