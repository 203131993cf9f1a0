// Tests on values: is_null, is_numeric, is_list, is_mod and the character
// classes is_alpha to is_xdigit.
#include <cstdint>
#include <cstring>

#include "commands/common/lists.h"
#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/charclass.h"
#include "interp/directrun.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/numread.h"

int oxlinCommandIsNull(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, oxlinTruth(!*argv[1]), 0);
    return OXLIN_OK;
}

int oxlinCommandIsNumeric(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, oxlinTruth(*argv[1] && isnumericchars(argv[1])), 0);
    return OXLIN_OK;
}

int oxlinCommandIsList(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    // Counted as lcount counts the elements: 1 for any count but 0.
    oxlinSetResult(interp, oxlinCountTrimmedList(argv[1], nullptr) != 0 ? "1" : "0", 0);
    return OXLIN_OK;
}

int oxlinCommandIsMod(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int64_t x = oxlinLeadingWide(argv[1]);
    int64_t y = argc > 2 ? oxlinLeadingWide(argv[2]) : 0;
    // Everything divides by -1; the remainder is not taken, since the
    // smallest 64-bit value divided by -1 overflows.
    bool divisible = y != 0 && (y == -1 || x % y == 0);
    if (argc < 4) {
        oxlinSetResult(interp, oxlinTruth(divisible), 0);
        return OXLIN_OK;
    }
    if (y == 0) return OXLIN_OK;
    if (!divisible) {
        oxlinSetResult(interp, "0", 0);
        return OXLIN_OK;
    }
    int code = oxlinEval(interp, argv[3]);
    oxlinSetResult(interp, formatstr("%li", (int32_t)code).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandIsCharClass(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* text = argv[1];
    if (argc > 2 && text_eqi(argv[2], "-var")) {
        const OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
        if (v && v->type != OXLIN_VAR_AUTO) return OXLIN_ERROR;
        text = v && v->val ? v->val : "";
    }
    uint8_t cls = oxlinCharClassOf(argv[0]);
    if (cls == OXLIN_CLASSES) {
        oxlinReportError(interp, "Unknown command %s\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, oxlinTruth(oxlinTextInClass(cls, text, strlen(text))), 0);
    return OXLIN_OK;
}

// The evaluator runs a class test of one word itself while this handler is the command's.
static const bool char_class_is_builtin = (oxlinMarkBuiltin(oxlinCommandIsCharClass, OXLIN_BUILTIN_CHARCLASS), true);
