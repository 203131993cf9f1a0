// Helpers of the date commands.
#include "commands/system/datetext.h"

#include <cmath>
#include <cstring>

#include "incw/format.h"
#include "interp/interp.h"
#include "platform/clock.h"

void split_date_time(const char* text, const char* extra, DateTimeText* out) {
    out->date.clear();
    out->time.clear();
    std::string before = text, after;
    size_t cut = before.find(' ');
    // A tab is the cut only when the text has no blank.
    if (cut == std::string::npos) cut = before.find('\t');
    if (cut != std::string::npos) {
        after = before.substr(cut + 1);
        before.erase(cut);
        // The parts swap when only the first holds ':', so "12:00 2024-03-05" gives date
        // "2024-03-05" and time "12:00".
        bool swap = before.find(':') != std::string::npos && after.find(':') == std::string::npos;
        out->date = swap ? after : before;
        out->time = swap ? before : after;
    } else if (before.find(':') != std::string::npos) {
        out->time = before;
    } else {
        out->date = before;
    }
    out->has_date = !out->date.empty();
    out->has_time = !out->time.empty();
    // extra only fills a part that is still missing; a word beginning with '-' is an option, not a
    // value.
    if (!extra || !*extra || extra[0] == '-') return;
    if (strchr(extra, ':')) {
        if (!out->has_time) {
            out->time = extra;
            out->has_time = true;
        }
    } else if ((strchr(extra, '-') || strchr(extra, '/')) && !out->has_date) {
        out->date = extra;
        out->has_date = true;
    }
}

bool fraction_to_hms(double serial, int* hours, int* minutes, int* seconds) {
    double whole;
    double fraction = fabs(modf(serial, &whole));
    // A fraction of 0.5 gives 43200.05, truncated to 43200 (12:00:00). The extra tenth of a second
    // lifts a fraction held just under a whole second up to it.
    int32_t secs = (int32_t)(fraction * 86400.1);
    *hours = secs / 3600;
    *minutes = secs / 60 % 60;
    *seconds = secs % 60;
    return *hours < 24;
}

int report_time_range(OxlinInterp* interp, const char* word, double value, int hours, int minutes,
                      int seconds) {
    oxlinSetResult(interp, "0.0", 3);
    oxlinReportError(interp, "%s: Time value in '%f' -> %2.2i:%2.2i:%2.2i is out of range\r\n", word,
                     value, hours, minutes, seconds);
    return 1;
}

int64_t epoch_seconds_now() {
    int64_t ms = clock_epoch_ms();
    // Integer division cuts toward zero, so a negative remainder takes one more: -1500 ms gives -1
    // - 1 = -2.
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}

struct tm local_time_now() {
    time_t now = (time_t)epoch_seconds_now();
    struct tm t = {};
    // A failed localtime leaves a zeroed struct.
    if (struct tm* local = localtime(&now)) t = *local;
    return t;
}
