// The process, the user and the last system error: pid, tid, is_admin,
// getsid, mem_used, get_win_error, win_error (username and is_elevated are
// in commands/common/logon.cpp).
#include "commands/system/system.h"

#include <cstdlib>
#include <cstring>

#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/winsys.h"
#include "interp/interp.h"
#include "platform/syserror.h"
#include "platform/sysinfo.h"

int oxlinCommandPid(OxlinInterp* interp, int argc, char** argv, void*) {
    // Only an exact, case-sensitive "pid" gives the process id; "PID" or any other word gives the
    // thread id.
    bool pid = argc > 0 && strcmp(argv[0], "pid") == 0;
    return oxlinSetIntResult(interp, pid ? sysinfo_process_id() : sysinfo_thread_id());
}

int oxlinCommandIsAdmin(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 1) return oxlinWrongArgs(interp, argc, argv);
    return oxlinSetIntResult(interp, IsAdmin() ? 1 : 0);
}

int oxlinCommandGetsid(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // A null answer is a failure with an empty result; otherwise the text is set as the result and
    // then freed here.
    char* sid = GetAccountSid(argv[1]);
    if (!sid) {
        oxlinSetResult(interp, "", 0);
        oxlinReportError(interp, "%s: Failed\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, sid, 0);
    free(sid);
    return OXLIN_OK;
}

int oxlinCommandMemUsed(OxlinInterp* interp, int argc, char** argv, void*) {
    bool ws = false;
    for (int i = 1; i < argc; i++)
        if (strcmp(argv[i], "-ws") == 0) ws = true;
    uint32_t pid = sysinfo_process_id();
    // Any second word, even -ws, is read as the process number; a negative number becomes 0.
    if (argc > 1) {
        int32_t n = strtoint32(argv[1]);
        pid = n < 0 ? 0 : (uint32_t)n;
    }
    // With -ws the private working set is the integer result; otherwise the working set size is
    // formatted as %li text.
    if (ws) return oxlinSetIntResult(interp, GetPrivateWorkingSet(pid));
    oxlinSetResult(interp, formatstr("%li", GetWorkingSetSize(pid)).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandGetWinError(OxlinInterp* interp, int, char**, void*) {
    // The last system error is shown as signed 32-bit text.
    oxlinSetResult(interp, formatstr("%li", (int32_t)syserror_last()).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandWinError(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Only "clear" does anything. Other words are accepted without effect, and the result is left
    // untouched.
    if (strcmp(argv[1], "clear") == 0) syserror_set_last(0);
    return OXLIN_OK;
}
