// The return and level commands.
#include <strings.h>

#include <cstdint>
#include <cstring>

#include "incw/format.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/procs.h"

namespace {

const char* const return_code_names[] = {"ok", "error", "return", "break", "continue",
                                  "exit", "stop", "goto", "defined"};

// The code a word after -code names: a code name in any case, else its
// leading integer (0 for none).
int code_of(const char* word) {
    for (int i = 0; i < (int)(sizeof return_code_names / sizeof return_code_names[0]); i++)
        if (strcasecmp(word, return_code_names[i]) == 0) return i;
    const char* p = word;
    while (*p == ' ' || *p == '\t') p++;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+') p++;
    int64_t v = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + (*p - '0');
        if (v > (int64_t)INT32_MAX + 1) break;
    }
    if (neg) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return (int)v;
}

}  // namespace

int oxlinCommandReturn(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2173);
    if (argc > 4) return oxlinWrongArgs(interp, argc, argv);
    int code = OXLIN_RETURN;
    const char* value = argc > 1 ? argv[1] : "";
    if (argc >= 3) {
        int at = 0;
        for (int i = 1; i < argc && !at; i++)
            if (strcasecmp(argv[i], "-code") == 0) at = i;
        if (at == 1) value = argc == 4 ? argv[3] : "";
        if (at && at + 1 < argc) code = code_of(argv[at + 1]);
    }
    oxlinSetResult(interp, value, 0);
    return code;
}

// The evaluator runs a return of one word itself while this handler is the command's.
static const bool return_is_builtin = (oxlinMarkBuiltin(oxlinCommandReturn, OXLIN_BUILTIN_RETURN), true);

int oxlinCommandLevel(OxlinInterp* interp, int, char**, void*) {
    int32_t level = interp->callframe ? interp->callframe->level : 0;
    char text[16];
    formatbuf(text, sizeof text, "%li", level);
    oxlinSetResult(interp, text, 0);
    return OXLIN_OK;
}
