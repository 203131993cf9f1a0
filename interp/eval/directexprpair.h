// Core only: the value of an expression of one operator on two operands,
// as the expr bracket of a direct run gives it.
//
// An expr command of three words `A OP B` (the form the preprocessor gives
// `expr {$v % 2}` too), OP one of the eleven operators of the expression
// plans and A and B each a plain variable or a decimal number without a
// sign or a leading zero, runs one operator command on two numbers once
// its words are joined, and its plan does no more. Its value is worked out
// here from the numbers, while the operator's word names its built-in, no
// variable named by a number was ever made and each variable holds a
// decimal without a sign or a leading zero (which joins as a number of its
// own): the answer the plan would give, without its run. Whatever else, the
// plan answers. The check build works the plan out too and stops when the
// two differ.
#pragma once
#include <cstddef>
#include <cstdint>

struct OxlinInterp;
struct OxlinVarSlot;

// One word of such an expr command.
struct OxlinExprPairWord {
    OxlinVarSlot* var = nullptr;  // a plain variable's slot (the word's own code's), or NULL
    const char* text = nullptr;   // else a literal word's characters, or NULL for any other word
    size_t length = 0;            // and how many
};

// The pair of an expression.
struct OxlinExprPair {
    uint8_t op;            // the operator (interp/intops.h)
    OxlinVarSlot* var[2];  // each operand's variable slot (not owned); NULL for a number
    int64_t number[2];     // a number operand's value
    uint64_t stands;       // the command epoch at which the operator's word named its built-in (0: never)
};

// The pair of the three words, or NULL for words of any other shape.
OxlinExprPair* oxlinMakeExprPair(const OxlinExprPairWord (&words)[3]);
void oxlinFreeExprPair(OxlinExprPair* pair);

// The pair's value, as the plan would give it: false when the plan must
// answer (nothing changed).
bool oxlinExprPairValue(OxlinInterp* interp, OxlinExprPair& pair, int64_t* value);
