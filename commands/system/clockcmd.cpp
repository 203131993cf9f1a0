// The clock ensemble: clicks, seconds, milliseconds, format, scan and split.
#include <cstdlib>
#include <string>

#include "commands/system/datetext.h"
#include "commands/system/datetime.h"
#include "incw/format.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/subcommands.h"
#include "platform/clock.h"

namespace {

int clock_format(OxlinInterp* interp, int argc, char** argv) {
    // Only two shapes pass: "clock format S" and "clock format S -format F"; S is "now" for the
    // current epoch seconds or else its leading integer, and a wrong shape or negative S gives the
    // usage line.
    bool shape = argc == 3 || (argc == 5 && word_is(argv[3], "-format"));
    int64_t seconds = 0;
    if (shape) seconds = word_is(argv[2], "now") ? epoch_seconds_now() : oxlinLeadingInteger(argv[2]);
    if (!shape || seconds < 0) {
        oxlinReportMessage(interp, "clock: clock format <seconds|now> -format \"%Y-%m-%dT%H:%M:%S\"\r\n");
        return 1;
    }
    // With three words the format is null, so ClockFormat uses its "%a %b %d %H:%M:%S %Y" default.
    char* text = ClockFormat(seconds, argc == 5 ? argv[4] : nullptr);
    // A time localtime cannot convert gives null, and 1 without a message.
    if (!text) return 1;
    oxlinSetResult(interp, text, 0);
    free(text);
    return 0;
}

int clock_scan(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) {
        oxlinReportMessage(interp, "clock scan: <date-string>\r\n");
        return 1;
    }
    std::string text = argv[2];
    // Words after scan are joined with single blanks, so "clock scan 5 Mar 2024" reads the one
    // text "5 Mar 2024".
    for (int i = 3; i < argc; i++) {
        text += ' ';
        text += argv[i];
    }
    int32_t error = 0;
    int32_t seconds = ClockScan(text.c_str(), 0, &error);
    if (error) {
        oxlinReportError(interp, "clock scan: Error %li in date %s'\r\n", error, argv[2]);
        return 1;
    }
    oxlinSetIntResult(interp, seconds);
    return 0;
}

// clock split seconds name ...: days, hours, minutes and seconds into new
// variables, "-" skipping a part.
int clock_split(OxlinInterp* interp, int argc, char** argv) {
    // At most four names are used, one per part; with argc 5 there are two, and further words are
    // ignored.
    int names = argc - 3 < 4 ? argc - 3 : 4;
    int32_t seconds = argc > 2 ? oxlinLeadingInteger(argv[2]) : -1;
    // The last name used must not start with "-", though earlier ones may skip their parts.
    if (names < 1 || seconds < 0 || argv[2 + names][0] == '-') {
        oxlinReportError(interp, "%s %s: Error\r\n", argv[0], argv[1]);
        return 1;
    }
    // Days, hours, minutes and seconds: 90061 gives 1, 1, 1 and 1.
    const int32_t parts[4] = {seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60};
    int32_t created = 0;
    for (int i = 0; i < names; i++) {
        int code = ClockSplit(interp, argv[3 + i], parts[i]);
        // Code 2 is a skipped "-" name and is not counted; any other nonzero stops with 1, keeping
        // variables already made.
        if (code == 2) continue;
        if (code != 0) return 1;
        created++;
    }
    oxlinSetIntResult(interp, created);
    return 0;
}

typedef OxlinInterp I;

const OxlinSubcommand k_clock_subcommands[] = {
    {"clicks",
     [](I* i, int, char**, void*) {
         // The count is cut to 32 bits before printing, as the seconds are below.
         return oxlinSetResult(i, formatstr("%d", (int)(int32_t)clock_process_ms()).c_str(), 0);
     },
     0, 0, false},
    {"seconds",
     [](I* i, int, char**, void*) {
         return oxlinSetResult(i, formatstr("%d", (int)(int32_t)epoch_seconds_now()).c_str(), 0);
     },
     0, 0, false},
    {"milliseconds",
     [](I* i, int, char**, void*) {
         // Milliseconds keep all 64 bits, printed unsigned.
         return oxlinSetResult(i, formatstr("%I64u", (uint64_t)clock_epoch_ms()).c_str(), 0);
     },
     0, 0, false},
    {"format", oxlinSubProc<clock_format>, 0, 0, false},
    {"scan", oxlinSubProc<clock_scan>, 0, 0, false},
    {"split", oxlinSubProc<clock_split>, 0, 0, false},
};

// A word no row has: the usage line.
int usage(OxlinInterp* interp, int, char**, void*) {
    oxlinReportMessage(interp, "clock: clock clicks|seconds|milliseconds|format seconds\r\n");
    return 1;
}

// Words matched without regard to case; each subcommand checks its own words.
const OxlinEnsemble k_clock = {OXLIN_SUBCOMMANDS(k_clock_subcommands), OXLIN_SUB_ANYCASE, usage, nullptr, nullptr};

}  // namespace

int ClockSplit(OxlinInterp* interp, const char* name, int32_t value) {
    // 2 for a "-" name, 1 with a message when the variable exists, else oxlinSetVar's code, which
    // clock_split takes as success only when 0.
    if (name[0] == '-') return 2;
    if (oxlinGetVar(interp, name, -1)) {
        oxlinReportError(interp, "%s: Variable '%s' already exists \r\n", "clock split", name);
        return 1;
    }
    return oxlinSetVar(interp, name, formatstr("%li", value).c_str(), -1);
}

int oxlinCommandClock(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(61090);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardNote("oxlinCommandClock", argv[0]),
                        [&] { return oxlinRunSubcommand(interp, &k_clock, argc, argv, nullptr); });
}
