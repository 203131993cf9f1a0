// The counting loops loop (64-bit integers) and floop (doubles).
#include <cstdint>

#include "commands/lang/flow.h"
#include "incw/format.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/script.h"

namespace {

// Wrapping addition: a counter near the end of the range must not overflow.
inline int64_t add_wrap(int64_t a, int64_t b) { return (int64_t)((uint64_t)a + (uint64_t)b); }

// Decimal text of n into buf (at least 21 bytes), without the formatter:
// this runs once per pass.
const char* wide_text(int64_t n, char* buf, size_t size) {
    char* p = buf + size - 1;
    *p = 0;
    uint64_t u = n < 0 ? 0u - (uint64_t)n : (uint64_t)n;
    do {
        *--p = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0) *--p = '-';
    return p;
}

int invalid_increment(OxlinInterp* interp, const char* word) {
    oxlinReportError(interp, "%s: Invalid increment 0\r\n", word);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinCommandLoop(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    if (argc <= 4) {
        // loop COUNT BODY, loop COUNT STEP BODY: a private counter from 0.
        int64_t count = oxlinLeadingWide(argv[1]);
        int64_t step = argc == 4 ? oxlinLeadingWide(argv[2]) : 1;
        if (step == 0) return invalid_increment(interp, argv[0]);
        OxlinScriptRef body(oxlinCompileWord(interp, argv[argc - 1]));
        for (int64_t i = 0; step > 0 ? i < count : i > count; i = add_wrap(i, step)) {
            int code = oxlinEvalScript(interp, body.script);
            if (code == OXLIN_OK || code == OXLIN_CONTINUE) continue;
            if (code == OXLIN_BREAK) return OXLIN_OK;
            return code;
        }
        return OXLIN_OK;
    }

    // loop VAR START END ?STEP? BODY
    const char* name = argv[1];
    int64_t counter = oxlinLeadingWide(argv[2]);
    int64_t end = oxlinLeadingWide(argv[3]);
    int64_t step = argc >= 6 ? oxlinLeadingWide(argv[4]) : 1;
    if (counter > end) step = -1;  // a descending loop always counts by one
    else if (step == 0) return invalid_increment(interp, argv[0]);
    OxlinScriptRef body(oxlinCompileWord(interp, argv[argc - 1]));
    char buf[42];
    for (;;) {
        if (oxlinSetVar(interp, name, wide_text(counter, buf, sizeof buf), -1) != 0) return OXLIN_ERROR;
        if (step > 0 ? counter >= end : counter <= end) return OXLIN_OK;
        int code = oxlinEvalScript(interp, body.script);
        if (code != OXLIN_OK && code != OXLIN_CONTINUE) return code == OXLIN_BREAK ? OXLIN_OK : code;
        // The body may change the variable: its value is the counter now.
        OxlinVar* v = oxlinGetVar(interp, name, -1);
        if (v && v->val && *v->val) counter = oxlinLeadingWide(v->val);
        counter = add_wrap(counter, step);
    }
}

int oxlinCommandFloop(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 5) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    double counter = oxlinLeadingNumber(argv[2]);
    double end = oxlinLeadingNumber(argv[3]);
    double step = argc >= 6 ? oxlinLeadingNumber(argv[4]) : 1.0;
    if (counter > end) step = -1.0;
    else if (step == 0.0) return invalid_increment(interp, argv[0]);
    OxlinScriptRef body(oxlinCompileWord(interp, argv[argc - 1]));
    char buf[400];  // "%.15f" of the largest double fits
    for (;;) {
        formatbuf(buf, sizeof buf, "%.15f", counter);
        if (oxlinSetVar(interp, name, buf, -1) != 0) return OXLIN_ERROR;
        if (step > 0 ? !(counter < end) : !(counter > end)) return OXLIN_OK;
        int code = oxlinEvalScript(interp, body.script);
        if (code != OXLIN_OK && code != OXLIN_CONTINUE) return code == OXLIN_BREAK ? OXLIN_OK : code;
        OxlinVar* v = oxlinGetVar(interp, name, -1);
        if (v && v->val) counter = oxlinLeadingNumber(v->val);
        counter += step;
    }
}
