// Whole files by name: filesize, and ren and movefile, which never replace
// an existing file.
#include <cstring>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/files.h"
#include "incw/format.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// A missing file sets the result to "0" and reports an error. Otherwise the result is the 64-bit
// size as decimal text.
int filesize_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    if (!fileexists(argv[1])) {
        oxlinSetResult(interp, "0", 0);
        oxlinReportError(interp, "%s: %s accessing file '%s'\r\n", argv[0], "Error", argv[1]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, formatstr("%I64i", filesize64(argv[1])).c_str(), 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandFilesize(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6251);
    return oxlinGuarded("oxlinCommandFilesize", [&] { return filesize_command(interp, argc, argv); });
}

int oxlinCommandRen(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6252);
    if (argc != 3) return oxlinWrongArgs(interp, argc, argv);
    // Takes exactly two names. The result is the flag that renamenoreplace returns.
    return oxlinSetFlagResult(interp, renamenoreplace(argv[1], argv[2]));
}

int oxlinCommandMovefile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6258);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    // Only an exact, case-sensitive "-overwrite" as the fourth word counts. Other extra words are
    // ignored.
    bool overwrite = argc > 3 && strcmp(argv[3], "-overwrite") == 0;
    // Both paths are unescaped in place before the move.
    oxlinUnescapePath(argv[1]);
    oxlinUnescapePath(argv[2]);
    // movefileto answers -1 for a missing source and -2 when the target exists and overwriting was
    // not asked for. Only 1 gives a true flag; any other value gives a false one.
    int moved = movefileto(argv[1], argv[2], overwrite ? 1 : 0);
    if (moved == -1) {
        oxlinReportError(interp, "%s: Source file %s not found\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    if (moved == -2) {
        oxlinReportError(interp, "%s: %s already exists. User -overwrite\r\n", argv[0], argv[2]);
        return OXLIN_ERROR;
    }
    return oxlinSetFlagResult(interp, moved == 1);
}
