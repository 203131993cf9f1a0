// Day serials and epoch seconds: now, ctime_to_double, double_to_ctime,
// date_to_ctime, dateserial, is_leapyear and day_of_week.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/datetext.h"
#include "commands/system/datetime.h"
#include "incw/dates.h"
#include "incw/format.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// The value of an optional word when it lies in lo-hi, else the fallback.
int word_in_range(int argc, char** argv, int i, int lo, int hi, int fallback) {
    // A missing word, or a value outside lo-hi inclusive, gives the fallback, so 0 works as "not
    // given".
    if (i >= argc) return fallback;
    int32_t v = oxlinLeadingInteger(argv[i]);
    return (v >= lo && v <= hi) ? v : fallback;
}

int date_to_ctime(OxlinInterp* interp, int argc, char** argv) {
    struct tm t = {};
    int32_t year = oxlinLeadingInteger(argv[1]);
    // A year of 0 or less leaves tm_year at 0.
    t.tm_year = year > 0 ? year - 1900 : 0;
    if (argc > 2) {
        // The month is a number from 1 to 12, or else a name prefix read by monthfromprefix; if
        // neither, tm_mon stays 0, which is January.
        int month = word_in_range(argc, argv, 2, 1, 12, 0);
        if (month == 0) {
            int named = monthfromprefix(argv[2]);
            if (named >= 1 && named <= 12) month = named;
        }
        if (month) t.tm_mon = month - 1;
    }
    // A day outside 1 to 31 becomes 0, which mktime normalizes to the last day of the previous
    // month.
    t.tm_mday = word_in_range(argc, argv, 3, 1, 31, 0);
    // Hour 24 and minute or second 60 pass the range check; mktime carries them into the next
    // unit.
    t.tm_hour = word_in_range(argc, argv, 4, 0, 24, 0);
    t.tm_min = word_in_range(argc, argv, 5, 0, 60, 0);
    t.tm_sec = word_in_range(argc, argv, 6, 0, 60, 0);
    // tm_isdst 0 makes mktime read the fields as standard time.
    t.tm_isdst = 0;
    time_t seconds = mktime(&t);
    // Epoch seconds before 1970 or past 2038 have no 32-bit answer.
    if (seconds < 0 || seconds > (time_t)INT32_MAX) {
        oxlinSetResult(interp, "0", 1);
        oxlinReportError(interp, "%s: Error in date conversion\r\n", argv[0]);
        return 1;
    }
    oxlinSetResult(interp, formatstr("%lu", (uint32_t)seconds).c_str(), 0);
    return 0;
}

// The words of dateserial: one list in the first word, or the words themselves.
std::vector<std::string> serial_words(int argc, char** argv) {
    std::vector<std::string> words;
    // Only a first word that holds a blank is split, and then the other words are ignored, so
    // "2024 3 5" yields three words.
    if (!strchr(argv[1], ' ')) {
        for (int i = 1; i < argc; i++) words.push_back(argv[i]);
        return words;
    }
    std::string word;
    for (const char* p = argv[1];; p++) {
        if (*p && *p != ' ') {
            word += *p;
            continue;
        }
        // Runs of blanks add no empty words.
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (!*p) break;
    }
    return words;
}

int dateserial(OxlinInterp* interp, int argc, char** argv) {
    // year month day hour minute second: defaults and allowed ranges. Years
    // run to 9999, the last that the day serials cover.
    int32_t value[6] = {1, 1, 1, 0, 0, 0};
    const int32_t lo[6] = {0, 1, 1, 0, 0, 0};
    const int32_t hi[6] = {9999, 12, 31, 23, 59, 59};
    std::vector<std::string> words = serial_words(argc, argv);
    for (size_t i = 0; i < words.size() && i < 6; i++) {
        const std::string& w = words[i];
        // A word that is empty or begins with '-' keeps its default, so "2024 - 5" gives
        // 2024-01-05.
        if (w.empty() || w[0] == '-') continue;
        int32_t v = oxlinLeadingInteger(w.c_str());
        if (v < lo[i] || v > hi[i]) {
            oxlinReportError(interp, "%s: %s argument '%s'\r\n", argv[0], "Invalid", w.c_str());
            return 1;
        }
        // lo admits year 0 so that year 0 gets its own report here.
        if (i == 0 && v == 0) {
            oxlinReportError(interp, "%s: %s argument '%s'\r\n", argv[0], "Invalid", "Year 0");
            return 1;
        }
        value[i] = v;
    }
    // datetodays takes the date packed as one yyyymmdd number, so 2024, 3, 5 becomes 20240305.
    // Subtracting 693959 reverses the offset that date adds before daystodate.
    double serial = (double)(datetodays(value[0] * 10000 + value[1] * 100 + value[2]) - 693959);
    double time = hmstofraction(value[3], value[4], value[5]);
    // As in date, the time moves a negative serial further from zero.
    serial = serial < 0 ? serial - time : serial + time;
    oxlinSetResult(interp, formatstr("%.10f", serial).c_str(), 0);
    return 0;
}

}  // namespace

int oxlinCommandNow(OxlinInterp* interp, int argc, char** argv, void*) {
    // Only "-ctime" exactly, in this case, asks for epoch seconds; anything else gives the serial
    // with 15 decimals.
    if (argc > 1 && strcmp(argv[1], "-ctime") == 0) oxlinSetIntResult(interp, (int32_t)epoch_seconds_now());
    else oxlinSetResult(interp, formatstr("%.15f", nowole()).c_str(), 0);
    return 0;
}

int oxlinCommandCtimeToDouble(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    double seconds = (double)oxlinLeadingInteger(argv[1]);
    // For example, 86400 seconds give 1 + 25569 = 25570.
    oxlinSetResult(interp, formatstr("%.15f", seconds / 86400.0 + 25569.0).c_str(), 0);
    return 0;
}

int oxlinCommandDoubleToCtime(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetIntResult(interp, (int32_t)oletotimet(oxlinLeadingNumber(argv[1])));
    return 0;
}

int oxlinCommandDateToCtime(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(61080);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The guard is noted with "Error in time conversion" and is given a second callback that
    // leaves "0" as the result.
    return oxlinGuarded(
        oxlinGuardNote("oxlinCommandDateToCtime", "Error in time conversion"),
        [&] { return date_to_ctime(interp, argc, argv); }, [&] { oxlinSetResult(interp, "0", 1); });
}

int oxlinCommandDateserial(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(61081);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded("oxlinCommandDateserial", [&] { return dateserial(interp, argc, argv); });
}

int oxlinCommandIsLeapyear(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Only the first word is read, and the result is "1" or "0".
    oxlinSetResult(interp, isleapyear(oxlinLeadingInteger(argv[1]), 1582) ? "1" : "0", 1);
    return 0;
}

int oxlinCommandDayOfWeek(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    int32_t day = oxlinLeadingInteger(argv[1]);
    int32_t month = oxlinLeadingInteger(argv[2]);
    int32_t year = oxlinLeadingInteger(argv[3]);
    // A month past December has no weekday.
    if (day < 1 || month < 1 || month > 12 || year < 1000 || year > 4099) {
        oxlinReportError(interp, "%s: Invalid argument\r\n", argv[0]);
        return 1;
    }
    // dayofweek takes the day and month counted from zero; after the check, years run only from
    // 1000 to 4099.
    oxlinSetIntResult(interp, dayofweek(day - 1, month - 1, year));
    return 0;
}
