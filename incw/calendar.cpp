// Calendar arithmetic: leap years, day numbers and their inverse, weekdays,
// week numbers and month names.
#include <cstdlib>
#include <cstring>

#include "incw/dates.h"
#include "incw/strings.h"

// Indexed 0 (Sunday) to 6 (Saturday); the eighth entry holds an error text, as the thirteenth does
// in the month tables.
const char* const daynames[8] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                 "Thursday", "Friday", "Saturday", "Error"};
const char* const shortdaynames[8] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Err"};
const char* const monthnames[13] = {"January", "February", "March",     "April",
                                    "May",     "June",     "July",      "August",
                                    "September", "October", "November", "December",
                                    "Error"};
const char* const shortmonthnames[13] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                         "Aug", "Sep", "Oct", "Nov", "Dec", "ERR"};
const char* const ordinalsuffixes[4] = {"th", "st", "nd", "rd"};
// February is kept at 28 here; datetodays and daystodate add the leap day themselves.
const int monthlengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// From switchyear on, a year is leap when divisible by 4 and not by 100, or by 400 (2000 yes, 1900
// no). From year 8 up to switchyear it is leap only when divisible by 4 and not by 100. Below 8,
// only the listed years are leap.
int isleapyear(int32_t year, int32_t switchyear) {
    if (year >= switchyear) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year >= 8) return year % 4 == 0 && year % 100 != 0;
    switch (year) {
        case -45: case -42: case -39: case -36: case -33: case -30:
        case -27: case -21: case -18: case -15: case -12: case -9:
            return 1;
        default:
            return 0;
    }
}

// Compares the first three characters case-insensitively against each short name and answers its
// 1-based index. "march" matches at index 2 and gives 3. "Ma" stops at its NUL with k = 2 and
// gives 0. A text starting "err" matches the thirteenth entry and gives 13.
int monthfromprefix(const char* text) {
    if (!text || !*text) return 0;
    for (int i = 0; i < 13; i++) {
        const char* name = shortmonthnames[i];
        int k = 0;
        while (k < 3 && text[k] && lowerchar(text[k]) == lowerchar(name[k])) k++;
        if (k == 3) return i + 1;
    }
    return 0;
}

int monthfromname(const char* text) {
    if (!text || strlen(text) < 3) return 0;
    return monthfromprefix(text);
}

static int yearlength(int32_t year) { return isleapyear(year, 1582) ? 366 : 365; }

// Splits yyyymmdd into year, month and day, so 20240315 gives 2024, 3 and 15. It then sums the
// day, 365 per year, the lengths of the earlier months, the leap day once past February, and the
// leap days of all earlier years by the 400/4/100 rule. The day is checked only against 1..31. The
// smallest date, 10101 (1 January of year 1), gives 1 + 365 = 366.
int32_t datetodays(int32_t yyyymmdd) {
    int32_t y = yyyymmdd / 10000, m = yyyymmdd / 100 % 100, d = yyyymmdd % 100;
    if (yyyymmdd == 0 || y <= 0 || m < 1 || m > 12 || d < 1 || d > 31) return 0;
    int32_t days = d + 365 * y;
    for (int i = 0; i < m - 1; i++) days += monthlengths[i];
    if (m > 2 && isleapyear(y, 1582)) days++;
    return days + (y - 1) / 400 + (y - 1) / 4 - (y - 1) / 100;
}

// Inverse of datetodays over 366..3652424. For n = 366: y = 0 and r = 366; no leap correction
// applies and the century terms are 0. The year loop takes 365 off, leaving r = 1 and y = 1.
// January holds r, so the result is 10101.
int32_t daystodate(int32_t n) {
    if (n < 366 || n > 3652424) return 0;
    int32_t y = (n / 1461) * 4;
    int32_t r = n % 1461;
    if (y % 100 != 0 || isleapyear(y, 1582)) r++;
    r += n / 36525 - n / 146100;
    // At most four year steps, one 1461-day cycle's worth.
    for (int i = 0; i < 4 && r > yearlength(y); i++) {
        r -= yearlength(y);
        y++;
    }
    int month = 0;
    // Stops at month 11, so December takes whatever remains.
    while (month < 11) {
        // A leap February holds days 1 to 29.
        if (month == 1 && isleapyear(y, 1582)) {
            if (r < 30) break;
            r -= 29;
        } else {
            if (r <= monthlengths[month]) break;
            r -= monthlengths[month];
        }
        month++;
    }
    return y * 10000 + (month + 1) * 100 + r;
}

// Key-value method: day + month key + century key + year key, reduced mod 7.
int dayofweek(int day0, int month0, int year) {
    // For day0 15, month0 2 and year 2024: 15 + 3 + centurykeys[20 % 4] = 6, plus (24 + 6) % 7 =
    // 2, gives 26. Adding 1 outside a leap January or February makes 27, and 27 % 7 = 6. A month0
    // outside 0..11 answers -1.
    static const int monthkeys[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    static const int centurykeys[4] = {6, 4, 2, 0};
    if (month0 < 0 || month0 > 11) return -1;
    int century = 0;
    // Years from 4000 take key 6; years below 1000 take 0.
    if (year >= 4000) century = 6;
    else if (year >= 1000) century = centurykeys[(year / 100) % 4];
    int yy = year % 100;
    int sum = day0 + monthkeys[month0] + century + (yy + yy / 4) % 7;
    if (!(month0 < 2 && isleapyear(year, 1582))) sum++;
    return sum % 7;
}

int isoweek(const struct tm* t) {
    int32_t y = t->tm_year + 1900;
    int32_t yd = t->tm_yday;
    int32_t c = (y - 1) / 100, yy = (y - 1) % 100;
    int32_t j = (yy + yy / 4 + 5 * (c % 4)) % 7;  // 1 January: 0 Monday ... 6 Sunday
    int32_t wd = (yd + j) % 7 + 1;                // this day: 1 Monday ... 7 Sunday
    // Early January days before the first Monday, when 1 January fell Friday to Sunday (j 4 to 6),
    // belong to the previous year's last week.
    if (j >= 4 && yd + 1 <= 7 - j) {
        // The last week of the previous year: it has 53 weeks when it began
        // on a Thursday, or on a Wednesday in a leap year.
        return j == 4 || (j == 5 && isleapyear(y - 1, 1582)) ? 53 : 52;
    }
    // Late December days whose Thursday falls in the next year belong to week 1.
    if (364 + isleapyear(y, 1582) - yd < 4 - wd) return 1;
    int32_t week = (yd + j + 2 - wd + 6) / 7;
    // When 1 January fell Friday to Sunday, that partial week is not counted.
    return j > 3 ? week - 1 : week;
}

// strftime's %W counts Monday-based weeks with days before the first Monday as week 0; adding 1
// makes them start at 1. A strftime failure answers 0.
int weekofyear(const struct tm* t) {
    char text[16];
    if (strftime(text, sizeof text, "%W", t) == 0) return 0;
    return atoi(text) + 1;
}
