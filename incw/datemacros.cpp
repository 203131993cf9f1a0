// The $-macros: words such as "$yyyy", "$mmm", "$ordday" or "$env.NAME"
// inside a text are replaced by parts of a date or by environment values.
//
// Each macro is replaced, without regard to case, as long as it occurs
// anywhere in the text, searching from the start each time; the order below
// decides which of two overlapping names is taken, and composite macros
// become simpler ones that later steps expand.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/dates.h"
#include "incw/format.h"
#include "incw/search.h"
#include "incw/strings.h"

namespace {

void replaceall(char** holder, const char* find, const std::string& value) {
    while (findstri(*holder, find))
        if (!replaceinstr(holder, find, value.c_str())) break;
}

// "$env." and a name that runs to the first of "\t\r\n<>|^&" or the end.
void expandenvironment(char** holder) {
    for (int round = 0; round < 20000; round++) {
        int32_t pos = findstri(*holder, "$env.");
        if (!pos) return;
        const char* name = *holder + pos - 1 + 5;
        size_t n = strcspn(name, "\t\r\n<>|^&");
        if (n >= 255) return;  // too long: stays, and so would every later round
        std::string key(name, n);
        std::string value;
        if (key.empty()) {
            value = "$env-error";
        } else {
            const char* v = getenv(key.c_str());
            value = v && *v ? v : "$env-missing";
        }
        std::string find = "$env." + key;
        if (!replaceinstr(holder, find.c_str(), value.c_str())) return;
    }
}

}  // namespace

char* expand_date_macros(char** holder, struct tm* t) {
    if (!holder) return nullptr;
    if (!t || !*holder || !**holder) return *holder;
    int wday = t->tm_wday >= 0 && t->tm_wday <= 6 ? t->tm_wday : 7;
    int mon = t->tm_mon >= 0 && t->tm_mon <= 11 ? t->tm_mon : 12;
    int year = t->tm_year + 1900;

    expandenvironment(holder);
    replaceall(holder, "$exename", "Oxlin");
    replaceall(holder, "$yearday", formatstr("%i", t->tm_yday + 1));

    replaceall(holder, "$fulldate", "$dddd, $d$ordday $mmmm $yyyy");
    replaceall(holder, "$r", "$ddd, $d$ordday $mmm $yyyy $hh:$ii:$ss $O");
    replaceall(holder, "$usdate", "$mm-$dd-$yyyy");
    replaceall(holder, "$ukdate", "$dd-$mm-$yyyy");
    replaceall(holder, "$date", "$dd-$mm-$yyyy");
    replaceall(holder, "$isodate", "$yyyy$mm$dd");
    replaceall(holder, "$year", "$yyyy");
    replaceall(holder, "$day", "$dddd");
    replaceall(holder, "$hhmmss", "$hh:$ii:$ss");
    replaceall(holder, "$time", "$hh:$ii:$ss");

    replaceall(holder, "$yyyymmdd",
               formatstr("%4.4i-%2.2i-%2.2i", year, t->tm_mon + 1, t->tm_mday));
    replaceall(holder, "$mmddyyyy",
               formatstr("%2.2i-%2.2i-%4.4i", t->tm_mon + 1, t->tm_mday, year));
    replaceall(holder, "$ddmmyyyy",
               formatstr("%2.2i-%2.2i-%4.4i", t->tm_mday, t->tm_mon + 1, year));

    replaceall(holder, "$ordday", formatstr("%2s", ordinalsuffixstatic(t->tm_mday)));

    replaceall(holder, "$dddd", daynames[wday]);
    replaceall(holder, "$ddd", shortdaynames[wday]);
    replaceall(holder, "$dd", formatstr("%2.2i", t->tm_mday));
    replaceall(holder, "$d", formatstr("%i", t->tm_mday));

    replaceall(holder, "$mmmm", monthnames[mon]);
    replaceall(holder, "$mmm", shortmonthnames[mon]);
    replaceall(holder, "$mm", formatstr("%2.2i", t->tm_mon + 1));
    replaceall(holder, "$m", formatstr("%i", t->tm_mon + 1));

    replaceall(holder, "$yyyy", formatstr("%4.4i", year));
    replaceall(holder, "$yy", formatstr("%2.2i", t->tm_year % 100));

    replaceall(holder, "$hh", formatstr("%2.2i", t->tm_hour));
    replaceall(holder, "$h", formatstr("%i", t->tm_hour));
    replaceall(holder, "$ii", formatstr("%2.2i", t->tm_min));
    replaceall(holder, "$i", formatstr("%i", t->tm_min));
    replaceall(holder, "$ss", formatstr("%2.2i", t->tm_sec));
    replaceall(holder, "$s", formatstr("%i", t->tm_sec));

    if (strstr(*holder, "$O")) {
        ClockZone zone;
        std::string offset = "+0000";
        if (clock_zone(&zone) && zone.daylight) {
            int32_t b = zone.daylight_bias * 60;
            offset = formatstr("%+2.2i%2.2i", b / -3600, abs(b % 3600 / -60));
        }
        replaceall(holder, "$O", offset);
    }

    int week = weekofyear(t);
    if (week > 0) {
        replaceall(holder, "$week", formatstr("%i", week));
        replaceall(holder, "$ordweek", formatstr("%2s", ordinalsuffixstatic(week)));
    }
    return *holder;
}

char* expand_date_macros_now(char** holder, time_t ignored) {
    (void)ignored;
    int64_t ms = clock_epoch_ms();
    time_t now = (time_t)(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    struct tm local;
    tzset();
    if (!localtime_r(&now, &local)) return holder ? *holder : nullptr;
    return expand_date_macros(holder, &local);
}
