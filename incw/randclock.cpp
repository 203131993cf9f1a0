// The clock readings behind the generators' clock seeds.
#include <chrono>

#include "incw/random.h"

RandClock randclock() {
    using namespace std::chrono;
    RandClock c{};
    c.ticks = (uint32_t)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // The time of day comes from the system clock, while ticks come from the steady clock
    // truncated to 32 bits. A negative remainder, before the epoch, is moved into 0 to 86399999.
    int64_t day_ms = ms % 86400000;
    if (day_ms < 0) day_ms += 86400000;
    c.millisecond = (uint16_t)(day_ms % 1000);
    c.second = (uint16_t)(day_ms / 1000 % 60);
    c.minute = (uint16_t)(day_ms / 60000 % 60);
    return c;
}
