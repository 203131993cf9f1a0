// The string comparison operators: eq ne lt gt le ge, their case-blind forms
// eqi nei lti gti lei gei, and the length forms eqn nen.
#include <cstring>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/strops.h"

namespace {

// Byte-wise comparison as unsigned characters, or case-blind.
int compare(const char* a, const char* b, bool fold) {
    if (!fold) return strcmp(a, b);
    for (;; a++, b++) {
        unsigned char x = (unsigned char)oxlinStrLower(*a), y = (unsigned char)oxlinStrLower(*b);
        if (x != y || !x) return (int)x - (int)y;
    }
}

int compare_n(const char* a, const char* b, uint64_t n, bool fold) {
    for (; n; n--, a++, b++) {
        unsigned char x = (unsigned char)*a, y = (unsigned char)*b;
        if (fold) {
            x = (unsigned char)oxlinStrLower((char)x);
            y = (unsigned char)oxlinStrLower((char)y);
        }
        if (x != y || !x) return (int)x - (int)y;
    }
    return 0;
}

}  // namespace

int oxlinCommandStrRelational(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool fold = false;
    int last_plain = 0;
    for (int i = 1; i < argc; i++) {
        char* w = argv[i];
        // A word longer than seven bytes is neither "{}" nor "-nocase".
        switch (oxlinStrWordRole(w, strnlen(w, 8))) {
        case OXLIN_STR_WORD_EMPTY: w[0] = 0; break;
        case OXLIN_STR_WORD_NOCASE: fold = true; break;
        case OXLIN_STR_WORD_OPTION: break;
        default: last_plain = i; break;
        }
    }
    char suffix;
    uint8_t rel = oxlinStrRelationOf(argv[0], &suffix);
    const char* a = argv[1];
    const char* b = argv[2];
    bool answer;
    if (last_plain >= 3) {
        if (suffix != 'n') return oxlinWrongArgs(interp, argc, argv);
        int64_t n = oxlinLeadingWide(argv[last_plain]);
        answer = oxlinStrRelationHolds(rel, compare_n(a, b, n < 0 ? 0 : (uint64_t)n, fold));
    } else if (fold) {
        if (rel == OXLIN_STR_NONE || suffix) return oxlinWrongArgs(interp, argc, argv);
        answer = oxlinStrRelationHolds(rel, compare(a, b, true));
    } else {
        if (rel == OXLIN_STR_NONE || suffix == 'n') return oxlinWrongArgs(interp, argc, argv);
        answer = oxlinStrRelationHolds(rel, compare(a, b, suffix == 'i'));
    }
    oxlinSetResult(interp, answer ? "1" : "0", 1);
    return OXLIN_OK;
}

// The evaluator compares two words itself while this handler is the command's.
static const bool strcmp_is_builtin = (oxlinMarkBuiltin(oxlinCommandStrRelational, OXLIN_BUILTIN_STRCMP), true);
