// time: the time of day now, a time text as a fraction of a day, a day's
// fraction as a clock time, a serial as epoch seconds, and the time a script
// takes to run.
#include <cmath>
#include <cstring>
#include <string>

#include "commands/system/datetext.h"
#include "commands/system/datetime.h"
#include "incw/dates.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "platform/clock.h"

namespace {

// The options of time, read in any case, and its two plain words.
struct TimeOptions {
    bool info;          // -info: a line with the codes and timer readings
    bool quiet;         // -quiet: no line with the time per iteration
    bool noseconds;     // -noseconds: the time of day without its seconds
    bool ctime;         // -ctime: epoch seconds
    char separator;     // between hours, minutes and seconds; 0 for none
    const char* value;  // the value or script, NULL for none
    const char* count;  // the iteration count, NULL for none
};

TimeOptions time_options(int argc, char** argv) {
    TimeOptions o{false, false, false, false, ':', nullptr, nullptr};
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (word_is(w, "-info")) o.info = true;
        else if (word_is(w, "-quiet")) o.quiet = true;
        else if (word_is(w, "-noseconds")) o.noseconds = true;
        else if (word_is(w, "-ctime")) o.ctime = true;
        else if (word_is(w, "-hyphen")) o.separator = '-';
        else if (word_is(w, "-separator") && i + 1 < argc) o.separator = argv[++i][0];
        else if (!o.value) o.value = w;
        else if (!o.count) o.count = w;
    }
    return o;
}

// Runs the script count times between two timer readings, stopping at the
// first code that is not 0; the microseconds per iteration are the result.
int time_script(OxlinInterp* interp, const TimeOptions& o) {
    int32_t count = o.count ? oxlinLeadingInteger(o.count) : 1;
    if (count <= 0) return 0;
    uint32_t start = clock_ticks();
    int code = 0;
    for (int32_t i = 0; i < count; i++) {
        code = oxlinEval(interp, o.value);
        if (code != 0) break;
    }
    uint32_t end = clock_ticks();
    int32_t diff = (int32_t)(end - start);
    if (o.info)
        out_printf("Exit code:%i (%s) start:%lu ms end:%lu ms diff:%li ms iters:%i\r\n", code,
                   oxlinResultCodeName(interp, code), start, end, diff, count);
    int32_t micro = (int32_t)ceil((double)diff * 1000.0 / (double)count);
    if (!o.quiet || _opt_echo) out_printf("%li microsecond(s) per iteration\r\n", micro);
    oxlinSetIntResult(interp, micro);
    return code;
}

int time_command(OxlinInterp* interp, int argc, char** argv) {
    TimeOptions o = time_options(argc, argv);
    if (!o.value) {
        if (o.ctime) {
            oxlinSetIntResult(interp, (int32_t)epoch_seconds_now());
            return 0;
        }
        std::string format = "%H";
        if (o.separator) format += o.separator;
        format += "%M";
        if (!o.noseconds) {
            if (o.separator) format += o.separator;
            format += "%S";
        }
        struct tm now = local_time_now();
        char buf[64];
        if (!strftime(buf, sizeof buf, format.c_str(), &now)) buf[0] = 0;
        oxlinSetResult(interp, buf, 0);
        return 0;
    }
    if (istimetext(o.value)) {
        double fraction = parsetime(o.value);
        if (fraction < 0) {
            oxlinSetResult(interp, "0", 1);
            oxlinReportError(interp, "%s: Invalid time value '%s'\r\n", argv[0], o.value);
            return 1;
        }
        oxlinSetResult(interp, formatstr("%.6f", fraction).c_str(), 0);
        return 0;
    }
    if (!isnumber(o.value)) return time_script(interp, o);
    double serial = oxlinLeadingNumber(o.value);
    if (o.ctime) {
        if (serial < 25569.0) {
            oxlinReportError(interp, "time: Invalid C epoch time: %f < 25569\r\n", serial);
            return 1;
        }
        oxlinSetIntResult(interp, (int32_t)((serial + 0.000000002 - 25569.0) * 86400.0));
        return 0;
    }
    int hours, minutes, seconds;
    if (!fraction_to_hms(serial, &hours, &minutes, &seconds))
        return report_time_range(interp, argv[0], serial, hours, minutes, seconds);
    oxlinSetResult(interp, formatstr("%2.2i:%2.2i:%2.2i", hours, minutes, seconds).c_str(), 0);
    return 0;
}

}  // namespace

int oxlinCommandTime(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(61083);
    return oxlinGuarded("oxlinCommandTime", [&] { return time_command(interp, argc, argv); });
}
