// Reading date and time texts into day serials and fractions of a day.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/dates.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/search.h"
#include "incw/strings.h"

static const double kInvalidDate = 9999999.0;

// Accepts up to nine characters of digits with one or two colons, not leading with a colon:
// "12:30:45" passes, while "1:2:3:4" and an empty text do not.
int istimetext(const char* text) {
    if (!text || text[0] == ':' || strlen(text) > 9) return 0;
    int colons = 0;
    for (const char* p = text; *p; p++) {
        if (*p == ':') colons++;
        else if (*p < '0' || *p > '9') return 0;
    }
    return colons == 1 || colons == 2;
}

double parsetime(const char* text) {
    if (!istimetext(text)) return -1;
    char** fields = nullptr;
    int32_t n = splitbystr(text, &fields, ":", 0);
    double answer = -1;
    if (n >= 2) {
        int32_t h = atoi(fields[0]), m = atoi(fields[1]);
        int32_t s = n >= 3 ? atoi(fields[2]) : 0;
        // Out-of-range parts keep the -1 answer; "23:59" gives hmstofraction(23, 59, 0), that is
        // 86340 / 86400 of a day.
        if (h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59)
            answer = hmstofraction(h, m, s);
    }
    strarrayfree(&fields, n);
    return answer;
}

static bool numeric(const char* field) { return field && isnumericchars(field); }

static double dateserial(int32_t y, int32_t m, int32_t d) {
    // Only the month and a day up to 31 are checked here; datetodays answers 0 for any other
    // invalid date.
    if (m < 1 || m > 12 || d < 1 || d > 31) return kInvalidDate;
    int32_t days = datetodays(y * 10000 + m * 100 + d);
    if (days == 0) return kInvalidDate;  // year 0 or below
    return (double)days - 693959.0;
}

// The layout is chosen by field lengths: a four-character first field puts the year first, a
// four-character third field puts it last, and a three-character middle field is a month name.
// "05/Mar/2024" (lengths 2, 3, 4) is read as d/Mon/y with the month from monthfromname, whose 0
// for no name fails the month check.
static double readfields(char** f) {
    size_t l1 = strlen(f[0]), l2 = strlen(f[1]), l3 = strlen(f[2]);
    bool short2 = l2 >= 1 && l2 <= 2, short3 = l3 >= 1 && l3 <= 2;
    bool short1 = l1 >= 1 && l1 <= 2;
    if (l1 == 4 && short2 && short3) {  // y/m/d
        if (!numeric(f[0]) || !numeric(f[1]) || !numeric(f[2])) return kInvalidDate;
        return dateserial(atoi(f[0]), atoi(f[1]), atoi(f[2]));
    }
    if (l1 == 4 && l2 == 3 && short3) {  // y/Mon/d
        if (!numeric(f[0]) || !numeric(f[2])) return kInvalidDate;
        return dateserial(atoi(f[0]), monthfromname(f[1]), atoi(f[2]));
    }
    if (short1 && short2 && l3 == 4) {  // d/m/y
        if (!numeric(f[0]) || !numeric(f[1]) || !numeric(f[2])) return kInvalidDate;
        return dateserial(atoi(f[2]), atoi(f[1]), atoi(f[0]));
    }
    if (short1 && l2 == 3 && l3 == 4) {  // d/Mon/y
        if (!numeric(f[0]) || !numeric(f[2])) return kInvalidDate;
        return dateserial(atoi(f[2]), monthfromname(f[1]), atoi(f[0]));
    }
    return kInvalidDate;
}

double parsedate(const char* text) {
    if (!text) return kInvalidDate;
    // An eight-character text with neither separator is taken as yyyymmdd: "20240305" becomes
    // "2024-03-05", and its digits are checked only later, by readfields.
    if (strlen(text) == 8 && !strchr(text, '/') && !strchr(text, '-')) {
        std::string rebuilt = std::string(text, 4) + "-" + std::string(text + 4, 2) + "-" +
                              std::string(text + 6, 2);
        return parsedate(rebuilt.c_str());
    }
    char** fields = nullptr;
    int32_t n = splitbystr(text, &fields, "/", 0);
    // Fewer than two fields on '/' means a retry on '-'; fewer than three fields either way stays
    // invalid.
    if (n < 2) {
        strarrayfree(&fields, n);
        n = splitbystr(text, &fields, "-", 0);
    }
    double answer = kInvalidDate;
    if (n >= 3 && fields[0] && fields[1] && fields[2]) answer = readfields(fields);
    strarrayfree(&fields, n);
    return answer;
}

char* builddatetext(const char* text) {
    if (!text || !*text) return nullptr;
    size_t len = strlen(text);
    // From "Mar 05 2024" (11 characters) come the year from offset 7, the first three characters
    // and the day read at offset 4, giving "2024/Mar/05" in a new heap text from strappend.
    std::string built = len > 7 ? text + 7 : "";
    built += '/';
    built.append(text, len < 3 ? len : 3);
    built += formatstr("/%02i", len > 4 ? atoi(text + 4) : 0);
    char* result = nullptr;
    strappend(&result, built.c_str(), 0);
    return result;
}
