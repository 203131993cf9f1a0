// The increments: ++ -- incr decr on a variable, an array element or a value,
// and +++ on a variable or a value.
#include <strings.h>

#include <cstring>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "incw/numbers.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/intops.h"
#include "interp/numread.h"
#include "interp/numwrite.h"
#include "interp/resultlend.h"
#include "interp/varaccess.h"

namespace {

// Digits, signs and at most one point, or a decimal number.
inline bool is_numeric(const char* t) { return isnumericchars(t) || isnumber(t); }

int unknown_type(OxlinInterp* interp, const char* word, const char* text) {
    oxlinReportError(interp, "%s: Unknown type %s\r\n", word, text);
    return OXLIN_ERROR;
}

// The element's new text by the width: the low 8, 16 or 32 bits; 0 is none.
int element_text(char* buf, uint64_t v, int64_t width, bool unsigned_mode) {
    switch (width) {
    case 0: return unsigned_mode ? oxlinUInt64Text(buf, v) : oxlinInt64Text(buf, (int64_t)v);
    case 8: return oxlinUInt64Text(buf, v & 0xFF);
    case 16: return oxlinUInt64Text(buf, v & 0xFFFF);
    case 32: return oxlinUInt64Text(buf, v & 0xFFFFFFFF);
    default: return -1;
    }
}

}  // namespace

// incr changes values only through oxlinStoreVarText and the array writers:
// a borrowed result may stay on loan while it runs.
static const bool incr_keeps_loans = (oxlinMarkLendSafe(oxlinCommandIncr), true);
// The evaluator runs "incr NAME" and "incr NAME STEP" on a plain decimal itself while this handler is the command's.
static const bool incr_is_builtin = (oxlinMarkBuiltin(oxlinCommandIncr, OXLIN_BUILTIN_INCR), true);

int oxlinCommandIncr(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    SourceLineGuard line(860);
    const char* word = argv[0];
    // The common forms, "incr name" and "incr name step" of a plain decimal
    // of at most 18 characters (never an option, and read as the long road
    // reads it) on a variable holding a plain decimal, on a short road that
    // ends where the long one would.
    int64_t short_step = 1;
    if ((argc == 2 || (argc == 3 && strlen(argv[2]) <= 18 && oxlinPlainDecimal(argv[2], &short_step))) &&
        ((word[0] == 'i' && strcmp(word, "incr") == 0) || (word[0] == '+' && word[1] == '+' && !word[2]))) {
        OxlinVar* var = oxlinGetWordVar(interp, argv, 1);
        int64_t value;
        if (var && oxlinVarPlainDecimal(var, &value)) {
            char digits[OXLIN_DECIMAL_ROOM + 1];
            char* end = digits + OXLIN_DECIMAL_ROOM;
            *end = 0;
            int64_t next = oxlinIntSum(value, short_step);
            char* text = oxlinSignedText(end, next);
            uint32_t n = (uint32_t)(end - text);
            if (oxlinStoreVarNumber(interp, var, argv[1], text, n, next) != 0) return OXLIN_ERROR;
            oxlinSetShortResult(interp, text, n);
            return OXLIN_OK;
        }
    }
    bool unsigned_mode = false;
    int64_t width = 0;
    for (int i = 2; i < argc; i++) {
        if (strcasecmp(argv[i], "-unsigned") == 0) {
            unsigned_mode = true;
        } else if (strcasecmp(argv[i], "-width") == 0) {
            if (i + 1 < argc) {
                width = oxlinLeadingWide(argv[++i]);
                if (width < 0) width = 0;
            }
        }
    }
    int64_t step = 1;
    if (argc > 2 && strcasecmp(argv[2], "-unsigned") != 0 && strcasecmp(argv[2], "-width") != 0)
        step = oxlinLeadingWide(argv[2]);

    int direction;
    if (strcmp(word, "++") == 0 || strcmp(word, "incr") == 0) direction = 1;
    else if (strcmp(word, "--") == 0 || strcmp(word, "decr") == 0) direction = -1;
    else if (argc >= 3) return oxlinWrongArgs(interp, argc, argv);
    else direction = 1;
    uint64_t delta = direction > 0 ? (uint64_t)step : 0 - (uint64_t)step;

    char buf[OXLIN_INT_TEXT];
    const char* name = argv[1];
    OxlinVar* var = oxlinGetWordVar(interp, argv, 1);
    if (!var) {
        const char* element = nullptr;
        if (oxlinGetArrayItemText(interp, name, &element, 0)) {
            if (!element) element = "";
            if (!is_numeric(element)) {
                oxlinReportError(interp, "%s: Array argument '%s' is not a number\r\n", word, element);
                return OXLIN_ERROR;
            }
            uint64_t v = (uint64_t)oxlinRadixInt64(element, nullptr) + delta;
            int n = element_text(buf, v, width, unsigned_mode);
            if (n < 0) {
                oxlinReportError(interp, "%s: Unknown width %I64i\r\n", word, width);
                return OXLIN_ERROR;
            }
            int code = oxlinSetArrayItemText(interp, name, buf, 0, 0, 0);
            if (code != 0) {
                oxlinSetResult(interp, "", 0);
                return code;
            }
            oxlinSetResult(interp, buf, n);
            return OXLIN_OK;
        }
        if (!is_numeric(name)) {
            oxlinReportError(interp, "%s: '%s' is neither scalar variable or number\r\n", word, name);
            return OXLIN_ERROR;
        }
    }
    const char* text = var ? (var->val ? var->val : "") : name;
    int unknown = 0;
    uint64_t v = (uint64_t)oxlinRadixInt64(text, &unknown) + delta;
    if (unknown) return unknown_type(interp, word, text);
    int n = unsigned_mode ? oxlinUInt64Text(buf, v) : oxlinInt64Text(buf, (int64_t)v);
    if (var && oxlinStoreVarText(interp, var, name, buf, (size_t)n) != 0) return OXLIN_ERROR;
    oxlinSetResult(interp, buf, n);
    return OXLIN_OK;
}

int oxlinCommandTriplePlus(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1];
    OxlinVar* var = oxlinGetVar(interp, name, -1);
    const char* text = var ? (var->val ? var->val : "") : name;
    int unknown = 0;
    uint64_t v = (uint64_t)oxlinRadixInt64(text, &unknown) + 1;
    if (unknown) return unknown_type(interp, argv[0], text);
    char buf[OXLIN_INT_TEXT];
    int n = oxlinInt64Text(buf, (int64_t)v);
    if (var && oxlinStoreVarText(interp, var, name, buf, (size_t)n) != 0) return OXLIN_ERROR;
    oxlinSetResult(interp, buf, n);
    return OXLIN_OK;
}
