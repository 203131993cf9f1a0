// readfile: a whole file into the result, into a variable (every byte, zero
// bytes too) or into an array of its lines.
#include <strings.h>

#include <cstdio>

#include "commands/common/bytevar.h"
#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/fileopen.h"
#include "incw/files.h"
#include "incw/format.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

namespace {

// What one readfile was asked for.
struct ReadRequest {
    const char* word;   // the command word, for the messages
    const char* path;   // the file (unescaped)
    const char* name;   // the variable, or the array in array mode; NULL for the result
    bool array;         // one element per line
    bool noblank;       // blank lines are left out (array mode)
    int32_t maximum;    // lines stored (array mode) or bytes read; 0 for all
};

int failed_file_read(OxlinInterp* interp, const ReadRequest& req) {
    oxlinReportError(interp, "%s: Failed to read file '%s'\r\n", req.word, req.path);
    return OXLIN_ERROR;
}

// The file can be opened for reading: it is no directory and we may read it.
bool openable(const char* path) {
    FILE* f = openfile(path, "rb");
    if (!f) return false;
    fclose(f);
    return true;
}

// Line i (from 0) becomes element i; the first element that cannot be set
// ends the storing. The answer is the number of lines read.
int read_lines(OxlinInterp* interp, const ReadRequest& req) {
    char** lines = nullptr;
    int32_t status = 0;
    int32_t count = readlines(req.path, &lines, &status, "rb", nullptr, req.noblank ? 0 : 1, 0);
    int32_t store = req.maximum > 0 && req.maximum < count ? req.maximum : count;
    for (int32_t i = 0; i < store; i++) {
        const char* line = lines[i] ? lines[i] : "";
        if (oxlinSetArrayItem(interp, req.name ? req.name : "", formatstr("%li", i).c_str(), line, 0, 0,
                              0) != 0)
            break;
    }
    strarrayfree(&lines, count);
    oxlinSetResult(interp, formatstr("%li", count).c_str(), 0);
    return OXLIN_OK;
}

int read_whole(OxlinInterp* interp, const ReadRequest& req) {
    char* bytes = nullptr;
    int32_t got = readfilebuf(req.path, &bytes, req.maximum, "rb", 0);
    if (got <= 0 && filesizeraw(req.path) > 0) {
        strfree(&bytes);
        return failed_file_read(interp, req);
    }
    if (got < 0) got = 0;
    int code = OXLIN_OK;
    if (!req.name) {
        oxlinSetResult(interp, bytes ? bytes : "", 0);
    } else if (oxlinSetVar(interp, req.name, "", -1) != 0) {
        code = OXLIN_ERROR;
    } else {
        OxlinVar* v = oxlinGetVar(interp, req.name, -1);
        if (got > 0 && (!v || oxlinStoreVarBytes(v, bytes, (size_t)got) != 0)) code = OXLIN_ERROR;
        if (code == OXLIN_OK) oxlinSetResult(interp, formatstr("%li", got).c_str(), 0);
    }
    strfree(&bytes);
    return code;
}

int readfile(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    ReadRequest req{argv[0], argv[1], nullptr, false, false, 0};
    for (int i = 2; i < argc; i++) {
        if (strcasecmp(argv[i], "-array") == 0) {
            req.array = true;
        } else if (strcasecmp(argv[i], "-noblank") == 0) {
            req.noblank = true;
        } else if (strcasecmp(argv[i], "-max") == 0) {
            if (i + 1 < argc) req.maximum = oxlinLeadingInteger(argv[++i]);
            if (req.maximum < 0) req.maximum = 0;
        } else if (argv[i][0] != '-' && !req.name) {
            req.name = argv[i];
        }
    }
    // Unescaped before the test, so that the test and the read name one file.
    oxlinUnescapePath(argv[1]);
    if (!fileexists(argv[1])) {
        oxlinReportError(interp, "%s: File '%s' not found\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    if (!openable(argv[1])) return failed_file_read(interp, req);
    return req.array ? read_lines(interp, req) : read_whole(interp, req);
}

}  // namespace

int oxlinCommandReadfile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6254);
    return oxlinGuarded("oxlinCommandReadfile", [&] { return readfile(interp, argc, argv); });
}
