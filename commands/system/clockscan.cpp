// ClockScan: the epoch seconds of a free-form date text such as "5 Mar 2024",
// "Mar 5, 2024 10:30" or "03/05/2024", read without any zone correction.
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/datetime.h"
#include "incw/dates.h"
#include "incw/format.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/numread.h"

namespace {

// What went wrong, as ClockScan answers it.
enum {
    SCAN_OK = 0,
    SCAN_YEAR = 1,      // more than two "/", or a year outside 1970-2038
    SCAN_DAY = 2,       // a day outside 0-31
    SCAN_MONTH = 3,     // a month outside its range, or no month name
    SCAN_FIELDS = 4,    // fewer than three fields with two "/"
    SCAN_INVALID = 5,   // no valid date
    SCAN_NOTHING = 6    // nothing to read
};

// The non-empty fields of the date part, split at runs of the set.
std::vector<std::string> fields_of(const std::string& date, const char* set) {
    std::vector<std::string> fields;
    char** split = nullptr;
    int32_t n = splitbyset(date.c_str(), &split, set);
    for (int32_t i = 0; i < n; i++)
        if (split[i] && *split[i]) fields.push_back(split[i]);
    strarrayfree(&split, n);
    return fields;
}

// A field without its trailing "." and "," characters.
std::string trimmed(std::string field) {
    while (!field.empty() && (field.back() == '.' || field.back() == ',')) field.pop_back();
    return field;
}

int32_t full_year(int32_t year) {
    if (year >= 0 && year < 100) return year + (year >= 50 ? 1900 : 2000);
    return year;
}

// The month a field names by its first three letters, 0 for none.
int month_name(const std::string& field) {
    int m = monthfromprefix(field.c_str());
    return (m >= 1 && m <= 12) ? m : 0;
}

// The date fields read into year, month (by number or name) and day.
struct ScanDate {
    int32_t year;   // the full year
    int32_t month;  // 1-12 (0 is let through in the numeric slash form)
    int32_t day;    // 0-31
    bool named;     // the month came as a name
};

int read_slash_form(const std::vector<std::string>& f, int slashes, ScanDate* d) {
    if (slashes == 2 && f.size() < 3) return SCAN_FIELDS;
    if (f.size() < 2) return SCAN_INVALID;
    std::string first = trimmed(f[0]), second = trimmed(f[1]);
    if (int m = month_name(second)) {
        d->month = m;
        d->named = true;
        d->day = oxlinLeadingInteger(first.c_str());
    } else {
        d->month = oxlinLeadingInteger(first.c_str());
        if (d->month < 0 || d->month > 12) return SCAN_MONTH;
        d->day = oxlinLeadingInteger(second.c_str());
    }
    d->year = slashes == 2 ? full_year(oxlinLeadingInteger(trimmed(f[2]).c_str())) : currentyear();
    return (d->day < 0 || d->day > 31) ? SCAN_DAY : SCAN_OK;
}

int read_blank_form(const std::vector<std::string>& f, ScanDate* d) {
    if (f.size() < 3) {
        d->year = currentyear();
    } else {
        d->year = full_year(oxlinLeadingInteger(trimmed(f[2]).c_str()));
        if (d->year < 1970 || d->year > 2038) return SCAN_YEAR;
    }
    std::string first = trimmed(f[0]), second = f.size() > 1 ? trimmed(f[1]) : "";
    if (int m = month_name(first)) {
        d->month = m;
        d->named = true;
        d->day = oxlinLeadingInteger(second.c_str());
    } else {
        d->day = oxlinLeadingInteger(first.c_str());
        if (d->day < 0 || d->day > 31) return SCAN_DAY;
        d->month = month_name(second);
        if (!d->month) return SCAN_MONTH;
        d->named = true;
    }
    return (d->day < 0 || d->day > 31) ? SCAN_DAY : SCAN_OK;
}

}  // namespace

int32_t ClockScan(const char* text, int, int32_t* error) {
    *error = SCAN_NOTHING;
    if (!text || !*text) return 0;
    int32_t slashes = countchar(text, '/');
    if (slashes > 2) {
        *error = SCAN_YEAR;
        return 0;
    }
    std::string copy = text;
    for (char& c : copy)
        if (c == '\t') c = ' ';
    collapsedoubles(copy.data(), ' ');
    copy.resize(strlen(copy.c_str()));
    // The blank before the first colon ends the date; the time follows it.
    std::string date = copy, time;
    size_t colon = copy.find(':');
    if (colon != std::string::npos) {
        size_t blank = copy.rfind(' ', colon);
        if (blank != std::string::npos) {
            date = copy.substr(0, blank);
            time = copy.substr(blank + 1);
        }
    }
    std::vector<std::string> fields = fields_of(date, slashes ? "/: \t" : " \t:");
    if (fields.empty()) return 0;
    ScanDate d{0, 0, 0, false};
    *error = slashes ? read_slash_form(fields, slashes, &d) : read_blank_form(fields, &d);
    if (*error != SCAN_OK) return 0;
    std::string rebuilt = d.named ? formatstr("%li/%s/%li", d.year, shortmonthnames[d.month - 1], d.day)
                                  : formatstr("%li/%li/%li", d.year, d.month, d.day);
    double serial = parsedate(rebuilt.c_str());
    if (serial == 9999999.0) {
        *error = SCAN_INVALID;
        return 0;
    }
    if (!time.empty()) {
        double fraction = parsetime(time.c_str());
        if (fraction >= 0) serial = serial < 0 ? serial - fraction : serial + fraction;
    }
    double seconds = (serial + 0.000000002 - 25569.0) * 86400.0;
    if (seconds < 0) return 0;
    if (seconds > 2147483647.0) return INT32_MAX;
    return (int32_t)seconds;
}
