// is_date: whether a text is a day serial, a date, a time, or a date and time
// that the date commands can read.
#include <cmath>

#include "commands/system/datetext.h"
#include "commands/system/datetime.h"
#include "incw/dates.h"
#include "incw/numbers.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// Both bounds are inclusive, so a serial equal to either bound still counts as a valid date.
bool serial_in_range(double serial) { return serial >= -693959.0 && serial <= 2958465.0; }

// A numeric text is judged only by its serial range and never reaches split_date_time; an empty
// text is false. The optional extra word goes to split_date_time with the text.
bool is_date_text(const char* text, const char* extra) {
    if (isnumber(text)) return serial_in_range(oxlinLeadingNumber(text));
    if (!*text) return false;
    DateTimeText parts;
    split_date_time(text, extra, &parts);
    if (parts.has_date) {
        double serial = parsedate(parts.date.c_str());
        // The value 9999999.0 from parsedate is taken as a date that could not be read.
        if (serial == 9999999.0) return false;
        if (!parts.has_time) return true;
        double time = parsetime(parts.time.c_str());
        if (time < 0) return false;
        // For a negative serial the time is subtracted, so the fraction moves away from zero as it
        // does for positive serials: serial -10 with time 0.5 gives -10.5, which must still be in
        // range.
        return serial_in_range(serial < 0 ? serial - time : serial + time);
    }
    // A text without a date part is valid only as a time that parsetime reads as zero or more.
    return parts.has_time && parsetime(parts.time.c_str()) >= 0;
}

}  // namespace

int oxlinCommandIsDate(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(61084);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardNote("oxlinCommandIsDate", nullptr), [&] {
        bool valid = is_date_text(argv[1], argc > 2 ? argv[2] : nullptr);
        oxlinSetResult(interp, valid ? "1" : "0", 1);
        return 0;
    });
}
