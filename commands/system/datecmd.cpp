// date: today's date, a day serial written as a date, a date text read as a
// day serial, and parts of the current date.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/datetext.h"
#include "commands/system/datetime.h"
#include "incw/dates.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// The options of date, read in any case, and its value words.
struct DateOptions {
    bool list;                        // -list: fields separated by blanks
    char separator;                   // -separator: the date separator, 0 for none
    const char* format;               // -format: a letter-code format, or NULL
    bool notime;                      // -notime: no time of day
    bool longmonth;                   // -longmonth: the month as its short name
    std::vector<const char*> values;  // every other word, in order
};

DateOptions date_options(int argc, char** argv) {
    // Defaults: no list form, '/' as separator, no format, time shown, and the month as a number.
    DateOptions o{false, '/', nullptr, false, false, {}};
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        // An option that needs a value but is the last word falls through to the value words, so a
        // trailing -format becomes a value.
        bool has_next = i + 1 < argc;
        if (word_is(w, "-list")) {
            o.list = true;
        } else if (word_is(w, "-separator") && has_next) {
            const char* s = argv[++i];
            // "{}" or "0" turns the separator off; any other word gives its first character, so
            // ".." gives '.'.
            o.separator = (strcmp(s, "{}") == 0 || strcmp(s, "0") == 0) ? 0 : s[0];
        } else if (word_is(w, "-format") && has_next) {
            o.format = argv[++i];
        } else if (word_is(w, "-notime")) {
            o.notime = true;
        } else if (word_is(w, "-longmonth")) {
            o.longmonth = true;
        } else {
            o.values.push_back(w);
        }
    }
    return o;
}

// Every word is searched, including those already taken as option values or date values.
bool has_word(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; i++)
        if (word_is(argv[i], option)) return true;
    return false;
}

int report_outside(OxlinInterp* interp, const char* word, double value) {
    oxlinReportError(interp, "%s: Value '%f' is outside range for 0001/01/01 to 9999/12/31\r\n", word, value);
    return 1;
}

// Whole-day bounds; report_outside's message names them as 0001/01/01 to 9999/12/31.
bool days_in_range(double days) { return days >= -693593.0 && days <= 2958465.0; }

// A day serial written as a date, with or without its time of day.
int serial_to_text(OxlinInterp* interp, char** argv, const DateOptions& o, double serial) {
    // trunc cuts toward zero, so -1.5 checks -1 here while fraction_to_hms reads 0.5 as the time.
    double whole = trunc(serial);
    if (!days_in_range(whole)) return report_outside(interp, argv[0], serial);
    int hours, minutes, seconds;
    // This fails only when rounding carries the hours to 24; for example, a fraction of 0.99999999
    // gives 86400 seconds.
    if (!fraction_to_hms(serial, &hours, &minutes, &seconds))
        return report_time_range(interp, argv[0], serial, hours, minutes, seconds);
    if (o.format) {
        // With -format, the serial becomes epoch seconds and then local time; a failed localtime
        // leaves a zeroed struct.
        time_t at = (time_t)oletoseconds(serial);
        struct tm t = {};
        if (struct tm* local = localtime(&at)) t = *local;
        oxlinSetResult(interp, formatdatestatic(o.format, &t), 0);
        return 0;
    }
    int32_t ymd = daystodate((int32_t)whole + 693959);
    // ymd packs year, month and day as digits, so 20240305 splits into 2024, 3 and 5.
    int32_t y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
    // A month outside 1 to 12 takes entry 12 of shortmonthnames.
    const char* month = shortmonthnames[(m >= 1 && m <= 12) ? m - 1 : 12];
    char sep = o.separator;
    std::string text;
    if (o.list) {
        // The list form puts blanks between all fields and writes the time as "hh mm ss"; the
        // other form uses the separator and writes "hh:mm:ss".
        text = o.longmonth ? formatstr("%4.4li %3.3s %2.2li", y, month, d) : formatstr("%4.4li %2.2li %2.2li", y, m, d);
        if (!o.notime) text += formatstr(" %2.2i %2.2i %2.2i", hours, minutes, seconds);
    } else {
        if (sep)
            text = o.longmonth ? formatstr("%4.4li%c%3.3s%c%2.2li", y, sep, month, sep, d)
                               : formatstr("%4.4li%c%2.2li%c%2.2li", y, sep, m, sep, d);
        else
            text = o.longmonth ? formatstr("%4.4li%3.3s%2.2li", y, month, d) : formatstr("%4.4li%2.2li%2.2li", y, m, d);
        if (!o.notime) text += formatstr(" %2.2i:%2.2i:%2.2i", hours, minutes, seconds);
    }
    oxlinSetResult(interp, text.c_str(), 0);
    return 0;
}

// A part of the current date, with leading zeros removed.
void current_part(OxlinInterp* interp, const char* code, bool strip) {
    struct tm now = local_time_now();
    char buf[32];
    // A failed strftime leaves an empty text.
    if (!strftime(buf, sizeof buf, code, &now)) buf[0] = 0;
    const char* p = buf;
    // Leading zeros go but the last character stays: "05" gives "5" and "00" gives "0".
    if (strip)
        while (p[0] == '0' && p[1]) p++;
    oxlinSetResult(interp, p, 0);
}

// A date and time text read as a day serial.
int text_to_serial(OxlinInterp* interp, int argc, char** argv, const DateOptions& o) {
    DateTimeText parts;
    // The second value word, if any, can supply a missing date or time part.
    split_date_time(o.values[0], o.values.size() > 1 ? o.values[1] : nullptr, &parts);
    double serial = 0;
    if (parts.has_date) {
        serial = parsedate(parts.date.c_str());
        if (!days_in_range(trunc(serial))) return report_outside(interp, argv[0], serial);
    }
    if (parts.has_time) {
        double time = parsetime(parts.time.c_str());
        if (time < 0) {
            oxlinReportError(interp, "%s: %s time value in '%s'\r\n", argv[0], "Invalid", parts.time.c_str());
            return 1;
        }
        // A negative serial carries its time away from zero: day -2 with 06:00 (0.25) gives -2.25.
        serial = serial < 0 ? serial - time : serial + time;
    }
    std::string text;
    // -ctime answers epoch seconds; for example, 25570.5 gives 1.5 * 86400 = 129600. Otherwise a
    // serial with a fraction gets ten decimals and a whole one is written as an integer.
    if (has_word(argc, argv, "-ctime")) text = formatstr("%li", (int32_t)((serial - 25569.0) * 86400.0));
    else if (serial != trunc(serial)) text = formatstr("%.10f", serial);
    else text = formatstr("%li", (int32_t)serial);
    oxlinSetResult(interp, text.c_str(), 0);
    return 0;
}

int date_command(OxlinInterp* interp, int argc, char** argv) {
    DateOptions o = date_options(argc, argv);
    if (o.values.empty()) {
        // With no value word the answer is today. "%%" in formatstr leaves "%" for strftime, so
        // separator '-' builds "%Y-%m-%d".
        std::string format = o.separator ? formatstr("%%Y%c%%m%c%%d", o.separator, o.separator) : "%Y%m%d";
        struct tm now = local_time_now();
        char buf[64];
        if (!strftime(buf, sizeof buf, format.c_str(), &now)) buf[0] = 0;
        oxlinSetResult(interp, buf, 0);
        return 0;
    }
    const char* value = o.values[0];
    // A number or "now" as the first value wins over -year, -month, -day and -yday, which are
    // tried only for other words.
    if (isnumber(value)) return serial_to_text(interp, argv, o, oxlinLeadingNumber(value));
    if (word_is(value, "now")) {
        if (o.format) {
            struct tm now = local_time_now();
            oxlinSetResult(interp, formatdatestatic(o.format, &now), 0);
        } else {
            oxlinSetResult(interp, formatstr("%15.10f", nowole()).c_str(), 0);
        }
        return 0;
    }
    if (has_word(argc, argv, "-year")) {
        // The year keeps its leading zeros; month, day and year-day lose them.
        current_part(interp, "%Y", false);
        return 0;
    }
    const char* parts[3][2] = {{"-month", "%m"}, {"-day", "%d"}, {"-yday", "%j"}};
    for (auto& part : parts) {
        if (has_word(argc, argv, part[0])) {
            current_part(interp, part[1], true);
            return 0;
        }
    }
    // Anything else is read as a date and time text.
    return text_to_serial(interp, argc, argv, o);
}

}  // namespace

int oxlinCommandDate(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(61082);
    return oxlinGuarded("oxlinCommandDate", [&] { return date_command(interp, argc, argv); });
}
