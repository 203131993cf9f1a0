// The operators on two integers: what each gives, worked out in one place
// for the operator commands and for the evaluator's direct runs of them.
//
// Integers are signed 64-bit and wrap around (sums, differences, products
// and powers are worked in unsigned arithmetic). A quotient is cut toward
// zero and a remainder takes the sign of the dividend; a division or a
// remainder by zero gives no number, nor does the one quotient that does not
// fit (INT64_MIN by -1, on which the processor traps). A relation and a
// logical operator give 1 or 0. An operator's result is the decimal text of
// its number, a relation's written as the short text "1" or "0".
#pragma once
#include <cstdint>

#include "interp/interp.h"

// The operators, by the words that name them. The five of arithmetic come
// first and the six relations next: the evaluator runs those eleven itself.
enum : uint8_t {
    OXLIN_OP_ADD,     // +
    OXLIN_OP_SUB,     // -
    OXLIN_OP_MUL,     // *
    OXLIN_OP_DIV,     // /
    OXLIN_OP_MOD,     // %
    OXLIN_OP_GT,      // >
    OXLIN_OP_GE,      // >=
    OXLIN_OP_LT,      // <
    OXLIN_OP_LE,      // <=
    OXLIN_OP_EQ,      // ==
    OXLIN_OP_NE,      // !=
    OXLIN_OP_POW,     // **
    OXLIN_OP_BITAND,  // &
    OXLIN_OP_BITOR,   // |
    OXLIN_OP_XOR,     // ^
    OXLIN_OP_AND,     // &&
    OXLIN_OP_OR,      // ||
    OXLIN_OP_SHL,     // << (its width and its answer are the shift's own: commands/lang/arith.cpp)
    OXLIN_OP_SHR,     // >>
    OXLIN_OP_NONE     // any other word
};

// The operator the word names exactly, or OXLIN_OP_NONE.
inline uint8_t oxlinOperatorOf(const char* w) {
    const char c = w[0];
    if (!c) return OXLIN_OP_NONE;
    const char n = w[1];
    const bool one = !n, two = n && !w[2];  // a word of one character, of two
    switch (c) {
    case '+': return one ? OXLIN_OP_ADD : OXLIN_OP_NONE;
    case '-': return one ? OXLIN_OP_SUB : OXLIN_OP_NONE;
    case '*': return one ? OXLIN_OP_MUL : two && n == '*' ? OXLIN_OP_POW : OXLIN_OP_NONE;
    case '/': return one ? OXLIN_OP_DIV : OXLIN_OP_NONE;
    case '%': return one ? OXLIN_OP_MOD : OXLIN_OP_NONE;
    case '^': return one ? OXLIN_OP_XOR : OXLIN_OP_NONE;
    case '&': return one ? OXLIN_OP_BITAND : two && n == '&' ? OXLIN_OP_AND : OXLIN_OP_NONE;
    case '|': return one ? OXLIN_OP_BITOR : two && n == '|' ? OXLIN_OP_OR : OXLIN_OP_NONE;
    case '>':
        return one ? OXLIN_OP_GT : !two ? OXLIN_OP_NONE : n == '=' ? OXLIN_OP_GE : n == '>' ? OXLIN_OP_SHR : OXLIN_OP_NONE;
    case '<':
        return one ? OXLIN_OP_LT : !two ? OXLIN_OP_NONE : n == '=' ? OXLIN_OP_LE : n == '<' ? OXLIN_OP_SHL : OXLIN_OP_NONE;
    case '=': return two && n == '=' ? OXLIN_OP_EQ : OXLIN_OP_NONE;
    case '!': return two && n == '=' ? OXLIN_OP_NE : OXLIN_OP_NONE;
    default: return OXLIN_OP_NONE;
    }
}

// Whether the operator is one of the six relations.
inline bool oxlinIsRelation(uint8_t op) { return op >= OXLIN_OP_GT && op <= OXLIN_OP_NE; }

// a to the power of the exponent: 1 for the exponent 0, a itself for a
// negative one, otherwise the wrapped 64-bit power.
inline int64_t oxlinIntPow(int64_t a, int32_t exponent) {
    if (exponent == 0) return 1;
    if (exponent < 0) return a;
    // Squaring gives the same wrapped product as repeated multiplication.
    uint64_t base = (uint64_t)a, result = 1;
    for (uint32_t e = (uint32_t)exponent; e; e >>= 1) {
        if (e & 1) result *= base;
        base *= base;
    }
    return (int64_t)result;
}

// The wrapped sum, which incr adds as + does.
inline int64_t oxlinIntSum(int64_t a, int64_t b) { return (int64_t)((uint64_t)a + (uint64_t)b); }

// What an operator on two integers came to.
enum : uint8_t {
    OXLIN_INT_DONE,      // the number is its answer
    OXLIN_INT_BY_ZERO,   // a division or a remainder by zero
    OXLIN_INT_TRAPPED,   // INT64_MIN divided by -1, or its remainder: the processor traps on it
    OXLIN_INT_OVERFLOW,  // a power that came to INT64_MIN, the mark of overflow
};

// What the operator gives for a and b: OXLIN_INT_DONE with *value its
// number, or why there is none. The exponent of ** is the low 32 bits of b,
// as a signed number. A shift or OXLIN_OP_NONE gives 0.
[[gnu::always_inline]] inline uint8_t oxlinIntOperator(uint8_t op, int64_t a, int64_t b, int64_t* value) {
    const uint64_t ua = (uint64_t)a, ub = (uint64_t)b;
    switch (op) {
    case OXLIN_OP_ADD: *value = oxlinIntSum(a, b); return OXLIN_INT_DONE;
    case OXLIN_OP_SUB: *value = (int64_t)(ua - ub); return OXLIN_INT_DONE;
    case OXLIN_OP_MUL: *value = (int64_t)(ua * ub); return OXLIN_INT_DONE;
    case OXLIN_OP_DIV:
    case OXLIN_OP_MOD:
        if (b == 0) return OXLIN_INT_BY_ZERO;
        if (a == INT64_MIN && b == -1) return OXLIN_INT_TRAPPED;
        *value = op == OXLIN_OP_DIV ? a / b : a % b;
        return OXLIN_INT_DONE;
    case OXLIN_OP_GT: *value = a > b; return OXLIN_INT_DONE;
    case OXLIN_OP_GE: *value = a >= b; return OXLIN_INT_DONE;
    case OXLIN_OP_LT: *value = a < b; return OXLIN_INT_DONE;
    case OXLIN_OP_LE: *value = a <= b; return OXLIN_INT_DONE;
    case OXLIN_OP_EQ: *value = a == b; return OXLIN_INT_DONE;
    case OXLIN_OP_NE: *value = a != b; return OXLIN_INT_DONE;
    case OXLIN_OP_POW:
        *value = oxlinIntPow(a, (int32_t)(uint32_t)ub);
        return *value == INT64_MIN ? OXLIN_INT_OVERFLOW : OXLIN_INT_DONE;
    case OXLIN_OP_BITAND: *value = a & b; return OXLIN_INT_DONE;
    case OXLIN_OP_BITOR: *value = a | b; return OXLIN_INT_DONE;
    case OXLIN_OP_XOR: *value = a ^ b; return OXLIN_INT_DONE;
    case OXLIN_OP_AND: *value = (a != 0 && b != 0) ? 1 : 0; return OXLIN_INT_DONE;
    case OXLIN_OP_OR: *value = (a != 0 || b != 0) ? 1 : 0; return OXLIN_INT_DONE;
    default: *value = 0; return OXLIN_INT_DONE;
    }
}

// Makes an operator's number the result, in the operator's form.
inline int oxlinSetOperatorResult(OxlinInterp* interp, uint8_t op, int64_t value) {
    if (oxlinIsRelation(op)) return oxlinSetShortResult(interp, value ? "1" : "0", 1);
    return oxlinSetIntResult(interp, value);
}
