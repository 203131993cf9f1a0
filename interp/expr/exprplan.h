// Core only: kept plans of expressions, by the shape of their text.
//
// An expression whose text holds only numbers, "$name" references, blanks,
// operators and parentheses is scanned the same way whatever digits its
// numbers have: the scan gathers a run of digits as one operand and never
// looks at which digits they are. So the scan of one such text, recorded
// once (interp/expr/exprscan.h), stands for every text of the same shape,
// the text with each standalone number written as a mark: the operator
// commands it runs, on which operands, and the operands it resolves.
//
// A plan runs only what the recording saw: the operators of arithmetic,
// relation and logic (interp/intops.h, all but the shifts) on plain
// decimals, while their words name their built-ins, nothing watches the
// commands and the nesting bounds leave room. It works each operator out as
// its handler would, and looks up each resolved operand as the scan does,
// changing nothing until it has its value; at the first thing it cannot stand for (a division by
// zero, a variable that is no plain decimal, a number that names a
// variable) it gives up and the scan runs as ever. Once it has the value it
// leaves what the scan would: the commands counted, the last operator's
// result, the result's kind 0. The check build runs the scan every time and
// stops when a plan foretold something else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "interp/expr.h"
#include "interp/numwrite.h"

struct OxlinInterp;
struct OxlinCore;
struct OxlinExprPlan;   // the plan of one shape
struct OxlinExprPlans;  // the plans an interpreter keeps, by shape

// Whether the parentheses of the text pair up in count, as oxlinExpr asks.
bool oxlinParenthesesBalance(const std::string& text);
// Whether the word of an operator a plan may run (OXLIN_OP_ADD ..
// OXLIN_OP_OR, interp/intops.h) names its built-in.
bool oxlinOperatorStands(OxlinInterp* interp, uint8_t op);

// oxlinExprScan of the whole text (no brace group or bracket in it, its
// parentheses balanced) by the plan of its shape: true with the value in
// *value (a heap string) when the plan stood for the scan; false when the
// scan must run, nothing having changed.
bool oxlinPlannedScan(OxlinInterp* interp, const char* text, char** value);
// The same with the value's text written into room (size bytes, NUL-ended):
// false, nothing having changed, also when it would not fit.
bool oxlinPlannedScanInto(OxlinInterp* interp, const char* text, char* room, size_t size);

// The expr command's run on its words, with aop's rewriting and the scan.
typedef int (*OxlinExprRoad)(OxlinInterp* interp, int argc, char** argv);

// The expr command on its words (argc >= 2, word 0 not "calc") by the plan
// of their shape, aop's rewriting included: true with the command's code
// when the plan stood for the command; false when road must run it, nothing
// having changed. (The check build runs road under the plan and compares.)
bool oxlinPlannedExpr(OxlinInterp* interp, int argc, char** argv, OxlinExprRoad road, int* code);

// What the plan of the expr command's words gives, nothing changed yet.
struct OxlinExprAnswer {
    int32_t applies;                      // the operator commands the command would run
    uint8_t last_op;                      // the last one's operator, when there is one
    int64_t last;                         // and its number (the result it leaves)
    int64_t number;                       // the value as a number
    const char* text;                     // the value's text (in digits, or in the words' text)
    size_t length;                        // and its length
    char digits[OXLIN_DECIMAL_ROOM + 2];  // room for a worked-out value's text
    char joined[241];                     // the words joined, when they had to be
};

// One piece of the expr command's words (a word may join several).
struct OxlinExprPiece {
    const char* text;  // its text (not NUL-ended), which must stay while the answer is read
    size_t length;     // and its length
    bool literal;      // it is the same text at every run (a literal of the script)
    bool known;        // number holds what the text reads as (a variable's kept integer)
    int64_t number;    // and what that is
};

// The most pieces an expr command's words may have for a plan to stand for them.
constexpr int OXLIN_EXPR_PIECES = 24;

// What a form of the expr command keeps from one run to the next: where
// each number of its words' shape lies among its pieces, so that words of
// the same shape find their plan without being joined again.
struct OxlinExprHint {
    uint64_t generation;              // the generation of the plans it was made in (0: none)
    OxlinExprPlan* plan;              // the plan of the shape
    uint32_t values;                  // a bit for each piece that is no literal
    uint32_t minus, plus;             // a bit for each such piece whose text began with "-" or "+"
    uint8_t marks;                    // the numbers of the shape
    uint8_t piece[16];                // the piece each number lies in
    uint8_t offset[16];               // where in the piece its digits begin
    uint8_t length[16];               // a literal's number: its digits' count
    int64_t number[16];               // a literal's number: what it reads as
};

// The value the expr command gives for its words, count pieces, a word
// beginning at each piece whose bit is set in starts, by the plan of their
// shape (hint: what the form kept of its last run, brought up to date):
// true with the answer, nothing changed; false when the command must run.
// The caller has found that nothing watches the commands and that the
// operator commands would run inside the nesting bound.
bool oxlinExprPiecesAnswer(OxlinInterp* interp, OxlinExprHint& hint, const OxlinExprPiece* pieces, int count,
                           uint32_t starts, OxlinExprAnswer& out);
// The same for the scan of the pieces' text as they join, with no blank
// between two (a substituted condition's text, its parentheses balanced),
// as oxlinPlannedScan would give it.
bool oxlinScanPiecesAnswer(OxlinInterp* interp, OxlinExprHint& hint, const OxlinExprPiece* pieces, int count,
                           OxlinExprAnswer& out);

// What a text that never changes (a condition of a form) keeps of its plan.
struct OxlinScanHint {
    uint64_t generation;  // the generation of the plans it was made in (0: none)
    OxlinExprPlan* plan;  // the plan of its shape
    uint8_t marks;        // the numbers of its shape
    uint32_t offset[16];  // where each begins in the text
    uint32_t length[16];  // its digits
    int64_t value[16];    // and what they read as
};

// The value oxlinPlannedScan would give for the NUL-ended text (no brace
// group or bracket, its parentheses balanced) by the plan of its shape,
// changing nothing (hint: what was kept for the text, brought up to date):
// true with the answer; false when the scan must run. The caller has found
// that nothing watches the commands and that the operator commands would
// run inside the nesting bound.
bool oxlinScanTextAnswer(OxlinInterp* interp, const char* text, OxlinScanHint& hint, OxlinExprAnswer& out);

// Frees the plans the core keeps.
void oxlinFreeExprPlans(OxlinCore* core);

// The operator commands of a kept plan, for a caller that works a fixed
// condition out itself: each on two operands, the last one's result the
// value. They stand while the plans' generation is the one they were made
// in, no variable named by a number was made, the operators' words name
// their built-ins (at the command epoch stands) and depth more scans fit in
// the nesting bound; each _VARIABLE operand is read as the plan reads it.
constexpr int OXLIN_SCAN_STEPS = 8;
enum : uint8_t {
    OXLIN_STEP_NUMBER,    // a number of the text
    OXLIN_STEP_VARIABLE,  // a "$name" the plan reads (index: the plan's variable)
    OXLIN_STEP_GIVEN,     // a piece of the caller's that holds only digits (index: the piece)
    OXLIN_STEP_RESULT     // an earlier step's result (index: the step)
};
struct OxlinScanStep {
    uint8_t op;         // the operator (OXLIN_OP_ADD .. OXLIN_OP_OR)
    uint8_t kind[2];    // what each operand reads
    uint8_t index[2];   // and which one
    int64_t number[2];  // _NUMBER: what it reads as
};
struct OxlinScanSteps {
    uint64_t generation;                   // the generation of the plans it was made in (0: none)
    OxlinExprPlan* plan;                   // the plan it was made of
    uint64_t stands;                       // the command epoch at which the operators' words stood
    int32_t depth;                         // the scans the plan nests
    uint8_t count;                         // the steps, the operator commands counted (0: the plan is none)
    uint8_t last_op;                       // the last one's operator
    OxlinScanStep step[OXLIN_SCAN_STEPS];  // in the order the plan runs them
};

// The steps of a fixed text's hint, or of a substituted condition's pieces'
// hint (each piece that is no literal one number's digits, given by the
// caller): count 0 when the plan is no such steps. Either way they are
// marked as made of the hint's plan.
// The pair of a substituted condition's pieces' hint (each piece that is no
// literal one number's digits, given by the caller): generation 0 when the
// plan is no such pair.
void oxlinPiecesHintPair(OxlinInterp* interp, const OxlinExprHint& hint, int count, OxlinExprPair& pair);
void oxlinScanHintSteps(OxlinInterp* interp, const OxlinScanHint& hint, OxlinScanSteps& steps);
void oxlinPiecesHintSteps(OxlinInterp* interp, const OxlinExprHint& hint, int count, OxlinScanSteps& steps);
// The name of the plan's variable a _VARIABLE operand reads.
const char* oxlinPlanVariableName(const OxlinExprPlan* plan, int index);
// The generation of the interpreter's plans now (0: it has none).
uint64_t oxlinExprPlansGeneration(OxlinInterp* interp);
// The operators' words of the steps still name their built-ins, looked up
// under a new command epoch (stands brought up to date).
bool oxlinScanStepsStand(OxlinInterp* interp, OxlinScanSteps& steps);

// The value of the pair (given: the numbers of its _GIVEN operands, by
// operand), as the plan's run gives it, changing nothing: false when the
// plan must run. It leaves what oxlinScanTextAnswer leaves in an answer's
// applies (1), last_op and last. The caller has found that nothing watches
// the commands and that the operator commands would run inside the nesting
// bound.
bool oxlinPairValue(OxlinInterp* interp, const OxlinExprPair& pair, const int64_t* given, int64_t* value);

// oxlinPlannedScanInto of a text that stays where it lies, as it is, while
// pair is kept with it (see oxlinExprPlannedPair).
bool oxlinPlannedScanPair(OxlinInterp* interp, const char* text, OxlinExprPair& pair, char* room, size_t size);
// The truth of the scan's value by a pair made already (see
// oxlinExprPairTruth): 1, 0, or -1 when the scan must run.
int oxlinPlannedPairTruth(OxlinInterp* interp, const char* text, const OxlinExprPair& pair);
