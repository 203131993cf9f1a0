// Tests on values: is_null, is_numeric, is_list, is_mod and the character
// classes is_alpha to is_xdigit.
#include <cstdint>
#include <cstring>

#include "commands/common/lists.h"
#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// The classes are ASCII only: bytes 128 to 255 belong to none.
bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_letter(unsigned char c) { return is_upper(c) || is_lower(c); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_alnum(unsigned char c) { return is_letter(c) || is_digit(c); }
bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_punct(unsigned char c) { return c > ' ' && c < 127 && !is_alnum(c); }
bool is_xdigit(unsigned char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// One character-class command.
struct CharClass {
    const char* word;              // the command word
    bool (*member)(unsigned char);  // the class test
};

const CharClass classes[] = {
    {"is_alpha", is_letter}, {"is_alnum", is_alnum}, {"is_digit", is_digit}, {"is_lower", is_lower},
    {"is_punct", is_punct},  {"is_space", is_space}, {"is_upper", is_upper}, {"is_xdigit", is_xdigit},
};

}  // namespace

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
    const CharClass* cls = nullptr;
    for (const CharClass& c : classes)
        if (strcmp(argv[0], c.word) == 0) cls = &c;
    if (!cls) {
        oxlinReportError(interp, "Unknown command %s\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    bool yes = *text != 0;
    for (const unsigned char* p = (const unsigned char*)text; *p && yes; p++) yes = cls->member(*p);
    oxlinSetResult(interp, oxlinTruth(yes), 0);
    return OXLIN_OK;
}
