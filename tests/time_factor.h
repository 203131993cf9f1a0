// The factor by which the tests stretch their bounds in seconds (see the top
// of tests/CMakeLists.txt): the environment variable KESMOOR_TIME_FACTOR, a
// whole number of at least 1; 1 when it is unset or not such a number.
#pragma once
#include <cstdlib>

inline unsigned kesmoor_time_factor() {
    const char* text = getenv("KESMOOR_TIME_FACTOR");
    if (!text || !*text) return 1;
    char* end = nullptr;
    unsigned long n = strtoul(text, &end, 10);
    return (*end || n < 1 || n > 1000) ? 1 : (unsigned)n;
}
