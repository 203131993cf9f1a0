// The date, time and clock commands, and the clock's own routines.
//
// A day serial counts days from 1899-12-30 with the time of day as its
// fraction (25569 is 1970-01-01); epoch seconds count from 1970-01-01 00:00
// UTC as a signed 32-bit number. Every reading of the time goes through
// platform/clock.
#pragma once
#include <cstdint>
#include <ctime>

struct OxlinInterp;

// Day serials and their conversions (datevalues.cpp)
int oxlinCommandNow(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCtimeToDouble(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDoubleToCtime(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDateToCtime(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDateserial(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsLeapyear(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDayOfWeek(OxlinInterp* interp, int argc, char** argv, void* privdata);

// date (datecmd.cpp), time (timecmd.cpp), is_date (isdate.cpp), is_dst (zonecmd.cpp)
int oxlinCommandDate(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTime(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsDate(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsDst(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Timers (timers.cpp) and the clock ensemble (clockcmd.cpp)
int oxlinCommandTimer(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTicks(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClock(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The epoch seconds formatted as local time with strftime, plus "%o"/"%O"
// (the day's ordinal suffix), "%D" and "%N" (day and month without padding);
// a NULL or empty format is "%a %b %d %H:%M:%S %Y". A new heap string (freed
// with free), empty when the text passes 128 characters; NULL when the
// seconds cannot be broken down.
char* ClockFormat(int64_t seconds, const char* format);
// The epoch seconds of a free-form date text, without any zone correction;
// *error gets 0, or the number of what failed (1 to 6). `ignored` is not read.
int32_t ClockScan(const char* text, int ignored, int32_t* error);
// Sets a new variable to the value: 2 for a name beginning with "-" (skipped),
// 1 after reporting an existing variable, else the code of oxlinSetVar.
int ClockSplit(OxlinInterp* interp, const char* name, int32_t value);
