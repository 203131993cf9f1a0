// What the date commands share: the split of a date-and-time text, the
// clock time of a day's fraction, and the local time now.
#pragma once
#include <strings.h>

#include <cstdint>
#include <ctime>
#include <string>

struct OxlinInterp;

// An option word, compared without regard to case.
inline bool word_is(const char* word, const char* option) { return strcasecmp(word, option) == 0; }

// The two parts of a date-and-time text.
struct DateTimeText {
    std::string date;  // the date part, e.g. "2024-03-05"
    std::string time;  // the time part, e.g. "12:00"
    bool has_date;     // a date part was found
    bool has_time;     // a time part was found
};

// Splits at the first blank, or else the first tab; the part that holds ":"
// is the time. A text without either is a time when it holds ":", else a
// date. extra (NULL for none; ignored when it begins with "-") supplies a
// missing time when it holds ":", else a missing date when it holds "-" or "/".
void split_date_time(const char* text, const char* extra, DateTimeText* out);

// Hours, minutes and seconds of the fraction of a day serial (its sign
// dropped); false when the hours reach 24.
bool fraction_to_hms(double serial, int* hours, int* minutes, int* seconds);
// Reports a fraction whose hours reached 24 and leaves "0.0"; answers 1.
int report_time_range(OxlinInterp* interp, const char* word, double value, int hours, int minutes,
                      int seconds);

// The current epoch seconds (whole, rounded down) and the local time now.
int64_t epoch_seconds_now();
struct tm local_time_now();
