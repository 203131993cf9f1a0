// Test helpers: a time zone set for one scope, and broken-down dates.
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.h"

// Zone rules written out, so the tests need no zone database.
constexpr const char* kZoneUtc = "UTC0";
constexpr const char* kZoneLondon = "GMT0BST,M3.5.0/1,M10.5.0";
constexpr const char* kZoneNewYork = "EST5EDT,M3.2.0,M11.1.0";

// Sets TZ for the scope and restores it (and the real time of day) after.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* old = getenv("TZ");
        had_ = old != nullptr;
        if (old) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        clock_fake_end();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

// A UTC date with weekday and day of the year filled in.
inline struct tm utcdate(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    time_t at = timegm(&t);
    gmtime_r(&at, &t);
    return t;
}

// Epoch seconds of a UTC date.
inline int64_t utcseconds(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    struct tm t = utcdate(y, m, d, h, mi, s);
    return (int64_t)timegm(&t);
}
