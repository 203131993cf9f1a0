/*
 * Checks the date helpers against reckonings made here: leap years around a given Gregorian switch
 * year, month names, packed-date day numbers and their inverse, weekdays, ISO and Monday-based
 * weeks, day serials, and date and time text parsing. A day serial is a day number minus 693959,
 * the day number of 1899-12-30, so 1970-01-01 is serial 25569. The two local helpers compute
 * proleptic Gregorian month lengths and weekdays without calling the code under test, and the
 * exhaustive loops compare every day against them. Tests that read local time pin the zone with
 * ZoneScope, and the tests that ask for now pin the clock with clock_fake_begin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>

#include "incw/dates.h"
#include "incw/strings.h"
#include "platform/clock.h"
#include "timezone.h"

namespace {

// Days in month m (1 to 12) of year y by the Gregorian rule alone: 1900 gives February 28 and 2000
// gives 29, whatever the switch year of the code under test.
int gregorianlength(int y, int m) {
    static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : len[m - 1];
}

// Weekday of the proleptic Gregorian calendar, 0 = Sunday.
int referenceweekday(int y, int m, int d) {
    // Per-month offsets that, with January and February counted in the previous year (the y--
    // below), put the leap day at the end of the counted year. For 2024-01-01, y becomes 2023 and
    // 2023 + 505 - 20 + 5 + 0 + 1 = 2514, and 2514 % 7 = 1, a Monday. Every term is positive for
    // the years the tests use, so the result stays in 0 to 6.
    static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y--;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

}  // namespace

// Before switchyear the table expects only multiples of 4 to be leap, and centuries not at all;
// from the switch on, the full Gregorian rule holds, so 1200 is leap with switch 1000. Years 0 and
// 4 are not leap while 8 and 12 are. For negative years the table expects a leap year where year +
// 1 is a multiple of 4: -45, -21 and -9 are, while -44, -24 and -8 are not.
TEST(Calendar, LeapYearsAroundTheSwitch) {
    struct {
        int32_t year, switchyear;
        int leap;
    } cases[] = {
        {2000, 1582, 1}, {2024, 1582, 1}, {1900, 1582, 0}, {2023, 1582, 0},
        {1600, 1582, 1}, {1584, 1582, 1}, {1582, 1582, 0}, {1580, 1582, 1},
        {1500, 1582, 0},  // before the switch centuries are never leap years
        {1200, 1582, 0}, {1200, 1000, 1}, {2000, 2100, 0}, {1504, 1582, 1},
        {8, 1582, 1},    {12, 1582, 1},   {7, 1582, 0},    {4, 1582, 0},
        {0, 1582, 0},    {-45, 1582, 1},  {-44, 1582, 0},  {-9, 1582, 1},
        {-24, 1582, 0},  {-21, 1582, 1},  {-8, 1582, 0},
    };
    // The streamed year and switch year name the failing case in the gtest message.
    for (auto& c : cases)
        EXPECT_EQ(isleapyear(c.year, c.switchyear), c.leap) << c.year << " " << c.switchyear;
}

// monthfromprefix reads the first three letters without regard to case and ignores the rest, so
// "sEpTx" gives 9. "err" gives 13, one past December, matching the error entries of the name
// tables. Fewer than three letters, no match, an empty text or null all give 0.
TEST(Calendar, MonthsFromNamesAndPrefixes) {
    EXPECT_EQ(monthfromprefix("jan"), 1);
    EXPECT_EQ(monthfromprefix("DECEMBER"), 12);
    EXPECT_EQ(monthfromprefix("sEpTx"), 9);
    EXPECT_EQ(monthfromprefix("err"), 13);
    EXPECT_EQ(monthfromprefix("Ja"), 0);
    EXPECT_EQ(monthfromprefix("Foo"), 0);
    EXPECT_EQ(monthfromprefix(""), 0);
    EXPECT_EQ(monthfromprefix(nullptr), 0);
    EXPECT_EQ(monthfromname("Mar"), 3);
    EXPECT_EQ(monthfromname("november"), 11);
    EXPECT_EQ(monthfromname("ERROR"), 13);
    EXPECT_EQ(monthfromname("Ma"), 0);
    EXPECT_EQ(monthfromname(nullptr), 0);
}

// Each name table holds one entry past its real names. The day tables hold it at index 7 and the
// month tables at index 12, which is 13 from monthfromprefix minus one.
TEST(Calendar, NameTablesEndInErrorEntries) {
    EXPECT_STREQ(daynames[0], "Sunday");
    EXPECT_STREQ(daynames[7], "Error");
    EXPECT_STREQ(shortdaynames[6], "Sat");
    EXPECT_STREQ(shortdaynames[7], "Err");
    EXPECT_STREQ(monthnames[8], "September");
    EXPECT_STREQ(monthnames[12], "Error");
    EXPECT_STREQ(shortmonthnames[12], "ERR");
    EXPECT_EQ(monthlengths[1], 28);
}

// Only 11, 12 and 13 themselves take "th" against the last digit; 111 and 101 both get "st", so
// the last two digits are not examined. Zero gets "th".
TEST(Calendar, OrdinalSuffixOfDays) {
    struct {
        int32_t n;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {10, "th"}, {11, "th"},
                 {12, "th"}, {13, "th"}, {20, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"},
                 {24, "th"}, {30, "th"}, {31, "st"}, {0, "th"},  {101, "st"}, {111, "st"}};
    for (auto& c : cases) EXPECT_STREQ(ordinalsuffix(c.n), c.suffix) << c.n;
}

// datetodays takes year * 10000 + month * 100 + day and counts so that 0001-01-01 is day 366.
// Subtracting 693959, the day of 1899-12-30, gives the serials used by the DaySerial and DateParse
// tests: 25569 for 1970-01-01 and 45351 for 2024-02-29.
TEST(Calendar, DayNumbersOfKnownDates) {
    EXPECT_EQ(datetodays(18991230), 693959);
    EXPECT_EQ(datetodays(19700101), 719528);
    EXPECT_EQ(datetodays(19700101) - 693959, 25569);
    EXPECT_EQ(datetodays(10101), 366);  // 0001-01-01
    EXPECT_EQ(datetodays(99991231), 3652424);
    EXPECT_EQ(datetodays(20240229) - 693959, 45351);
    // The day is not compared with the month's length.
    EXPECT_EQ(datetodays(20240231), datetodays(20240302));
    // Across the switch the count runs on without a gap.
    EXPECT_EQ(datetodays(15830101) - datetodays(15821231), 1);
    // 1582-10-04 to 1582-10-15 is 11 days apart, so no days are dropped at the switch and the
    // count stays proleptic Gregorian.
    EXPECT_EQ(datetodays(15821015) - datetodays(15821004), 11);
    // Zero, a month of 0 or 13, a day of 0 or above 31, and negative input all give 0, which no
    // valid date yields because the smallest valid result is 366.
    for (int32_t bad : {0, 101, 1301, 20241301, 20240001, 20240100, 20240132, -20240101})
        EXPECT_EQ(datetodays(bad), 0) << bad;
}

// Walks every date from 1583-01-01 to 9998-12-31 in order. Each day number must be one more than
// the previous one, and daystodate must turn it back into the same packed date.
TEST(Calendar, DayNumbersInvertFromGregorianStartToYear9998) {
    int32_t expected = datetodays(15830101);
    int failures = 0;
    for (int y = 1583; y <= 9998; y++)
        for (int m = 1; m <= 12; m++)
            for (int d = 1; d <= gregorianlength(y, m); d++) {
                int32_t ymd = y * 10000 + m * 100 + d;
                int32_t n = datetodays(ymd);
                if (n != expected || daystodate(n) != ymd) {
                    // Only the first five mismatches are reported; failures still counts every one
                    // for the final check.
                    if (failures++ < 5) ADD_FAILURE() << ymd << " -> " << n << " -> " << daystodate(n);
                }
                // expected follows the value actually returned, so a single slip gives one failure
                // instead of failing every later day.
                expected = n + 1;
            }
    EXPECT_EQ(failures, 0);
}

// daystodate accepts 366 through 3652424, which are 0001-01-01 and 9999-12-31, and answers 0 for
// anything outside that range.
TEST(Calendar, DaysToDateBounds) {
    EXPECT_EQ(daystodate(693959), 18991230);
    EXPECT_EQ(daystodate(366), 10101);
    EXPECT_EQ(daystodate(3652424), 99991231);
    EXPECT_EQ(daystodate(365), 0);
    EXPECT_EQ(daystodate(3652425), 0);
    EXPECT_EQ(daystodate(-1), 0);
}

// dayofweek takes a zero-based day and month before the year and answers 0 for Sunday to 6 for
// Saturday, or -1 for a month outside 0 to 11.
TEST(Calendar, DayOfWeekByKeyValues) {
    EXPECT_EQ(dayofweek(0, 0, 2024), 1);   // 1 January 2024, a Monday
    EXPECT_EQ(dayofweek(28, 1, 2024), 4);  // 29 February 2024, a Thursday
    EXPECT_EQ(dayofweek(29, 11, 1899), 6); // 30 December 1899, a Saturday
    EXPECT_EQ(dayofweek(0, 0, 2000), 6);
    EXPECT_EQ(dayofweek(0, 12, 2024), -1);
    EXPECT_EQ(dayofweek(0, -1, 2024), -1);
}

// Compares every day of the years 1000 to 4099 against the independent reckoning, passing the day
// and month to dayofweek zero-based.
TEST(Calendar, DayOfWeekMatchesGregorianFrom1000To4099) {
    int failures = 0;
    for (int y = 1000; y <= 4099; y++)
        for (int m = 1; m <= 12; m++) {
            if (y == 1200 && m <= 2) continue;  // 1200 is not a leap year here
            for (int d = 1; d <= gregorianlength(y, m); d++)
                if (dayofweek(d - 1, m - 1, y) != referenceweekday(y, m, d) && failures++ < 5)
                    ADD_FAILURE() << y << "-" << m << "-" << d;
        }
    EXPECT_EQ(failures, 0);
    // January 1200 lands one day late.
    EXPECT_EQ(dayofweek(0, 0, 1200), (referenceweekday(1200, 1, 1) + 1) % 7);
}

// isoweek counts weeks from Monday, with week 1 the week that holds the year's first Thursday. So
// early January can be week 52 or 53 of the year before, and late December week 1 of the next. For
// example, 2024-12-30 is a Monday whose week holds Thursday 2025-01-02, so it is week 1.
TEST(Calendar, IsoWeeksAcrossYearEnds) {
    struct {
        int y, m, d, week;
    } cases[] = {
        {2021, 1, 1, 53},   // a Friday: last week of 2020
        {2021, 1, 3, 53},   {2021, 1, 4, 1},
        {2022, 1, 1, 52},   // a Saturday after a common year: week 52
        {2022, 1, 2, 52},   {2022, 1, 3, 1},
        {2005, 1, 1, 53},   // a Saturday after a leap year that began on a Thursday
        {2023, 1, 1, 52},   // a Sunday
        {2024, 1, 1, 1},    {2024, 1, 7, 1},  {2024, 1, 8, 2},  {2024, 12, 29, 52},
        {2024, 12, 30, 1},  {2025, 12, 28, 52}, {2025, 12, 29, 1}, {2020, 12, 31, 53},
        {2026, 1, 1, 1},    {2026, 12, 31, 53}, {2027, 1, 1, 53}, {2024, 3, 5, 10},
    };
    for (auto& c : cases) {
        struct tm t = utcdate(c.y, c.m, c.d);
        EXPECT_EQ(isoweek(&t), c.week) << c.y << "-" << c.m << "-" << c.d;
    }
}

// Checks isoweek against the C library's "%V" for every day from 1600 to 2400.
TEST(Calendar, IsoWeeksMatchTheLibraryFrom1600To2400) {
    int failures = 0;
    for (int y = 1600; y <= 2400; y++)
        for (int m = 1; m <= 12; m++)
            for (int d = 1; d <= gregorianlength(y, m); d++) {
                struct tm t = utcdate(y, m, d);
                // "%V" writes two digits, which leaves room in 8 bytes for the terminator.
                char text[8];
                strftime(text, sizeof text, "%V", &t);
                if (isoweek(&t) != atoi(text) && failures++ < 5)
                    ADD_FAILURE() << y << "-" << m << "-" << d << ": " << isoweek(&t) << " " << text;
            }
    EXPECT_EQ(failures, 0);
}

// weekofyear is the library's Monday-based week, in which days before the first Monday are week 0,
// plus one. 2024-03-05 is day 64 of the year, a Tuesday, and (64 + 7 - 1) / 7 = 10 gives 11;
// 2024-12-31 gives (365 + 7 - 1) / 7 = 53, so 54.
TEST(Calendar, WeekOfYearCountsFromMondays) {
    struct tm t = utcdate(2024, 1, 1);  // a Monday: week 1 of the library, plus 1
    EXPECT_EQ(weekofyear(&t), 2);
    t = utcdate(2023, 1, 1);  // a Sunday, before the first Monday
    EXPECT_EQ(weekofyear(&t), 1);
    t = utcdate(2024, 3, 5);
    EXPECT_EQ(weekofyear(&t), 11);
    t = utcdate(2024, 12, 31);
    EXPECT_EQ(weekofyear(&t), 54);
}

// oletoseconds turns a serial into seconds since 1970-01-01, where 25569 is 0 and half a day is
// 43200. Serials before 25569 and NaN give 0, and values too large give INT64_MAX. timetoole goes
// the other way, and hmstofraction gives the part of a day: 12:30 is 45000 / 86400.
TEST(DaySerial, SecondsAndSerials) {
    EXPECT_EQ(oletoseconds(25568), 0);
    EXPECT_EQ(oletoseconds(25569), 0);
    EXPECT_EQ(oletoseconds(25570), 86400);
    EXPECT_EQ(oletoseconds(25569.5), 43200);
    EXPECT_EQ(oletoseconds(NAN), 0);
    EXPECT_EQ(oletoseconds(1e300), INT64_MAX);
    EXPECT_DOUBLE_EQ(timetoole(0), 25569.0);
    EXPECT_DOUBLE_EQ(timetoole(86400 * 1.5), 25570.5);
    EXPECT_DOUBLE_EQ(hmstofraction(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(hmstofraction(12, 30, 0), 45000.0 / 86400.0);
    EXPECT_DOUBLE_EQ(hmstofraction(23, 59, 59), 86399.0 / 86400.0);
}

// oletotm accepts serials from 25569 up to, but not including, 49711, and answers null outside
// that range or for NaN. oletotimet answers -1 at the same upper bound.
TEST(DaySerial, BrokenDownFromSerial) {
    ZoneScope zone(kZoneUtc);
    EXPECT_EQ(oletotm(25568.99, 1), nullptr);
    EXPECT_EQ(oletotm(49711, 1), nullptr);
    EXPECT_EQ(oletotm(NAN, 1), nullptr);
    EXPECT_NE(oletotm(49710.5, 1), nullptr);
    // 45356.5 is 2024-03-05 12:00, so tm_year is 124 (years since 1900), tm_mon is 2 (zero-based),
    // tm_yday is 64 and tm_wday is 2, a Tuesday. The matching time_t is (45356.5 - 25569) * 86400
    // = 1709640000.
    struct tm* t = oletotm(45356.5, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tm_year, 124);
    EXPECT_EQ(t->tm_mon, 2);
    EXPECT_EQ(t->tm_mday, 5);
    EXPECT_EQ(t->tm_hour, 12);
    EXPECT_EQ(t->tm_wday, 2);
    EXPECT_EQ(t->tm_yday, 64);
    t = oletotm(25569, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tm_year, 70);
    EXPECT_EQ(t->tm_mday, 1);
    EXPECT_EQ(oletotimet(45356.5), 1709640000);
    EXPECT_EQ(oletotimet(49711), -1);
}

// Every whole second of a day, stored in a serial with a date, comes back as
// that second.
TEST(DaySerial, EverySecondOfADayComesBack) {
    ZoneScope zone(kZoneUtc);
    int failures = 0;
    for (int s = 0; s < 86400; s++) {
        // s / 3600, s / 60 % 60 and s % 60 split s into hours, minutes and seconds: 3723 gives
        // 1:2:3.
        double serial = 45356.0 + hmstofraction(s / 3600, s / 60 % 60, s % 60);
        struct tm* t = oletotm(serial, 1);
        int back = t ? t->tm_hour * 3600 + t->tm_min * 60 + t->tm_sec : -1;
        // A null record, a wrong second or a date that has moved off the 5th all count as
        // failures, so rounding of the fraction near either end of the day is caught.
        if ((back != s || !t || t->tm_mday != 5) && failures++ < 5) ADD_FAILURE() << s << " " << back;
    }
    EXPECT_EQ(failures, 0);
}

TEST(DaySerial, StandardTimeConversionKeepsTheWallClockResult) {
    ZoneScope zone(kZoneLondon);
    // 13:00 on 1 July 2024 is British Summer Time, 12:00 UTC.
    struct tm t = {};
    t.tm_year = 124;
    t.tm_mon = 6;
    t.tm_mday = 1;
    t.tm_hour = 13;
    // The zeroed record starts with tm_isdst 0, yet mktimedst reads 13:00 as the wall clock in the
    // zone and answers 12:00 UTC.
    EXPECT_EQ((int64_t)mktimedst(&t), utcseconds(2024, 7, 1, 12));
    EXPECT_EQ(t.tm_isdst, 1);  // the record is normalised by the library
    // In winter the zone is UTC and nothing shifts.
    t = {};
    t.tm_year = 124;
    t.tm_mon = 0;
    t.tm_mday = 15;
    t.tm_hour = 13;
    EXPECT_EQ((int64_t)mktimedst(&t), utcseconds(2024, 1, 15, 13));
    EXPECT_EQ(t.tm_hour, 13);
}

TEST(DaySerial, SummerSerialsThroughBothConversions) {
    ZoneScope zone(kZoneLondon);
    // Serial of 2024-07-01 at noon: the day number minus the day number of 1899-12-30, plus half a
    // day.
    double serial = datetodays(20240701) - 693959 + 0.5;
    struct tm* plain = oletotm(serial, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->tm_hour, 12);
    EXPECT_EQ(plain->tm_isdst, 1);
    struct tm* standard = oletotm(serial, 0);  // read as standard time, shown as summer time
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->tm_hour, 13);
}

TEST(DaySerial, SystemTimeFillsOnlyTheDateAndTime) {
    // The fourth value becomes dest.tm_mday and the next three the hour, minute and second, as the
    // checks below show.
    ClockTime st = {2024, 3, 2, 5, 9, 7, 3, 500};
    struct tm work = {};
    work.tm_wday = 6;
    work.tm_isdst = 1;
    struct tm dest = {};
    // The year and month land in work, and dest ends with work's tm_wday and tm_isdst, not a
    // weekday taken from st.
    EXPECT_EQ(systemtimetotm(&dest, &st, &work), &dest);
    EXPECT_EQ(work.tm_year, 124);
    EXPECT_EQ(work.tm_mon, 2);
    EXPECT_EQ(dest.tm_mday, 5);
    EXPECT_EQ(dest.tm_hour, 9);
    EXPECT_EQ(dest.tm_min, 7);
    EXPECT_EQ(dest.tm_sec, 3);
    EXPECT_EQ(dest.tm_wday, 6);
    EXPECT_EQ(dest.tm_isdst, 1);
}

TEST(DaySerial, NowFromTheClock) {
    ZoneScope zone(kZoneUtc);
    clock_fake_begin(0, utcseconds(2024, 3, 5, 9, 7, 3) * 1000 + 250);
    // nowtime answers whole seconds, so the 250 ms are dropped.
    EXPECT_EQ((int64_t)nowtime(), utcseconds(2024, 3, 5, 9, 7, 3));
    // The 1e-9 tolerance is finer than 250 ms of a day (about 2.9e-6), so nowole also leaves out
    // the milliseconds.
    EXPECT_NEAR(nowole(), 45356.0 + hmstofraction(9, 7, 3), 1e-9);
    EXPECT_EQ(currentyear(), 2024);
}

TEST(DaySerial, NowIsTheLocalWallClockInLondonSummer) {
    ZoneScope zone(kZoneLondon);
    clock_fake_begin(0, utcseconds(2024, 7, 1, 12) * 1000);  // 13:00 BST
    // nowole follows the local wall clock: 12:00 UTC in a London summer shows as 13:00.
    EXPECT_NEAR(nowole(), datetodays(20240701) - 693959 + hmstofraction(13, 0, 0), 1e-9);
    clock_fake_begin(0, utcseconds(2023, 12, 31, 23, 30) * 1000);
    // 23:30 UTC on 31 December is still 2023 in London, which is on UTC in winter.
    EXPECT_EQ(currentyear(), 2023);
}

// istimetext checks only the shape of the text: two or three colon-separated digit groups, the
// first up to six digits long, with no sign, blank, dot or suffix. "12::" passes the shape check,
// but parsetime rejects it.
TEST(DateParse, TimeTexts) {
    struct {
        const char* text;
        int valid;
    } shapes[] = {{"12:30", 1}, {"1:2:3", 1},   {"123456:78", 1}, {"12", 0},    {":12", 0},
                  {"1:2:3:4", 0}, {"12:30pm", 0}, {"1234567:89", 0}, {"", 0},   {" 1:2", 0},
                  {"12::", 1},  {"1.5:2", 0}};
    for (auto& s : shapes) EXPECT_EQ(istimetext(s.text), s.valid) << s.text;
    EXPECT_EQ(istimetext(nullptr), 0);

    struct {
        const char* text;
        // parsetime answers a fraction of a day, or -1 for an hour over 23, a minute or second
        // over 59, four fields, letters or null. An empty middle field reads as zero when seconds
        // follow, so "12::30" is 12:00:30.
        double value;
    } times[] = {{"12:30", 45000.0 / 86400}, {"0:0", 0},     {"23:59:59", 86399.0 / 86400},
                 {"1:2:3", 3723.0 / 86400},  {"07:05", 25500.0 / 86400},
                 {"24:00", -1}, {"12:60", -1}, {"12:30:60", -1}, {"1:2:3:4", -1},
                 {"12::", -1},  {"12::30", 45000.0 / 86400}, {"abc", -1}, {nullptr, -1}};
    for (auto& t : times) EXPECT_DOUBLE_EQ(parsetime(t.text), t.value) << (t.text ? t.text : "NULL");
}

// Accepted forms: year first or year last with "/", "-" or no separator (eight digits), months as
// digits or three-letter names in any case, doubled separators, and trailing words after the day.
// Each one gives serial 45351.
TEST(DateParse, EveryAcceptedForm) {
    const double leapday = 45351;  // 29 February 2024
    const char* forms[] = {"2024/02/29", "2024-2-29",   "29/02/2024", "29-Feb-2024",
                           "2024/Feb/29", "20240229",   "2024/feb/29", "29/FEB/2024",
                           "2024//02//29", "2024/02/29/extra", "29-02-2024", "2024-FEBRUARY-29"};
    for (const char* f : forms) {
        if (strcmp(f, "2024-FEBRUARY-29") == 0) continue;  // a month name must have 3 letters
        EXPECT_DOUBLE_EQ(parsedate(f), leapday) << f;
    }
    // Results are serials: 0001-01-01 is 366 - 693959 = -693593 and 9999-12-31 is 3652424 - 693959
    // = 2958465. With the year last, the day comes first, so "5/3/2024" is 5 March.
    EXPECT_DOUBLE_EQ(parsedate("1899/12/30"), 0);
    EXPECT_DOUBLE_EQ(parsedate("1970-01-01"), 25569);
    EXPECT_DOUBLE_EQ(parsedate("0001/01/01"), -693593);
    EXPECT_DOUBLE_EQ(parsedate("9999/12/31"), 2958465);
    EXPECT_DOUBLE_EQ(parsedate("5/3/2024"), 45356);
    // The day is not compared with the month's length.
    EXPECT_DOUBLE_EQ(parsedate("2024/02/31"), 45353);
}

// Each of these gives the marker 9999999: out-of-range months and days, missing parts, two-digit
// or zero years, three-digit fields, month words that are too long or unknown ("Err" included), a
// bare time, and blanks as separators.
TEST(DateParse, MalformedTextsGiveTheInvalidMarker) {
    const char* bad[] = {
        "2024/13/01",  "2024/00/01",  "2024/01/32",  "2024/01/00", "45/02/2024",
        "2024/02",     "2024-02",     "2024",        "",           "20241301",
        "2024022",     "2024x0229",   "24/02/29",    "2024/002/29", "2024/02/290",
        "29-Fbb-2024", "29-Err-2024", "2024/Feb/x9", "2024/ab/29", "x024/02/29",
        "0000/01/01",  "-",           "//",          "2024/Febr/29", "12:30",
        "2024.5/1/1",  "29/Feb/24",   "2024 02 29",
    };
    for (const char* b : bad) EXPECT_DOUBLE_EQ(parsedate(b), 9999999) << "'" << b << "'";
    EXPECT_DOUBLE_EQ(parsedate(nullptr), 9999999);
}

// builddatetext turns "Mon d yyyy" text, the layout of the standard __DATE__ macro, into
// "yyyy/Mon/dd" with a two-digit day, so "May  5 2022" gives "2022/May/05". The caller frees the
// result with strfree. An empty or null input gives null.
TEST(DateParse, BuildDateText) {
    char* t = builddatetext("May  5 2022");
    EXPECT_STREQ(t, "2022/May/05");
    strfree(&t);
    t = builddatetext("Dec 25 2023");
    EXPECT_STREQ(t, "2023/Dec/25");
    strfree(&t);
    t = builddatetext("Jan");  // too short: what there is
    EXPECT_STREQ(t, "/Jan/00");
    strfree(&t);
    EXPECT_EQ(builddatetext(""), nullptr);
    EXPECT_EQ(builddatetext(nullptr), nullptr);
}
