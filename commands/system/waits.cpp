// sleep and doevents: passing time on the interpreter's one thread.
#include <cstring>

#include "commands/system/system.h"
#include "incw/numbers.h"
#include "incw/winsys.h"
#include "interp/interp.h"
#include "platform/clock.h"

int oxlinCommandSleep(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6140);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    // A count of milliseconds: a negative one waits not at all, one past the
    // 32-bit range waits the longest the range holds.
    int64_t ms = strtoint64(argv[1]);
    if (ms < 0) ms = 0;
    if (ms > UINT32_MAX) ms = UINT32_MAX;
    clock_sleep((uint32_t)ms);
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

int oxlinCommandDoevents(OxlinInterp*, int argc, char** argv, void*) {
    SourceLineGuard line(6141);
    int32_t passes = argc >= 2 ? strtoint32(argv[1]) : 1;
    bool pause = false;
    for (int i = 1; i < argc; i++)
        if (strcmp(argv[i], "-sleep") == 0) pause = true;
    for (int32_t i = 0; i < passes; i++) {
        PumpMessages();
        if (pause) clock_sleep(10);
    }
    return OXLIN_OK;
}
