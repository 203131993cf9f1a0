// The Mersenne twister MT19937.
#include "incw/random.h"

namespace {

constexpr int kWords = 624;
constexpr int kShift = 397;

struct Twister {
    uint32_t word[kWords];
    int index = kWords + 1;  // never initialised
    int16_t seeded = 0;
};

Twister g_mt;

// Rewrites all 624 words in place. Where i + 397 passes the end, the index wraps onto words this
// pass has already rewritten.
void regenerate() {
    for (int i = 0; i < kWords; i++) {
        uint32_t y = (g_mt.word[i] & 0x80000000u) | (g_mt.word[(i + 1) % kWords] & 0x7FFFFFFFu);
        uint32_t v = g_mt.word[(i + kShift) % kWords] ^ (y >> 1);
        if (y & 1) v ^= 0x9908B0DFu;
        g_mt.word[i] = v;
    }
    g_mt.index = 0;
}

uint32_t temper(uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

// The next untempered word.
uint32_t nextword() {
    // The first draw without an mtseed call seeds from the clock.
    if (!g_mt.seeded) mtseedclock(0);
    if (g_mt.index >= kWords) regenerate();
    return g_mt.word[g_mt.index++];
}

}  // namespace

void mtseed(uint32_t seed) {
    g_mt.word[0] = seed;
    for (int i = 1; i < kWords; i++) {
        uint32_t prev = g_mt.word[i - 1];
        g_mt.word[i] = 1812433253u * (prev ^ (prev >> 30)) + (uint32_t)i;
    }
    // With index at kWords, the next draw regenerates the table first.
    g_mt.index = kWords;
    g_mt.seeded = 1;
}

void mtseedclock(uint32_t seed) {
    if (seed == 0) {
        RandClock c = randclock();
        // Clock seed traced: minute 0, millisecond 0 and second 0 give 1*1*1*60 = 60.
        seed = (uint32_t)(c.minute + 1) * (uint32_t)(c.millisecond + 1) * (uint32_t)(c.second + 1) * 60u;
    }
    mtseed(seed);
}

uint32_t mtnext() { return temper(nextword()); }

int32_t mtrange(int32_t lo, int32_t hi) {
    if (lo == hi) return lo;
    if (lo > hi) {
        int32_t t = lo;
        lo = hi;
        hi = t;
    }
    uint32_t span = (uint32_t)hi - (uint32_t)lo + 1u;
    uint32_t w = nextword();
    // The full int32 range makes span wrap to 0; the word is still used up, and then 0 is
    // answered.
    if (span == 0) return 0;
    return (int32_t)((uint32_t)lo + temper(w) % span);
}
