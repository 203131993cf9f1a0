// The compound assignments: *= += -= /= &= |= ^=.
//
// The first word is a variable of the current frame (which receives the
// result) or a value. Operands are decimal integers or decimals with a point;
// radix prefixes are not read here.
#include <cstring>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "interp/interp.h"
#include "interp/intops.h"
#include "interp/numread.h"

namespace {

inline bool is_word(const char* w, const char* name) { return strcmp(w, name) == 0; }

// An integer operand is read as a leading 64-bit integer and widened, so "3" becomes 3.0 next to a
// float operand.
inline double float_operand(const char* t, bool isfloat) {
    return isfloat ? oxlinFloatValue(t) : (double)oxlinLeadingWide(t);
}

// The integer operator of a compound assignment's word (its operator before
// the "="), or OXLIN_OP_NONE for another word.
uint8_t integer_operator(const char* word) {
    // Only two-character words ending in "=" are accepted: "+=" passes, while "+" and "+==" give
    // OXLIN_OP_NONE.
    if (!word[0] || word[1] != '=' || word[2]) return OXLIN_OP_NONE;
    const char named[2] = {word[0], 0};
    // Any other operator found for the first character, for example the one for "%", falls through
    // to OXLIN_OP_NONE.
    switch (uint8_t op = oxlinOperatorOf(named)) {
    case OXLIN_OP_ADD:
    case OXLIN_OP_SUB:
    case OXLIN_OP_MUL:
    case OXLIN_OP_DIV:
    case OXLIN_OP_BITAND:
    case OXLIN_OP_BITOR:
    case OXLIN_OP_XOR:
        return op;
    default:
        return OXLIN_OP_NONE;
    }
}

int division_by_zero(OxlinInterp* interp, const char* word) {
    oxlinReportError(interp, "%s: Division by zero\r\n", word);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinCommandCombiMath(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    SourceLineGuard line(830);
    const char* word = argv[0];
    bool unsigned_mode = false;
    // -unsigned counts wherever it stands from the fourth word on.
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], "-unsigned") == 0) unsigned_mode = true;
    OxlinVar* var = oxlinGetVar(interp, argv[1], -1);
    // A variable's null or empty value counts as "0"; when no variable has that name, the word
    // itself is the operand and nothing is stored.
    const char* at = var ? ((var->val && *var->val) ? var->val : "0") : argv[1];
    const char* bt = argv[2];

    char buf[OXLIN_FLOAT_TEXT];
    int n;
    bool afloat = oxlinIsFloatOperand(at) != 0, bfloat = oxlinIsFloatOperand(bt) != 0;
    // One float operand makes the whole operation double precision, and only + - * / are accepted
    // on this path, so "&=" with "1.5" is reported as unhandled.
    if (afloat || bfloat) {
        double a = float_operand(at, afloat), b = float_operand(bt, bfloat), r;
        if (is_word(word, "+=")) {
            r = a + b;
        } else if (is_word(word, "-=")) {
            r = a - b;
        } else if (is_word(word, "*=")) {
            r = a * b;
        } else if (is_word(word, "/=")) {
            if (b == 0) return division_by_zero(interp, word);
            r = a / b;
        } else {
            oxlinReportError(interp, "%s: Unhandled float operator\r\n", word);
            return OXLIN_ERROR;
        }
        n = oxlinFloatText(buf, sizeof buf, r);
    } else {
        int64_t a = oxlinLeadingWide(at), b = oxlinLeadingWide(bt), value;
        uint8_t op = integer_operator(word);
        if (op == OXLIN_OP_NONE) {
            oxlinReportError(interp, "%s: Unhandled integer operator\r\n", word);
            return OXLIN_ERROR;
        }
        uint8_t outcome = oxlinIntOperator(op, a, b, &value);
        // Division by zero is caught before the unsigned branch, so an unsigned quotient never
        // divides by zero.
        if (outcome == OXLIN_INT_BY_ZERO) return division_by_zero(interp, word);
        uint64_t r;
        // The unsigned quotient uses the raw bit patterns: -2 /= 2 -unsigned gives
        // 0xFFFFFFFFFFFFFFFE / 2 = 9223372036854775807.
        if (op == OXLIN_OP_DIV && unsigned_mode) {
            r = (uint64_t)a / (uint64_t)b;  // an unsigned quotient always fits
        } else if (outcome == OXLIN_INT_DONE) {
            r = (uint64_t)value;
        } else {
            oxlinReportException("oxlinCommandCombiMath", word);
            return OXLIN_ERROR;
        }
        // In unsigned mode the bit pattern is printed unsigned, so 0 -= 1 -unsigned gives
        // 18446744073709551615.
        n = unsigned_mode ? oxlinUInt64Text(buf, r) : oxlinInt64Text(buf, (int64_t)r);
    }
    // If storing into the variable fails, the command returns an error and the result is left
    // untouched.
    if (var && oxlinStoreVarText(interp, var, argv[1], buf, (size_t)n) != 0) return OXLIN_ERROR;
    oxlinSetResult(interp, buf, n);
    return OXLIN_OK;
}
