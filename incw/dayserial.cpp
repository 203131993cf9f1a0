// Clock readings and conversions between day serials, time values and
// broken-down times.
#include <cmath>

#include "incw/dates.h"

struct tm* systemtimetotm(struct tm* dest, const ClockTime* st, struct tm* work) {
    work->tm_year = st->year - 1900;
    work->tm_mon = st->month - 1;
    work->tm_mday = st->day;
    work->tm_hour = st->hour;
    work->tm_min = st->minute;
    work->tm_sec = st->second;
    *dest = *work;
    return dest;
}

// The local wall-clock time converted as standard time.
time_t nowtime() {
    ClockTime now;
    clock_local_time(&now);
    struct tm work = {}, t;
    systemtimetotm(&t, &now, &work);
    t.tm_isdst = 0;
    return mktime(&t);
}

int currentyear() {
    ClockTime now;
    clock_local_time(&now);
    return now.year;
}

double nowole() { return (double)nowtime() / 86400.0 + 25569.0; }

double timetoole(double seconds) { return seconds / 86400.0 + 25569.0; }

int64_t oletoseconds(double serial) {
    if (!(serial > 25569.0)) return 0;
    double seconds = (serial - 25569.0) * 86400.0;
    if (seconds >= 9223372036854775807.0) return INT64_MAX;
    return (int64_t)seconds;
}

// The fraction's seconds are rounded to the nearest whole second: the
// fraction of a serial that carries a date holds only about eleven decimals,
// so a time stored as a whole second comes back a hair above or below it.
struct tm* oletotm(double serial, int16_t plain) {
    static struct tm result;
    double whole;
    double fraction = modf(serial, &whole);
    if (!(whole >= 25569.0 && whole <= 49710.0)) return nullptr;
    int32_t seconds = (int32_t)llround(fraction * 86400.0);
    struct tm t = {};
    t.tm_year = 70;
    t.tm_mon = 0;
    t.tm_mday = (int)whole - 25569 + 1;
    t.tm_hour = seconds / 3600;
    t.tm_min = seconds / 60 % 60;
    t.tm_sec = seconds % 60;
    t.tm_isdst = -1;
    if (plain) mktime(&t);
    else mktimedst(&t);
    result = t;
    return &result;
}

time_t oletotimet(double serial) {
    struct tm* t = oletotm(serial, 0);
    if (!t) return (time_t)-1;
    struct tm copy = *t;
    copy.tm_isdst = 0;
    return mktime(&copy);
}

time_t mktimedst(struct tm* t) {
    int32_t before = t->tm_hour * 3600 + t->tm_min * 60 + t->tm_sec;
    t->tm_isdst = 0;
    time_t result = mktime(t);
    int32_t after = t->tm_hour * 3600 + t->tm_min * 60 + t->tm_sec;
    if (after != before) result += before - after;
    return result;
}

double hmstofraction(int32_t hours, int32_t minutes, int32_t seconds) {
    return ((double)seconds + (double)minutes * 60.0 + (double)hours * 3600.0) / 86400.0;
}
