// writefile: a text, or a variable's bytes, written to a file as its whole
// content or appended to it. A failed write leaves the file as it was.
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "commands/common/bytevar.h"
#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/files.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"

namespace {

int writefile(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool append = false, unescape = false, from_var = false, have_length = false;
    int32_t length = 0;
    // From the fourth word on, the first word without a leading '-' is the length limit and later
    // such words are passed over. -append is read in any case, -unescape and -var only in lower
    // case, and unknown options are ignored.
    for (int i = 3; i < argc; i++) {
        if (argv[i][0] != '-') {
            if (!have_length) length = oxlinLeadingInteger(argv[i]);
            have_length = true;
        } else if (strcasecmp(argv[i], "-append") == 0) {
            append = true;
        } else if (strcmp(argv[i], "-unescape") == 0) {
            unescape = true;
        } else if (strcmp(argv[i], "-var") == 0) {
            from_var = true;
        }
    }
    const char* data = argv[2];
    size_t size = 0;
    std::string copy;
    if (from_var) {
        // With -var, argv[2] names the variable. A missing variable, or one not of type
        // OXLIN_VAR_AUTO, sets the result to "0" and fails without a message.
        OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
        if (!v || v->type != OXLIN_VAR_AUTO) {
            oxlinSetResult(interp, "0", 0);
            return OXLIN_ERROR;
        }
        size = oxlinVarByteCount(v);
        data = v->val ? v->val : "";
        if (unescape) {
            // The variable keeps its value: a copy is unescaped.
            copy = data;
            // The copy is built from a C string, so it stops at the value's first NUL. The size is
            // then recounted with strlen.
            UnescapeString(copy.data());
            data = copy.c_str();
            size = strlen(data);
        }
    } else {
        // Without -var, the text argument itself is unescaped in place.
        if (unescape) UnescapeString(argv[2]);
        size = strlen(argv[2]);
    }
    // A limit of 0 or below means none. With a limit of 5 and 12 bytes, 5 are written; a limit of
    // 20 keeps all 12.
    if (length > 0 && (size_t)length < size) size = (size_t)length;
    // The size is capped because writefilebuf takes a 32-bit count.
    if (size > (size_t)INT32_MAX) size = (size_t)INT32_MAX;
    // The last argument is 1 to replace the file and 0 to append. The flag is true only when
    // writefilebuf answers 1.
    return oxlinSetFlagResult(interp, writefilebuf(argv[1], data, (int32_t)size, append ? 0 : 1) == 1);
}

}  // namespace

int oxlinCommandWritefile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6256);
    return oxlinGuarded("oxlinCommandWritefile", [&] { return writefile(interp, argc, argv); });
}
