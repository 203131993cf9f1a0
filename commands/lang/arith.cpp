// The arithmetic and bitwise operators: + - * / ** >> << % & | ^ && ||.
//
// Integer arithmetic is signed 64-bit and wraps (done in unsigned arithmetic);
// an operand written as a decimal with a point makes the whole operation
// double precision.
#include <cmath>
#include <cstring>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "incw/numbers.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/intops.h"
#include "interp/numread.h"

namespace {

inline bool word_is(const char* w, const char* name) { return strcmp(w, name) == 0; }

int set_uint(OxlinInterp* interp, uint64_t v) {
    char buf[OXLIN_INT_TEXT];
    int n = oxlinUInt64Text(buf, v);
    oxlinSetResult(interp, buf, n);
    return OXLIN_OK;
}

int set_float(OxlinInterp* interp, double v) {
    char buf[OXLIN_FLOAT_TEXT];
    int n = oxlinFloatText(buf, sizeof buf, v);
    oxlinSetResult(interp, buf, n);
    return OXLIN_OK;
}

int exception(const char* word, const char* detail) {
    oxlinReportException(word, detail);
    return OXLIN_ERROR;
}

// The truncation of a double to 32 bits as the processor converts it: values
// out of range (and NaN) give the "integer indefinite" value.
int32_t trunc32(double x) {
    // The negated test sends NaN to the out-of-range branch as well, since every comparison with
    // NaN is false; for example 3e9 and NaN both give INT32_MIN, while -2147483648.5 still
    // truncates to -2147483648.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT32_MIN;
    return (int32_t)x;
}

// The product of two large operands, kept as integer part and fraction digits.
int large_product(OxlinInterp* interp, const char* word, double a, double b) {
    LargeProduct p;
    mullarge(a, b, &p);
    if (p.overflow) return exception(word, "* Math overflow");
    // The room covers two integer texts, the point and at most 30 zero digits, which is why the
    // loop below stops at 30 zeros.
    char buf[OXLIN_INT_TEXT * 2 + 40];
    int n = oxlinInt64Text(buf, p.integer);
    buf[n++] = '.';
    for (int32_t z = 0; z < p.zeros && z < 30; z++) buf[n++] = '0';
    n += oxlinInt64Text(buf + n, p.fraction);
    oxlinSetResult(interp, buf, n);
    return OXLIN_OK;
}

// Each operand is read by its own flag: a float text through oxlinFloatValue, any other through
// the radix reader and then widened to double, so "2.5 + 3" adds 2.5 and 3.0.
int float_op(OxlinInterp* interp, char** argv, bool afloat, bool bfloat) {
    const char* word = argv[0];
    const char* at = argv[1];
    const char* bt = argv[2];
    double a = afloat ? oxlinFloatValue(at) : (double)oxlinRadixInt64(at, nullptr);
    double b = bfloat ? oxlinFloatValue(bt) : (double)oxlinRadixInt64(bt, nullptr);
    double r = 0;
    // Only the first character chooses the case, so "*" and "**", "&" and "&&", "|" and "||" are
    // told apart inside their cases; a word matched by no case leaves r at 0.
    switch (word[0]) {
    case '+':
        r = a + b;
        break;
    case '-':
        r = a - b;
        break;
    case '*':
        if (word_is(word, "*")) {
            // Only when both operands are at least 2147483647 does the product go to
            // large_product, for example 3e9 * 3e9; a smaller operand on either side gives the
            // plain double product.
            if (a >= 2147483647.0 && b >= 2147483647.0) return large_product(interp, word, a, b);
            r = a * b;
        } else if (word_is(word, "**")) {
            r = std::pow(a, b);
        }
        break;
    case '/':
        // Division by zero reports an error naming both operand texts and leaves "0" as the
        // result, where % by zero raises an exception instead.
        if (b == 0) {
            oxlinReportError(interp, "Float division by zero (%s / %s)\r\n", at, bt);
            oxlinSetResult(interp, "0", 1);
            return OXLIN_ERROR;
        }
        r = a / b;
        break;
    case '%':
        if (word_is(word, "%")) {
            if (b == 0) return exception(word, "Division by zero");
            // The quotient is cut to an integer through trunc32 before the remainder is taken: 7.5
            // % 2 gives 7.5 / 2 = 3.75, cut to 3, so 7.5 - 6 = 1.5.
            r = a - b * (double)trunc32(a / b);
        }
        break;
    case '&':
        if (word_is(word, "&&"))
            r = (a != 0 && b != 0) ? 1 : 0;
        else
            r = (double)(oxlinLeadingWide(at) & oxlinLeadingWide(bt));
        break;
    case '|':
        if (word_is(word, "||"))
            r = (a != 0 || b != 0) ? 1 : 0;
        else
            r = (double)(oxlinLeadingWide(at) | oxlinLeadingWide(bt));
        break;
    case '^':
        r = (double)(oxlinLeadingWide(at) ^ oxlinLeadingWide(bt));
        break;
    case '>':
        // The shift count keeps only its low 5 bits, so a count of 33 shifts by 1.
        r = (double)(oxlinLeadingInteger(at) >> (oxlinLeadingInteger(bt) & 31));
        break;
    case '<':
        // The left shift is done on 32 unsigned bits and read back as signed, so bits above bit 31
        // are lost and 1 << 31 gives -2147483648.
        r = (double)(int32_t)((uint32_t)oxlinLeadingInteger(at) << (oxlinLeadingInteger(bt) & 31));
        break;
    default:
        break;
    }
    // Every operator on this path, bitwise and logical ones included, answers in float text.
    return set_float(interp, r);
}

int shift_op(OxlinInterp* interp, int argc, char** argv, int64_t a, int64_t b) {
    const char* word = argv[0];
    if (b < 0) return exception(word, "Negative shift argument");
    // Only the low 8 bits of the count are kept, so 256 shifts by 0 and 257 by 1.
    unsigned n = (unsigned)(b & 255);
    // An optional fourth word picks a width of 8, 16 or 32; any other value, or no word, uses all
    // 64 bits.
    int64_t width = argc > 3 ? oxlinLeadingWide(argv[3]) : 0;
    uint64_t ua = (uint64_t)a;
    uint64_t r;
    if (word[0] == '<') {
        if (width == 8)
            r = n < 8 ? (ua << n) & 0xFF : 0;
        else if (width == 16)
            r = n < 16 ? ((uint32_t)ua << n) & 0xFFFF : 0;
        else if (width == 32)
            r = n < 32 ? (uint32_t)((uint32_t)ua << n) : 0;
        else
            r = n < 64 ? ua << n : 0;
    } else if (width == 8 || width == 16 || width == 32) {
        // With a width, the right shift is arithmetic and then masked: -16 >> 2 with width 8 gives
        // -4, masked to 0xFC = 252.
        int64_t s = n < 64 ? a >> n : (a < 0 ? -1 : 0);
        uint64_t mask = width == 8 ? 0xFF : width == 16 ? 0xFFFF : 0xFFFFFFFF;
        r = (uint64_t)s & mask;
    } else {
        // Without a width, the right shift is logical on the 64-bit pattern, so a negative operand
        // turns into a large positive number.
        r = n < 64 ? ua >> n : 0;
    }
    // The result is always written as unsigned decimal, so -1 << 0 prints as 18446744073709551615.
    return set_uint(interp, r);
}

int int_op(OxlinInterp* interp, int argc, char** argv, int64_t a, int64_t b) {
    const char* word = argv[0];
    uint8_t op = oxlinOperatorOf(word);
    if (op == OXLIN_OP_SHL || op == OXLIN_OP_SHR) return shift_op(interp, argc, argv, a, b);
    if (oxlinIsRelation(op)) op = OXLIN_OP_NONE;  // the relations are another command's
    int64_t value;
    // Division by zero splits by operator: % raises an exception, while / reports an error naming
    // both operand texts and leaves "0" as the result.
    switch (oxlinIntOperator(op, a, b, &value)) {
    case OXLIN_INT_DONE:
        return oxlinSetOperatorResult(interp, op, value);
    case OXLIN_INT_BY_ZERO:
        if (op == OXLIN_OP_MOD) return exception(word, "Division by zero");
        oxlinReportError(interp, "Integer division by zero (%s / %s)\r\n", argv[1], argv[2]);
        oxlinSetResult(interp, "0", 1);
        return OXLIN_ERROR;
    case OXLIN_INT_TRAPPED:
        return exception(word, "Integer math error");
    // Any outcome other than the three named ones is reported as an overflow.
    default:
        return exception(word, "** Math overflow");
    }
}

}  // namespace

// The evaluator runs + - * of two plain decimals itself while this handler is the command's.
static const bool math_is_builtin = (oxlinMarkBuiltin(oxlinCommandMathOp, OXLIN_BUILTIN_ARITH), true);

int oxlinCommandMathOp(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    SourceLineGuard line(810);
    int64_t a, b;
    // Two plain decimals go straight to the integer path; otherwise a single float-looking operand
    // is enough to make the operation double precision, and only then are both operands read with
    // their radix.
    if (oxlinPlainDecimal(argv[1], &a) && oxlinPlainDecimal(argv[2], &b)) return int_op(interp, argc, argv, a, b);
    bool afloat = oxlinIsFloatOperand(argv[1]) != 0;
    bool bfloat = oxlinIsFloatOperand(argv[2]) != 0;
    if (afloat || bfloat) return float_op(interp, argv, afloat, bfloat);
    return int_op(interp, argc, argv, oxlinRadixInt64(argv[1], nullptr), oxlinRadixInt64(argv[2], nullptr));
}
