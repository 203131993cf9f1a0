// Calendar arithmetic, date and time parsing, and date formatting.
//
// Broken-down times are the C library's `struct tm`. A time value is seconds
// since 1970-01-01 00:00 (`time_t`). A day serial is a double whose integer
// part counts days from 1899-12-30 (day 0) and whose fraction is the time of
// day; 25569 is 1970-01-01. A day number counts days so that 0001-01-01 is
// 366; from 1583 on it is the proleptic Gregorian count, and day number -
// 693959 is the day serial.
//
// No routine reports a message: invalid input answers 0, -1, NULL or 9999999
// as each comment says. Routines that answer a static record or buffer
// overwrite it on the next call.
#pragma once
#include <cstdint>
#include <ctime>

#include "platform/clock.h"

// Name tables; the entry after the last name ("Error", "Err", "ERR") stands
// for a value out of range.
extern const char* const daynames[8];         // "Sunday" ... "Saturday", "Error"
extern const char* const shortdaynames[8];    // "Sun" ... "Sat", "Err"
extern const char* const monthnames[13];      // "January" ... "December", "Error"
extern const char* const shortmonthnames[13]; // "Jan" ... "Dec", "ERR"
extern const char* const ordinalsuffixes[4];  // "th" "st" "nd" "rd"
extern const int monthlengths[12];            // February always 28

// Calendar
int isleapyear(int32_t year, int32_t switchyear);  // callers pass 1582
int monthfromprefix(const char* text);  // 1-13 by the first three letters, 0 for none
int monthfromname(const char* text);    // the same for a text of 3 or more characters
const char* ordinalsuffix(int32_t day);
int32_t datetodays(int32_t yyyymmdd);  // 0 for an invalid date
int32_t daystodate(int32_t days);      // yyyymmdd; 0 outside 366-3652424
int dayofweek(int day0, int month0, int year);  // 0 (Sunday) to 6; -1 for month0 outside 0-11
int isoweek(const struct tm* t);     // 1-53
int weekofyear(const struct tm* t);  // the Monday-based week of the year plus 1; 0 on failure

// Clock readings and conversions
struct tm* systemtimetotm(struct tm* dest, const ClockTime* st, struct tm* work);
time_t nowtime();
int currentyear();
double nowole();
double timetoole(double seconds);
int64_t oletoseconds(double serial);
struct tm* oletotm(double serial, int16_t plain);  // static record; NULL outside 25569-49710
time_t oletotimet(double serial);                  // -1 when oletotm fails
time_t mktimedst(struct tm* t);
double hmstofraction(int32_t hours, int32_t minutes, int32_t seconds);

// Parsing
int istimetext(const char* text);
double parsetime(const char* text);  // fraction of a day, -1 when invalid
double parsedate(const char* text);  // day serial, 9999999 when invalid
char* builddatetext(const char* text);  // "Mmm dd yyyy" to a new heap "yyyy/Mmm/dd"

// Letter-code formatting into a buffer of FORMATDATE_SIZE bytes.
constexpr int FORMATDATE_SIZE = 512;
char* formatdate(const char* format, char* buffer, struct tm* t);
char* formatdatestatic(const char* format, struct tm* t);
char* formatdatet(const char* format, char* buffer, const time_t* t);  // broken down as UTC
char* formatdatev(const char* format, char* buffer, time_t t);

// $-macros in a heap string (the holder's text may be reallocated).
char* expand_date_macros(char** holder, struct tm* t);
char* expand_date_macros_now(char** holder, time_t ignored);

// English ordinal suffixes; the buffer holds 3 bytes. Numbers <= 0 write nothing.
char* ordinalsuffixbuf(int32_t number, char* buffer);
char* ordinalsuffixstatic(int32_t number);
