// The expression engine: infix text such as $a + 2 * (b - 1) or sqrt($x) > 3,
// applied strictly from left to right with no precedence between operators
// (parentheses group). It computes nothing itself: every operator is run as
// its operator command (+ a b, ! x) through oxlinEval.
#pragma once
#include <cstddef>
#include <cstdint>

struct OxlinInterp;

// Evaluates the text after substituting its bracketed commands (a brace
// group protects its content). *value must be NULL on entry and receives the
// value as a heap string on success. Answers 0, or 1 for any failure of the
// expression (a failing bracketed command gives its own code); the code is
// also left in interp->last_code.
int oxlinExpr(OxlinInterp* interp, const char* text, char** value);

// Whether oxlinExpr scans the text as it is written: not empty, no brace
// group or bracket in it, its parentheses balanced.
bool oxlinExprTextIsPlain(const char* text);
// oxlinExpr of such a text, with the value's text written into room (size
// bytes, NUL-ended) instead of the heap: true with code 0 when the kept plan
// of the text's shape stood for the scan; false, nothing having changed,
// when oxlinExpr must run.
bool oxlinExprPlannedInto(OxlinInterp* interp, const char* text, char* room, size_t size);

// A condition whose plan is one operator on two operands, each a number of
// its text, a variable the plan reads or a number its caller gives (a
// substituted variable's digits): its value is that operator's result,
// worked out without the plan's run.
struct OxlinExprPlan;  // the plan of one shape (interp/expr/exprplan.h)
struct OxlinExprPair {
    uint64_t generation;  // the generation of the plans it was made in (0: none)
    OxlinExprPlan* plan;  // the plan it stands for
    uint8_t op;           // the operator
    uint8_t kind[2];      // what each operand reads (OXLIN_PAIR_NUMBER, _VARIABLE, _GIVEN)
    uint8_t index[2];     // _VARIABLE: the plan's variable; _GIVEN: the caller's piece
    int64_t number[2];    // _NUMBER: what it reads as
};
enum : uint8_t {
    OXLIN_PAIR_NUMBER,    // a number of the text
    OXLIN_PAIR_VARIABLE,  // a "$name" the plan reads
    OXLIN_PAIR_GIVEN      // a piece of the caller's that holds only digits (its number given)
};

// oxlinExprPlannedInto of a condition text that lies where it lies and
// stays as it is while pair is kept with it (a loop's own word): pair, when
// the text's plan is one operator, is kept up to date with the plan, and
// the next runs work the value out by it.
bool oxlinExprPlannedPair(OxlinInterp* interp, const char* text, OxlinExprPair& pair, char* room, size_t size);
// The truth of such a text by its pair kept up to date, for a loop that
// tests it and needs its value no further: 1 or 0 with what oxlinExpr would
// leave left (code 0), -1 when oxlinExprPlannedPair must run, nothing
// having changed.
int oxlinExprPairTruth(OxlinInterp* interp, const char* text, OxlinExprPair& pair);

// A loop's condition text whose brackets each hold one command and that
// holds no brace group and no backslash, kept for the loop as oxlinExpr
// reads it: its literal stretches and its brackets, each compiled once.
struct OxlinBracketCondition;
// The kept form of the text (which stays where it lies while the form is
// kept), or NULL when it is no such text (or memory ran out).
OxlinBracketCondition* oxlinMakeBracketCondition(OxlinInterp* interp, const char* text);
void oxlinFreeBracketCondition(OxlinBracketCondition* cond);
// The truth of the condition's value as oxlinExpr gives it, for a loop that
// needs its value no further: each bracket's number worked out by its
// command's direct form (an operator, llength, lindex) and the value by the
// plan of the substituted text's shape, nothing run. 1 or 0 with what
// oxlinExpr would leave left (the commands counted, the last operator's
// result, code 0); -1, nothing changed, when oxlinExpr must run. The check
// build runs oxlinExpr as well and stops when it leaves anything else.
int oxlinBracketConditionTruth(OxlinInterp* interp, OxlinBracketCondition* cond);

// Evaluates the expression at *text and advances *text to where the scan
// stopped. Answers the value as a heap string, or NULL; *error (may be NULL)
// receives 0 or the failure's code: 1 empty expression or a failing operator
// command (its 1, 5 or 6), 3 unknown operator, 4 missing operand.
char* oxlinEvalExpression(OxlinInterp* interp, const char** text, int* error);

// Computes the function name at *text, which stands at the "(" of its
// arguments (blanks may come first); advances *text to the closing ")".
// Answers the value as a heap string, or NULL after reporting the failure.
char* oxlinCalcFunct(OxlinInterp* interp, const char* name, const char** text);

// 0 none, 1 unary, 2 binary, 3 ternary.
int oxlinExprOperatorType(const char* text);

// Reads the operator at text (blanks first) into buffer (3 bytes at least);
// *length receives the characters consumed, blanks included. NULL when the
// text holds no operator there.
char* oxlinExprGetOperator(const char* text, char* buffer, int* length);

// The function table
int oxlinIsFunctName(const char* name);
int oxlinFunctArity(const char* name);  // -1 when no such function
// The functions in table order: the name at index 0 .. OXLIN_FUNCTION_COUNT - 1,
// NULL for any other index.
constexpr int OXLIN_FUNCTION_COUNT = 40;
const char* oxlinFunctName(int index);

// Deepest nesting of parentheses and function calls in one evaluation.
constexpr int32_t OXLIN_MAX_EXPR_NESTING = 3000;

// Commands
int oxlinCommandArity(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFunct(OxlinInterp* interp, int argc, char** argv, void* privdata);
