// The string comparison operators: eq ne lt gt le ge, their case-blind forms
// eqi nei lti gti lei gei, and the length forms eqn nen.
#include <strings.h>

#include <cstring>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "interp/numread.h"
#include "interp/interp.h"

namespace {

enum { CMP_NONE, CMP_EQ, CMP_NE, CMP_LT, CMP_GT, CMP_LE, CMP_GE };

inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c + 32) : c; }

// The relation a command word names, and its suffix: 0, 'i' or 'n'.
int suffix_relation(const char* w, char* suffix) {
    *suffix = 0;
    if (!w[0] || !w[1]) return CMP_NONE;
    char a = lower(w[0]), b = lower(w[1]);
    int rel = CMP_NONE;
    if (a == 'e' && b == 'q') rel = CMP_EQ;
    else if (a == 'n' && b == 'e') rel = CMP_NE;
    else if (a == 'l' && b == 't') rel = CMP_LT;
    else if (a == 'g' && b == 't') rel = CMP_GT;
    else if (a == 'l' && b == 'e') rel = CMP_LE;
    else if (a == 'g' && b == 'e') rel = CMP_GE;
    if (rel == CMP_NONE || !w[2]) return rel;
    if (w[3]) return CMP_NONE;
    char s = lower(w[2]);
    if (s == 'i' || (s == 'n' && (rel == CMP_EQ || rel == CMP_NE))) {
        *suffix = s;
        return rel;
    }
    return CMP_NONE;
}

// Byte-wise comparison as unsigned characters, or case-blind.
int compare(const char* a, const char* b, bool fold) {
    if (!fold) return strcmp(a, b);
    for (;; a++, b++) {
        unsigned char x = (unsigned char)lower(*a), y = (unsigned char)lower(*b);
        if (x != y || !x) return (int)x - (int)y;
    }
}

int compare_n(const char* a, const char* b, uint64_t n, bool fold) {
    for (; n; n--, a++, b++) {
        unsigned char x = (unsigned char)*a, y = (unsigned char)*b;
        if (fold) {
            x = (unsigned char)lower((char)x);
            y = (unsigned char)lower((char)y);
        }
        if (x != y || !x) return (int)x - (int)y;
    }
    return 0;
}

bool relation_holds(int rel, int sign) {
    switch (rel) {
    case CMP_EQ: return sign == 0;
    case CMP_NE: return sign != 0;
    case CMP_LT: return sign < 0;
    case CMP_GT: return sign > 0;
    case CMP_LE: return sign <= 0;
    case CMP_GE: return sign >= 0;
    default: return false;
    }
}

}  // namespace

int oxlinCommandStrRelational(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool fold = false;
    int last_plain = 0;
    for (int i = 1; i < argc; i++) {
        char* w = argv[i];
        if ((w[0] == '{' && w[1] == '}' && !w[2]) || (w[0] == '"' && w[1] == '"' && !w[2])) {
            w[0] = 0;
        } else if (w[0] == '-') {
            if (strcasecmp(w, "-nocase") == 0) fold = true;
        } else {
            last_plain = i;
        }
    }
    char suffix;
    int rel = suffix_relation(argv[0], &suffix);
    const char* a = argv[1];
    const char* b = argv[2];
    bool answer;
    if (last_plain >= 3) {
        if (suffix != 'n') return oxlinWrongArgs(interp, argc, argv);
        int64_t n = oxlinLeadingWide(argv[last_plain]);
        answer = relation_holds(rel, compare_n(a, b, n < 0 ? 0 : (uint64_t)n, fold));
    } else if (fold) {
        if (rel == CMP_NONE || suffix) return oxlinWrongArgs(interp, argc, argv);
        answer = relation_holds(rel, compare(a, b, true));
    } else {
        if (rel == CMP_NONE || suffix == 'n') return oxlinWrongArgs(interp, argc, argv);
        answer = relation_holds(rel, compare(a, b, suffix == 'i'));
    }
    oxlinSetResult(interp, answer ? "1" : "0", 1);
    return OXLIN_OK;
}
