// timer and ticks: the millisecond clock, as its 32-bit reading and as the
// 64-bit count whose low 32 bits that reading is. The 64-bit count never
// wraps, so its high word counts the real wraps of the 32-bit one.
#include "commands/system/datetime.h"
#include "incw/format.h"
#include "interp/interp.h"
#include "platform/clock.h"

int oxlinCommandTimer(OxlinInterp* interp, int, char**, void*) {
    oxlinSetResult(interp, formatstr("%lu", clock_ticks()).c_str(), 0);
    return 0;
}

int oxlinCommandTicks(OxlinInterp* interp, int, char**, void*) {
    oxlinSetResult(interp, formatstr("%I64i", (int64_t)clock_ticks64()).c_str(), 0);
    return 0;
}
