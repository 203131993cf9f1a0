// The relational operators: > >= < <= == !=.
//
// Two numbers compare as numbers (as doubles when either has a point, else as
// 64-bit integers, unsigned with "-unsigned"); anything else compares as text.
#include <cstring>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "incw/numbers.h"
#include "interp/directrun.h"
#include "interp/interp.h"

namespace {

enum { REL_NONE, REL_GT, REL_GE, REL_LT, REL_LE, REL_EQ, REL_NE };

int relation_of(const char* w) {
    switch (w[0]) {
    case '>':
        return !w[1] ? REL_GT : (w[1] == '=' && !w[2]) ? REL_GE : REL_NONE;
    case '<':
        return !w[1] ? REL_LT : (w[1] == '=' && !w[2]) ? REL_LE : REL_NONE;
    case '=':
        return (w[1] == '=' && !w[2]) ? REL_EQ : REL_NONE;
    case '!':
        return (w[1] == '=' && !w[2]) ? REL_NE : REL_NONE;
    default:
        return REL_NONE;
    }
}

// The answer of a relation from the sign of a comparison.
bool holds(int rel, int sign) {
    switch (rel) {
    case REL_GT: return sign > 0;
    case REL_GE: return sign >= 0;
    case REL_LT: return sign < 0;
    case REL_LE: return sign <= 0;
    case REL_EQ: return sign == 0;
    case REL_NE: return sign != 0;
    default: return false;
    }
}

template <typename T>
int sign_of(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

inline const char* as_text(const char* t) { return (t[0] == '{' && t[1] == '}' && !t[2]) ? "" : t; }

inline double as_double(const char* t, int kind) {
    return kind == 2 ? oxlinFloatValue(t) : (double)oxlinRadixInt64(t, nullptr);
}

}  // namespace

// The evaluator compares two plain decimals itself while this handler is the command's.
static const bool relation_is_builtin = (oxlinMarkBuiltin(oxlinCommandRelational, OXLIN_BUILTIN_RELATION), true);

int oxlinCommandRelational(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool unsigned_mode = false;
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], "-unsigned") == 0) unsigned_mode = true;
    const char* a = argv[1];
    const char* b = argv[2];
    int rel = relation_of(argv[0]);
    int64_t x, y;
    bool plain = oxlinPlainDecimal(a, &x) && oxlinPlainDecimal(b, &y);
    int ka = plain ? 1 : numberkind(a);
    int kb = plain ? 1 : numberkind(b);
    bool answer;
    if (ka == 0 || kb == 0) {
        answer = holds(rel, strcmp(as_text(a), as_text(b)));
    } else if (ka == 2 || kb == 2) {
        answer = holds(rel, sign_of(as_double(a, ka), as_double(b, kb)));
    } else {
        if (rel == REL_NONE) {
            oxlinReportError(interp, "Unhandled operator '%s' in relational\r\n", argv[0]);
            return OXLIN_ERROR;
        }
        if (!plain) x = oxlinRadixInt64(a, nullptr), y = oxlinRadixInt64(b, nullptr);
        int sign = unsigned_mode ? sign_of((uint64_t)x, (uint64_t)y) : sign_of(x, y);
        answer = holds(rel, sign);
    }
    oxlinSetShortResult(interp, answer ? "1" : "0", 1);
    return OXLIN_OK;
}
