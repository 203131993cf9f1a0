// English ordinal suffixes of numbers: "st", "nd", "rd" and "th".
#include <cstdlib>
#include <cstring>

#include "incw/dates.h"

// The calendar's rule, for days of the month: 10 to 20 take "th".
const char* ordinalsuffix(int32_t day) {
    if (day >= 10 && day <= 20) return ordinalsuffixes[0];
    int32_t last = abs(day % 10);
    return last <= 3 ? ordinalsuffixes[last] : ordinalsuffixes[0];
}

char* ordinalsuffixbuf(int32_t number, char* buffer) {
    if (number <= 0) return buffer;
    const char* suffix = "th";
    int32_t last = number % 10;
    if (number == 1 || (number > 20 && last == 1)) suffix = "st";
    else if (number == 2 || (number > 20 && last == 2)) suffix = "nd";
    else if (number == 3 || (number > 20 && last == 3)) suffix = "rd";
    memcpy(buffer, suffix, 3);
    return buffer;
}

char* ordinalsuffixstatic(int32_t number) {
    static char buffer[3];
    return ordinalsuffixbuf(number, buffer);
}
