// Core only: the value of an expression of a few operators on plain
// variables and decimals, as the expr bracket of a direct run gives it.
//
// An expr command whose words (as the preprocessor leaves them: `expr {$v %
// 2}` is three words) join into operators on operands, a few to each pair
// of parentheses and outside them, bound as expr's rewrite binds them (`$v %
// 2`, `($i * 37) % 1000`, `$i +( 2 * 3)`, `($t + $i * $i) % 7`; products
// only beside "+" and "-"), each operand a plain variable or a decimal without a sign
// or a leading zero, and each of the eleven operators of the expression
// plans, runs those operator commands on numbers once its words are joined,
// and its plan does no more. Its value is worked out here, step by step in
// the plan's order, while the operators' words name their built-ins, no
// variable named by a number was ever made and each variable holds a
// decimal without a sign or a leading zero (which joins as a number of its
// own): the answer the plan would give, without its run. Whatever else, the
// plan answers. An operand may also be a bracket that only reads (llength,
// lindex, an operator), whose number the caller works out first and gives
// only when its text is such a decimal, as a variable's would be: its text
// joins as that number. The check build works the plan out too and stops
// when the two differ.
#pragma once
#include <cstddef>
#include <cstdint>

struct OxlinInterp;
struct OxlinVarSlot;

// The most words such an expr command has, and the most operators.
constexpr int OXLIN_STEPS_WORDS = 16;
constexpr int OXLIN_PAIR_STEPS = 4;

// One word (or piece of a word) of such an expr command.
struct OxlinExprStepWord {
    OxlinVarSlot* var = nullptr;  // a plain variable's slot (the piece's own code's), or NULL
    const char* text = nullptr;   // else a literal piece's characters, or NULL for any other piece
    size_t length = 0;            // and how many
    bool bracket = false;         // else a bracket whose number the caller gives (by the word's index)
    bool starts = false;          // the piece begins a word (a blank joins it to the one before)
};

// What an operator of the expression takes.
struct OxlinPairOperand {
    OxlinVarSlot* var;  // a variable (not owned), or NULL
    int64_t number;     // else, for step < 0 and piece < 0, a number
    int8_t step;        // else the result of that earlier step
    int8_t piece = -1;  // else (step < 0) the bracket of that word, whose number the caller gives
};

// One operator command of the expression.
struct OxlinPairStep {
    uint8_t op;          // the operator (interp/intops.h)
    OxlinPairOperand a;  // its first operand
    OxlinPairOperand b;  // and its second
};

// The steps of an expression, in the order its plan runs them.
struct OxlinExprSteps {
    OxlinPairStep steps[OXLIN_PAIR_STEPS];  // the operators; the last one's result is the value
    int count;                              // how many
    uint32_t brackets;                      // a bit for each word that is a bracket (0: none)
    uint64_t stands;  // the command epoch at which every operator's word named its built-in (0: never)
};

// The steps of the words, or NULL for words of any other shape.
OxlinExprSteps* oxlinMakeExprSteps(const OxlinExprStepWord* words, int count);
void oxlinFreeExprSteps(OxlinExprSteps* steps);

// The value, as the plan would give it: false when the plan must answer
// (nothing changed). The operator commands it stands for are steps.count.
// numbers: each bracket word's number, by its word's index (a decimal
// without a sign or a leading zero, of at most 18 digits); NULL when there
// is none.
bool oxlinExprStepsValue(OxlinInterp* interp, OxlinExprSteps& steps, int64_t* value,
                         const int64_t* numbers = nullptr);
