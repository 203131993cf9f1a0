// is_dst: daylight saving now, and the time zone's offsets and names.
#include "commands/system/datetext.h"
#include "commands/system/datetime.h"
#include "interp/interp.h"
#include "platform/clock.h"

int oxlinCommandIsDst(OxlinInterp* interp, int argc, char** argv, void*) {
    // The zone is read anew on every call. Its names are the system's own
    // abbreviations ("CET", "CEST", "UTC").
    ClockZone zone = {};
    if (!clock_zone(&zone)) zone = ClockZone{};
    if (argc < 2) {
        oxlinSetResult(interp, zone.daylight ? "1" : "0", 1);
        return 0;
    }
    const char* option = argv[1];
    if (word_is(option, "-bias")) oxlinSetIntResult(interp, -zone.bias);
    else if (word_is(option, "-offset")) oxlinSetIntResult(interp, -zone.daylight_bias);
    else if (word_is(option, "-standardname")) oxlinSetResult(interp, zone.standard_name, 0);
    else if (word_is(option, "-daylightname")) oxlinSetResult(interp, zone.daylight_name, 0);
    else return oxlinWrongArgs(interp, argc, argv);
    return 0;
}
