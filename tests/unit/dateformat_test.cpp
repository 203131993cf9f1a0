/*
 * Tests formatdate's letter codes, composites, backslash escapes and buffer limits;
 * expand_date_macros and its "$" macros; the ordinal suffix helpers; and the timestamp the trace
 * log writes. ZoneScope sets the time zone for one scope. clock_fake_begin fixes "now", because
 * the zone codes I, O and the $O macro follow the daylight state at that moment rather than the
 * date being formatted. fmt and expand wrap the calls, so each case compares plain strings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <unistd.h>
#include <string>

#include "incw/dates.h"
#include "incw/strings.h"
#include "interp/eval/trace.h"
#include "platform/clock.h"
#include "timezone.h"

namespace {

// t is taken by value because formatdate can change the struct, as SecondsSince1970AsStandardTime
// shows. The result is copied into a string before the stack buffer goes away.
std::string fmt(const char* format, struct tm t) {
    char buffer[FORMATDATE_SIZE];
    return formatdate(format, buffer, &t);
}

// expand_date_macros rewrites the heap string in its holder, so the text is copied in with
// strappend and freed with strfree. A null result becomes "".
std::string expand(const char* text, struct tm t) {
    char* s = nullptr;
    strappend(&s, text, 0);
    expand_date_macros(&s, &t);
    std::string result = s ? s : "";
    strfree(&s);
    return result;
}

// Tuesday 5 March 2024, 09:07:03.
struct tm sample() { return utcdate(2024, 3, 5, 9, 7, 3); }

}  // namespace

// The clock is pinned to the sample's own day. z is the 0-based day of the year: 31 + 29 + 4 = 64.
// U is that date as seconds since 1970, 1709629623.
TEST(DateFormat, EveryLetterCode) {
    ZoneScope zone(kZoneUtc);
    clock_fake_begin(0, utcseconds(2024, 3, 5) * 1000);
    struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"A", "AM"},   {"a", "am"},      {"B", "0"},     {"D", "Tue"},   {"l", "Tuesday"},
        {"d", "05"},   {"j", "5"},       {"e", "UTC"},   {"F", "March"}, {"M", "Mar"},
        {"G", "09"},   {"H", "09"},      {"g", "9"},     {"h", "09"},    {"I", "0"},
        {"i", "07"},   {"L", "1"},       {"m", "03"},    {"n", "3"},     {"N", "2"},
        {"O", "+0000"}, {"o", "24"},     {"y", "24"},    {"P", "+00:00"}, {"S", "th"},
        {"s", "03"},   {"T", "UTC"},     {"t", "31"},    {"U", "1709629623"}, {"W", "10"},
        {"w", "2"},    {"Y", "2024"},    {"Z", "0"},     {"z", "64"},
        // Characters that are no codes stay.
        {"@-: /xqEKkQVvXxu", "@-: /xqEKkQVvXxu"},
    };
    for (auto& c : cases) EXPECT_EQ(fmt(c.format, sample()), c.text) << c.format;
}

// These cases vary the hour, the weekday, leap years, week numbers and the year width. 2024-12-23
// gives z 357, 335 days before December plus 22. 1 January 2021 still falls in week 53. Year 812
// is padded to four digits.
TEST(DateFormat, HoursAndDaysThatChangeTheCodes) {
    ZoneScope zone(kZoneUtc);
    struct {
        struct tm t;
        const char* format;
        const char* text;
    } cases[] = {
        {utcdate(2024, 3, 5, 15, 0, 0), "A a G H g h", "PM pm 15 15 3 03"},
        {utcdate(2024, 3, 5, 12, 0, 0), "A g h", "PM 0 00"},  // the hour modulo 12
        {utcdate(2024, 3, 5, 0, 0, 0), "A g h", "AM 0 00"},
        {utcdate(2024, 3, 3), "N w D", "7 0 Sun"},
        {utcdate(2023, 2, 1), "L t", "0 28"},
        {utcdate(2024, 2, 1), "L t", "1 28"},  // February always 28
        {utcdate(2024, 4, 1), "t", "30"},
        {utcdate(2024, 12, 23), "W z", "52 357"},
        {utcdate(2021, 1, 1), "W", "53"},
        {utcdate(1999, 6, 1), "y Y", "99 1999"},
        {utcdate(2009, 6, 1), "o", "09"},
        {utcdate(2024, 3, 1), "jS", "1st"},
        {utcdate(2024, 3, 22), "jS", "22nd"},
        {utcdate(2024, 3, 13), "jS", "13th"},
        {utcdate(812, 1, 1), "Y", "0812"},
    };
    for (auto& c : cases) EXPECT_EQ(fmt(c.format, c.t), c.text) << c.format;
}

TEST(DateFormat, TheExamples) {
    ZoneScope zone(kZoneUtc);
    EXPECT_EQ(fmt("Y-m-d H:i:s", sample()), "2024-03-05 09:07:03");
    EXPECT_EQ(fmt("D, d M Y", sample()), "Tue, 05 Mar 2024");
    EXPECT_EQ(fmt("jS F", sample()), "5th March");
    EXPECT_EQ(fmt("Y-m-d@h:i:s", sample()), "2024-03-05@09:07:03");
}

// A backslash makes the next character literal. A double backslash gives one backslash, and the
// letter after it is still a code. A trailing backslash is dropped.
TEST(DateFormat, BackslashKeepsTheNextCharacter) {
    ZoneScope zone(kZoneUtc);
    EXPECT_EQ(fmt("\\Y", sample()), "Y");
    EXPECT_EQ(fmt("\\\\Y", sample()), "\\2024");
    EXPECT_EQ(fmt("\\d\\a\\y: j", sample()), "day: 5");
    EXPECT_EQ(fmt("Y\\", sample()), "2024");
}

TEST(DateFormat, Composites) {
    ZoneScope zone(kZoneUtc);
    clock_fake_begin(0, utcseconds(2024, 3, 5) * 1000);
    EXPECT_EQ(fmt("r", sample()), "Tue, 05 Mar 2024 09:07:03 +0000");
    EXPECT_EQ(fmt("c", sample()), "2024-03-05T09:07:03+0000");
    EXPECT_EQ(fmt("C", sample()), "Tue Mar 05 09:07:03 2024");
    // Only the first occurrence, of either case, and only one composite.
    EXPECT_EQ(fmt("<r|r>", sample()), "<Tue, 05 Mar 2024 09:07:03 +0000|r>");
    // In "Rr" the lower-case r is what calls for the composite, but the text lands at the first R
    // of either case and the r after it stays.
    EXPECT_EQ(fmt("Rr", sample()), "Tue, 05 Mar 2024 09:07:03 +0000r");
    EXPECT_EQ(fmt("Cc", sample()), "2024-03-05T09:07:03+0000c");
    EXPECT_EQ(fmt("R", sample()), "R");  // the test for "r" minds the case
    EXPECT_EQ(fmt("rc", sample()), "Tue, 05 Mar 2024 09:07:03 +0000c");
    // An r inside a word is a composite too.
    EXPECT_EQ(fmt("Year", sample()), "2024UTCamTue, 05 Mar 2024 09:07:03 +0000");
}

TEST(DateFormat, ZoneCodes) {
    struct {
        const char* zone;
        int64_t now;
        const char* text;
    } cases[] = {
        {kZoneLondon, utcseconds(2024, 1, 15), "e T I O P Z"},
        {kZoneLondon, utcseconds(2024, 7, 1), "e T I O P Z"},
        {kZoneNewYork, utcseconds(2024, 1, 15), "e T I O P Z"},
        {kZoneNewYork, utcseconds(2024, 7, 1), "e T I O P Z"},
    };
    const char* want[] = {
        "GMT GMT 0 +0000 +00:00 0",
        "GMT GMT 1 +0100 +00:00 0",
        "EST EST 0 +0000 -05:00 18000",
        // O is the daylight bias alone; P and Z the standard offset.
        "EST EST 1 +0100 -05:00 18000",
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        ZoneScope zone(cases[i].zone);
        clock_fake_begin(0, cases[i].now * 1000);
        EXPECT_EQ(fmt(cases[i].text, sample()), want[i]) << cases[i].zone;
    }
}

// U treats the struct as standard time: 13:00 with tm_isdst set gives the seconds for 13:00 UTC.
// formatdate also writes tm_isdst back as 0 and leaves the hour alone.
TEST(DateFormat, SecondsSince1970AsStandardTime) {
    ZoneScope zone(kZoneLondon);
    struct tm t = utcdate(2024, 7, 1, 13, 0, 0);
    t.tm_isdst = 1;
    EXPECT_EQ(fmt("U", t), std::to_string(utcseconds(2024, 7, 1, 13)));
    char buffer[FORMATDATE_SIZE];
    formatdate("U", buffer, &t);
    EXPECT_EQ(t.tm_isdst, 0);
    EXPECT_EQ(t.tm_hour, 13);
}

// The result is terminated inside the buffer and the rest is filled with blanks. A format of
// FORMATDATE_SIZE - 1 characters is accepted, but one more character gives "". After 505 dashes,
// "2024" still fits but "Tuesday" does not, so the walk stops and "lY" is copied as written.
TEST(DateFormat, BufferAndLimits) {
    ZoneScope zone(kZoneUtc);
    struct tm t = sample();
    char buffer[FORMATDATE_SIZE];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ(formatdate("Y", buffer, &t), "2024");
    EXPECT_EQ(buffer[5], ' ');  // the rest of the buffer is blanks
    EXPECT_EQ(buffer[FORMATDATE_SIZE - 1], ' ');
    EXPECT_STREQ(formatdate("", buffer, &t), "");
    EXPECT_STREQ(formatdate(nullptr, buffer, &t), "");
    EXPECT_STREQ(formatdate("Y", buffer, nullptr), "");
    std::string longest(FORMATDATE_SIZE - 1, '-');
    EXPECT_EQ(formatdate(longest.c_str(), buffer, &t), longest);
    std::string toolong(FORMATDATE_SIZE, '-');
    EXPECT_STREQ(formatdate(toolong.c_str(), buffer, &t), "");
    // A value that no longer fits ends the walk and the rest stays as it is.
    std::string fits = std::string(500, '-') + "l";
    EXPECT_EQ(fmt(fits.c_str(), t), std::string(500, '-') + "Tuesday");
    std::string full = std::string(505, '-') + "YlY";
    EXPECT_EQ(fmt(full.c_str(), t), std::string(505, '-') + "2024lY");
    // A composite that would not fit is not expanded.
    std::string nocomp = std::string(500, '-') + "r";
    EXPECT_EQ(fmt(nocomp.c_str(), t), nocomp);
    // Values out of range take the error names.
    t.tm_wday = 9;
    t.tm_mon = 14;
    EXPECT_EQ(fmt("D l M F t", t), "Err Error ERR Error 0");
}

// formatdatestatic reuses one static buffer, so the second call overwrites the text a points at.
// Under the New York zone, formatdatet renders 02:30 UTC as 02:30 on 5 March. A null time pointer
// gives "".
TEST(DateFormat, StaticAndUtcForms) {
    ZoneScope zone(kZoneNewYork);
    struct tm t = sample();
    char* a = formatdatestatic("Y", &t);
    EXPECT_STREQ(a, "2024");
    EXPECT_EQ(formatdatestatic("H", &t), a);  // one static buffer
    EXPECT_STREQ(a, "09");
    char buffer[FORMATDATE_SIZE];
    time_t at = (time_t)utcseconds(2024, 3, 5, 2, 30, 0);
    EXPECT_STREQ(formatdatet("Y-m-d H:i", buffer, &at), "2024-03-05 02:30");
    EXPECT_STREQ(formatdatev("Ymd", buffer, at), "20240305");
    EXPECT_STREQ(formatdatet("Y", buffer, nullptr), "");
}

// Unlike z, $yearday counts from 1, and $r writes the day with its ordinal suffix. Longer macro
// names are matched first, so "$mmmmm" is "$mmmm" followed by a literal "m".
TEST(DateMacros, EveryMacro) {
    ZoneScope zone(kZoneUtc);
    clock_fake_begin(0, utcseconds(2024, 3, 5) * 1000);
    struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"$exename", "Oxlin"},
        {"$yearday", "65"},
        {"$fulldate", "Tuesday, 5th March 2024"},
        {"$r", "Tue, 5th Mar 2024 09:07:03 +0000"},
        {"$usdate", "03-05-2024"},
        {"$ukdate", "05-03-2024"},
        {"$date", "05-03-2024"},
        {"$isodate", "20240305"},
        {"$year", "2024"},
        {"$day", "Tuesday"},
        {"$hhmmss", "09:07:03"},
        {"$time", "09:07:03"},
        {"$yyyymmdd", "2024-03-05"},
        {"$mmddyyyy", "03-05-2024"},
        {"$ddmmyyyy", "05-03-2024"},
        {"$ordday", "th"},
        {"$dddd $ddd $dd $d", "Tuesday Tue 05 5"},
        {"$mmmm $mmm $mm $m", "March Mar 03 3"},
        {"$yyyy $yy", "2024 24"},
        {"$hh $h $ii $i $ss $s", "09 9 07 7 03 3"},
        {"$O", "+0000"},
        {"$week $ordweek", "11 th"},
        // Case is ignored, every occurrence goes, and longer names are tried first.
        {"$YYYY/$Mm/$DD", "2024/03/05"},
        {"$d$d$d", "555"},
        {"$mmmmm", "Marchm"},
        {"$dddddd", "Tuesdaydd"},
        {"[$time] $isodate!", "[09:07:03] 20240305!"},
        // $o in small letters alone is no offset.
        {"$o", "$o"},
        {"no macros", "no macros"},
        {"$", "$"},
    };
    for (auto& c : cases) EXPECT_EQ(expand(c.text, sample()), c.result) << c.text;
}

// The sample date is in March, but $O follows the daylight state of the July "now".
TEST(DateMacros, OffsetWhileDaylightSavingIsInEffect) {
    ZoneScope zone(kZoneLondon);
    clock_fake_begin(0, utcseconds(2024, 7, 1) * 1000);
    EXPECT_EQ(expand("$O", sample()), "+0100");
    EXPECT_EQ(expand("$r", sample()), "Tue, 5th Mar 2024 09:07:03 +0100");
}

// The suffix follows the value just expanded, whether day or week: 22 gives "nd" and 23 gives
// "rd".
TEST(DateMacros, OrdinalSuffixesOfDayAndWeek) {
    ZoneScope zone(kZoneUtc);
    EXPECT_EQ(expand("$d$ordday", utcdate(2024, 3, 1)), "1st");
    EXPECT_EQ(expand("$d$ordday", utcdate(2024, 3, 22)), "22nd");
    EXPECT_EQ(expand("$d$ordday", utcdate(2024, 3, 11)), "11th");
    EXPECT_EQ(expand("$week$ordweek", utcdate(2023, 1, 1)), "1st");
    EXPECT_EQ(expand("$week$ordweek", utcdate(2024, 5, 20)), "22nd");
    EXPECT_EQ(expand("$week$ordweek", utcdate(2024, 5, 27)), "23rd");
}

// A name ends at characters such as '>', '|', a tab or '&'. A missing or empty variable becomes
// "$env-missing", and a name that starts with no name character becomes "$env-error". The
// variables are unset at the end so other tests do not see them.
TEST(DateMacros, EnvironmentValues) {
    ZoneScope zone(kZoneUtc);
    setenv("OXLIN_DATES_TEST", "abc", 1);
    setenv("OXLIN_DATES_YEAR", "year $yyyy", 1);
    setenv("OXLIN_DATES_EMPTY", "", 1);
    unsetenv("OXLIN_DATES_MISSING");
    struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"$env.OXLIN_DATES_TEST", "abc"},
        {"$ENV.OXLIN_DATES_TEST", "abc"},
        {"<$env.OXLIN_DATES_TEST>x", "<abc>x"},
        {"$env.OXLIN_DATES_TEST|$env.OXLIN_DATES_TEST", "abc|abc"},
        {"$env.OXLIN_DATES_TEST\tx", "abc\tx"},
        {"$env.OXLIN_DATES_MISSING", "$env-missing"},
        {"$env.OXLIN_DATES_EMPTY&", "$env-missing&"},
        {"$env.OXLIN_DATES_TEST rest", "$env-missing"},  // a blank does not end the name
        {"$env.", "$env-error"},
        {"$env.^", "$env-error^"},
        {"$env.OXLIN_DATES_YEAR", "year 2024"},  // values are expanded further
    };
    for (auto& c : cases) EXPECT_EQ(expand(c.text, sample()), c.result) << c.text;
    // A 254-character name is still looked up and reported missing, while a 255-character one is
    // left as written.
    std::string longname = "$env." + std::string(255, 'N');
    EXPECT_EQ(expand(longname.c_str(), sample()), longname);
    std::string shorter = "$env." + std::string(254, 'N');
    EXPECT_EQ(expand(shorter.c_str(), sample()), "$env-missing");
    unsetenv("OXLIN_DATES_TEST");
    unsetenv("OXLIN_DATES_YEAR");
    unsetenv("OXLIN_DATES_EMPTY");
}

// A null holder, a null string, a null time or an empty text each come back unchanged.
TEST(DateMacros, HoldersThatChangeNothing) {
    struct tm t = sample();
    EXPECT_EQ(expand_date_macros(nullptr, &t), nullptr);
    char* s = nullptr;
    EXPECT_EQ(expand_date_macros(&s, &t), nullptr);
    strappend(&s, "$yyyy", 0);
    EXPECT_STREQ(expand_date_macros(&s, nullptr), "$yyyy");
    strfree(&s);
    strappend(&s, "", 0);
    EXPECT_STREQ(expand_date_macros(&s, &t), "");
    strfree(&s);
}

// 02:30 UTC in New York is 21:30 on the day before, so the macros read the local clock.
TEST(DateMacros, NowUsesTheLocalClock) {
    ZoneScope zone(kZoneNewYork);
    clock_fake_begin(0, utcseconds(2024, 3, 5, 2, 30, 0) * 1000);  // 21:30 the day before
    char* s = nullptr;
    strappend(&s, "$isodate $hh:$ii", 0);
    EXPECT_STREQ(expand_date_macros_now(&s, 0), "20240304 21:30");
    strfree(&s);
}

// Two suffix characters are written into the caller's buffer. Zero and negative numbers leave it
// as it was. 111 gives "st" and 112 gives "nd", so only 11, 12 and 13 themselves take "th".
TEST(DateMacros, OrdinalSuffixBuffers) {
    struct {
        int32_t n;
        const char* suffix;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"},
                 {13, "th"}, {20, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {24, "th"},
                 {31, "st"}, {100, "th"}, {101, "st"}, {111, "st"}, {112, "nd"}};
    for (auto& c : cases) {
        char buffer[3] = {'x', 'x', 0};
        EXPECT_STREQ(ordinalsuffixbuf(c.n, buffer), c.suffix) << c.n;
    }
    char buffer[3] = {'x', 'y', 0};
    EXPECT_STREQ(ordinalsuffixbuf(0, buffer), "xy");
    EXPECT_STREQ(ordinalsuffixbuf(-3, buffer), "xy");
    EXPECT_STREQ(ordinalsuffixstatic(22), "nd");
}

// The trace log writes one CSV line: a quoted Y-m-d@H:i:s stamp, each item quoted with inner
// quotes doubled, and "\r\n" at the end. The file is removed before the check, so a failing match
// leaves nothing behind.
TEST(TraceLog, StampUsesTheLetterFormat) {
    char name[] = "/tmp/kesmoor-trace-XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    char* items[] = {(char*)"puts", (char*)"a\"b"};
    oxlinTraceLog(name, items, 2);
    std::ifstream in(name, std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(name);
    std::regex shape("\"[0-9]{4}-[0-9]{2}-[0-9]{2}@[0-9]{2}:[0-9]{2}:[0-9]{2}\",\"puts\",\"a\"\"b\"\r\n");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
}
