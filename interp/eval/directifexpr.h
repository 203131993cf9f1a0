// Core only: the conditions of a direct if in expression mode (interp/eval/direct.h).
//
// While conditions are expressions, the if handler substitutes the
// variables of its first condition (its text trimmed, its line ends
// removed) and hands the substituted text to the expression engine; each
// elseif condition goes to the engine as it is written. A direct if whose
// conditions are plain texts (numbers, "$name" references, blanks,
// operators, parentheses) works each out by the plan of its shape
// (interp/expr/exprplan.h): the first as the pieces of its substitution,
// its references read as the substitution reads them, the others as their
// fixed texts. Nothing changes while it does; whatever a plan cannot stand
// for, the handler runs the command. A plan of a few operator commands is
// kept as its steps and worked out here, each variable read once for all
// the conditions of a run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/expr/exprplan.h"

struct OxlinInterp;
struct OxlinScript;
struct OxlinCode;
struct OxlinVarSlot;

// One piece of the first condition's substitution.
struct OxlinIfPiece {
    uint32_t at;        // a literal's first byte in the substitution's literal text
    uint32_t length;    // and its bytes
    OxlinVarSlot* var;  // a reference's variable (owned), or NULL for a literal
};

// The conditions of one if, as expressions.
struct OxlinIfExprs {
    bool refused;                        // a condition is no plain text: the handler runs the command
    std::string literal;                 // the first condition's literal bytes, one blank between words
    std::vector<OxlinIfPiece> pieces;    // its pieces in order
    OxlinExprHint hint;                  // what its plan's last run learned
    std::vector<std::string> texts;      // each elseif condition, NUL-ended
    std::vector<OxlinScanHint> hints;    // and what its plan keeps
    std::vector<OxlinScanSteps> steps;   // each condition's steps, arm by arm, once its plan is made: an
                                         // operand that reads a variable indexes vars (_GIVEN: as the
                                         // substitution reads it, _VARIABLE: as the plan reads it)
    std::vector<OxlinVarSlot*> vars;     // the variables the steps read, each once (owned)
    ~OxlinIfExprs();
};

// The conditions of the if whose first code is c (count elseif arms), read
// from the script's text; NULL when memory ran out.
OxlinIfExprs* oxlinMakeIfExprs(const OxlinScript* s, const OxlinCode* c, int count);

// The conditions of the if (count elseif arms) up to the first true one,
// each by its steps or its plan, nothing changed: false when the handler
// must run the command; else *arm is the true one's (count + 1 when none
// is), *commands the operator commands they count and out's applies,
// last_op and last what the last one worked out leaves (applies 0: it ran
// none). The caller has found that nothing watches the commands and that
// they would run inside the nesting bound.
bool oxlinIfArmsAnswer(OxlinInterp* interp, OxlinIfExprs& e, int count, int32_t* arm, int32_t* commands,
                       OxlinExprAnswer& out);

// Whether an expression's value, a plain decimal's text, reads as true.
inline bool oxlinPlainTextTrue(const char* text, size_t n) {
    for (size_t i = 0; i < n; i++)
        if (text[i] >= '1' && text[i] <= '9') return true;
    return false;
}
