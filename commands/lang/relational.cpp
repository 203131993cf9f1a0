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
#include "interp/intops.h"

namespace {

// The relation a word names, or OXLIN_OP_NONE (which never holds).
inline uint8_t relation_of(const char* w) {
    uint8_t op = oxlinOperatorOf(w);
    if (!oxlinIsRelation(op)) return OXLIN_OP_NONE;
    return op;
}

// Whether the relation holds between two integers, as the operators work it
// out (interp/intops.h); a comparison's sign holds it against 0.
inline bool holds(uint8_t rel, int64_t a, int64_t b) {
    int64_t value;
    return oxlinIntOperator(rel, a, b, &value) == OXLIN_INT_DONE && value != 0;
}

// Unsigned order as signed order: flipping the top bit maps 0 to 2^64 - 1
// onto INT64_MIN to INT64_MAX, in order.
inline int64_t unsigned_rank(int64_t x) { return (int64_t)((uint64_t)x ^ (UINT64_C(1) << 63)); }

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
    uint8_t rel = relation_of(argv[0]);
    int64_t x, y;
    bool plain = oxlinPlainDecimal(a, &x) && oxlinPlainDecimal(b, &y);
    int ka = plain ? 1 : numberkind(a);
    int kb = plain ? 1 : numberkind(b);
    bool answer;
    if (ka == 0 || kb == 0) {
        answer = holds(rel, strcmp(as_text(a), as_text(b)), 0);
    } else if (ka == 2 || kb == 2) {
        answer = holds(rel, sign_of(as_double(a, ka), as_double(b, kb)), 0);
    } else {
        if (rel == OXLIN_OP_NONE) {
            oxlinReportError(interp, "Unhandled operator '%s' in relational\r\n", argv[0]);
            return OXLIN_ERROR;
        }
        if (!plain) x = oxlinRadixInt64(a, nullptr), y = oxlinRadixInt64(b, nullptr);
        answer = unsigned_mode ? holds(rel, unsigned_rank(x), unsigned_rank(y)) : holds(rel, x, y);
    }
    oxlinSetShortResult(interp, answer ? "1" : "0", 1);
    return OXLIN_OK;
}
