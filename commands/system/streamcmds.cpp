// open, close, eof, flush, rewind, tell and the seek subcommand of file.
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "commands/system/streams.h"
#include "commands/system/system.h"
#include "incw/fileopen.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/stdout.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "platform/clock.h"
#include "platform/lineinput.h"

namespace {

// The retry count given to open is clamped to 0 through this value.
constexpr int32_t OPEN_MAX_RETRIES = 100;
constexpr uint32_t OPEN_RETRY_PAUSE_MS = 1000;

// The failures the system reports as access denied.
bool access_denied(int error) { return error == EACCES || error == EPERM || error == EISDIR; }

// Boolean outcomes are reported as "1" or "0" while the command itself succeeds.
int set_flag(OxlinInterp* interp, bool on) {
    oxlinSetResult(interp, on ? "1" : "0", 0);
    return OXLIN_OK;
}

int exception(const char* word, const char* note = nullptr) {
    oxlinReportException(word, note);
    return OXLIN_ERROR;
}

// The stream of a word that may be "stdin" or a handle. *handle is the number
// read (0 for stdin as well as for a handle of 0, so callers test the stream).
FILE* stdin_or_handle(const char* word, int32_t* handle) {
    // For stdin, *handle becomes -1, not 0, so the callers' handle == 0 test lets stdin through.
    if (strcasecmp(word, "stdin") == 0) {
        *handle = -1;
        return stdin;
    }
    *handle = oxlinStreamHandle(word);
    // A word that reads as 0 gives no stream without a table lookup.
    return *handle ? oxlinStreamFind(*handle) : nullptr;
}

}  // namespace

int oxlinCommandOpen(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6103);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    char* path = argv[1];
    const char* mode = argc > 2 ? argv[2] : "rb";
    int32_t retries = argc > 3 ? strtoint32(argv[3]) : 0;
    if (retries < 0) retries = 0;
    if (retries > OPEN_MAX_RETRIES) retries = OPEN_MAX_RETRIES;
    if (_opt_escape) UnescapeString(path);

    FILE* f = nullptr;
    int error = 0;
    // Zero retries means one attempt and no pause. Otherwise there are up to that many attempts,
    // each failure followed by a pause, the last one included: retries 3 can open three times and
    // sleep three times.
    int32_t attempts = retries ? retries : 1;
    for (int32_t i = 0; i < attempts; i++) {
        // errno is cleared so that error reflects only this attempt's open.
        errno = 0;
        f = openfile(path, mode);
        if (f) break;
        error = errno;
        if (retries) clock_sleep(OPEN_RETRY_PAUSE_MS);
    }
    // The handle is 0 both when nothing opened and when the table refused the stream.
    int32_t handle = f ? oxlinStreamAdd(f) : 0;
    if (handle) {
        oxlinSetResult(interp, formatstr("%li", handle).c_str(), 0);
        return OXLIN_OK;
    }
    if (f) {
        // The table could not take it: the stream goes back.
        fclose(f);
        error = ENOMEM;
    }
    oxlinSetResult(interp, "0", 0);
    // Access denied wins over the other messages; the retry count is named only when retries were
    // asked for.
    if (access_denied(error))
        oxlinReportError(interp, "%s: Access denied opening '%s' for mode %s access\r\n", argv[0],
                         path, mode);
    else if (retries == 0)
        oxlinReportError(interp, "%s: Failed to open file '%s' for mode %s access\r\n", argv[0],
                         path, mode);
    else
        oxlinReportError(interp, "%s: Failed to open file '%s' for mode %s access after %li retries\r\n",
                         argv[0], path, mode, retries);
    return OXLIN_ERROR;
}

int oxlinCommandClose(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6104);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t handle = oxlinStreamHandle(argv[1]);
    // A word that is not a number, or is "0", is an invalid handle.
    if (handle == 0) {
        oxlinSetResult(interp, "0", 0);
        oxlinReportError(interp, "%s: %s handle\r\n", argv[0], "Invalid");
        return OXLIN_ERROR;
    }
    FILE* f = oxlinStreamFind(handle);
    if (!f) return exception(argv[0], "Invalid handle");
    // The entry goes even when the close reports a failure.
    oxlinStreamRemove(handle);
    return set_flag(interp, fclose(f) == 0);
}

int oxlinCommandEof(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6105);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    FILE* f = oxlinStandardStream(argv[1]);
    if (!f) {
        int32_t handle = oxlinStreamHandle(argv[1]);
        // A word that is neither a standard stream nor a non-zero handle reports end of file (1).
        if (handle == 0) return set_flag(interp, true);
        f = oxlinStreamFind(handle);
        if (!f) return exception(argv[0], "Invalid handle");
    }
    // A terminal's input is read through the line editor, not the stream.
    bool ended = feof(f) != 0 || (f == stdin && stdin_is_terminal() && stdin_terminal_ended());
    return set_flag(interp, ended);
}

int oxlinCommandFlush(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6106);
    FILE* f = stdout;
    if (argc >= 2) {
        if (strcasecmp(argv[1], "stderr") == 0) {
            f = stderr;
        } else if (strcasecmp(argv[1], "stdout") != 0) {
            int32_t handle = oxlinStreamHandle(argv[1]);
            // A word that reads as handle 0 flushes every stream instead of one.
            if (handle == 0) return set_flag(interp, oxlinStreamFlushAll() != 0);
            f = oxlinStreamFind(handle);
            if (!f) return exception(argv[0]);
        }
    }
    // The out_ layer's buffer is flushed first, so its pending text reaches stdout before fflush.
    if (f == stdout) out_flush();
    return set_flag(interp, fflush(f) == 0);
}

int oxlinCommandRewind(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6107);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t handle;
    FILE* f = stdin_or_handle(argv[1], &handle);
    // A word reading as 0 fails with no message; stdin passes as -1.
    if (handle == 0) return OXLIN_ERROR;
    if (!f) return exception(argv[0]);
    rewind(f);
    // The result is 1 when the position after rewinding is 0.
    return set_flag(interp, ftello(f) == 0);
}

int oxlinCommandTell(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6108);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t handle;
    FILE* f = stdin_or_handle(argv[1], &handle);
    if (handle == 0) return OXLIN_ERROR;
    if (!f) return exception(argv[0]);
    int64_t position = ftello(f);
    // The position is reported as a signed 32-bit number.
    oxlinSetResult(interp, formatstr("%li", (int32_t)position).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandFileSeek(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6109);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t handle;
    FILE* f = stdin_or_handle(argv[1], &handle);
    if (handle == 0) return OXLIN_ERROR;
    // A missing offset is reported as an exception, like an unknown handle.
    if (!f || argc < 3) return exception(argv[0]);
    int32_t offset = strtoint32(argv[2]);
    int32_t origin = argc > 3 ? strtoint32(argv[3]) : 0;
    // Origin 0 or less maps to SEEK_SET, 1 to SEEK_CUR, and anything above 1 to SEEK_END: origin 5
    // becomes 2 and seeks from the end.
    if (origin < 0) origin = 0;
    if (origin > 1) origin = 2;
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    return set_flag(interp, fseeko(f, (off_t)offset, whence) == 0);
}
