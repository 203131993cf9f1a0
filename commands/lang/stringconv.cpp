// Texts into other shapes: the string subcommands toarray (lines into an
// array) and to_wchar (a UTF-16 value).
#include <cstdint>
#include <cstdlib>

#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/format.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

int oxlinStringToarray(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(51069);
    (void)argc;
    const char* name = argv[3];
    if (oxlinGetVar(interp, name, -1)) {
        oxlinReportError(interp, "%s %s: Array '%s' exists\r\n", argv[0], argv[1], name);
        return 1;
    }
    char** fields = nullptr;
    int32_t n = splitbystr(argv[2], &fields, "\n", 1);
    int code = text_store_fields(interp, name, fields, n);
    return n > 0 ? code : 1;
}

int oxlinStringToWchar(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(51070);
    (void)argc;
    const char* source = argv[2];
    const char* text = source;
    // Only the current frame is searched, by the exact name.
    for (OxlinVar* v = interp->callframe ? interp->callframe->vars : nullptr; v; v = v->next) {
        if (v->name && strcmp(v->name, source) == 0) {
            text = v->val ? v->val : "";
            break;
        }
    }
    size_t len = strlen(text);
    char* wide = len ? (char*)malloc(2 * len + 2) : nullptr;
    if (!wide) {
        oxlinReportError(interp, "%s: %s getting string length\r\n", "to_wchar", "Error");
        return 1;
    }
    // Latin-1 is the ANSI code page: every byte is the code unit of its own value.
    for (size_t i = 0; i < len; i++) {
        wide[2 * i] = text[i];
        wide[2 * i + 1] = 0;
    }
    wide[2 * len] = 0;
    wide[2 * len + 1] = 0;
    const char* target = argv[3];
    OxlinVar* v = nullptr;
    if (oxlinSetVar(interp, target, "", -1) == 0) v = oxlinGetVar(interp, target, -1);
    if (!v) {
        free(wide);
        return 1;
    }
    oxlinTakeValue(v, wide, (uint32_t)(2 * len + 2));
    // The value's length counts every byte before the last terminating zero,
    // so the readers of UTF-16 values know how far it reaches.
    v->size = len < (size_t)INT32_MAX / 2 ? (int32_t)(2 * len + 1) : INT32_MAX;
    v->changed = 1;
    return 0;
}
