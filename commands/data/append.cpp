// append: texts added to the end of a variable or of an array element.
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "commands/data/edits.h"
#include "incw/copybytes.h"
#include "interp/directrun.h"
#include "interp/guard.h"
#include "interp/textappend.h"
#include "interp/varaccess.h"

// a(key): the element, when it exists, gets every text added.
static int append_element(OxlinInterp* interp, int argc, char** argv) {
    const char* name = argv[1];
    const char* open = strchr(name, '(');
    const char* close = strchr(name, ')');
    if (open == name || !close || close < open + 2) {
        oxlinReportError(interp, "%s: Exception\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    std::string array(name, (size_t)(open - name));
    OxlinVar* v = oxlinGetVar(interp, array.c_str(), -1);
    if (!v || (v->type != OXLIN_VAR_ARRAY && v->type != OXLIN_VAR_AUTO)) {
        oxlinReportError(interp, "%s: Variable '%s' can't store an array\r\n", argv[0], array.c_str());
        return OXLIN_ERROR;
    }
    std::string key = oxlinCleanSubscript(open + 1, close);
    const char* old = nullptr;
    if (!oxlinGetArrayItem(interp, array.c_str(), key.c_str(), &old, 0)) return OXLIN_ERROR;
    std::string value(old ? old : "");
    for (int i = 2; i < argc; i++) value += argv[i];
    int code = oxlinSetArrayItem(interp, array.c_str(), key.c_str(), value.c_str(), 0, 0, 0);
    v = oxlinGetVar(interp, array.c_str(), -1);
    if (v) oxlinUpdateLinks(v);
    return code;
}

static int append_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4156);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* last = argv[argc - 1];
    bool give_value = last[0] == '-' && strcmp(last, "-return") == 0;
    if (give_value) argc--;
    const char* name = argv[1];
    for (const char* p = name; *p; p++)  // names are short: no library call
        if (*p == '(') return append_element(interp, argc, argv);
    OxlinVar* v = oxlinGetWordVar(interp, argv, 1);
    if (!v && oxlinSetVar(interp, name, "", -1) == 0) v = oxlinGetVar(interp, name, -1);
    if (!v) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    if (!oxlinEditable(interp, argv[0], name, v)) return OXLIN_ERROR;
    oxlinClearResult(interp);
    // The value grows where it lies when it can, so a loop of appends does
    // not copy the whole text each time. The lengths of the first few texts
    // are kept from the count to the copy.
    enum { kKept = 8 };
    size_t lengths[kKept];
    size_t len = oxlinValueLength(v), total = len;
    for (int i = 2; i < argc; i++) {
        size_t n = strlen(argv[i]);
        if (i - 2 < kKept) lengths[i - 2] = n;
        total += n;
    }
    char* grown = oxlinTextAppendRoom(v, total);
    if (!grown) return OXLIN_ERROR;
    for (int i = 2; i < argc; i++) {
        size_t n = i - 2 < kKept ? lengths[i - 2] : strlen(argv[i]);
        oxlinCopyBytes(grown + len, argv[i], n);
        len += n;
    }
    oxlinTextAppendEnd(v, grown, total);
    if (give_value) oxlinSetResult(interp, v->val, (int)total);
    return OXLIN_OK;
}

int oxlinCommandAppend(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandAppend", [&] { return append_command(interp, argc, argv); });
}

// The evaluator adds plain texts to a plain variable itself while this handler is the command's.
static const bool append_is_builtin = (oxlinMarkBuiltin(oxlinCommandAppend, OXLIN_BUILTIN_APPEND), true);
