// Conditionals and loops: if, ?, on, switch, for, while, do, loop, floop,
// foreach, break and continue.
//
// Conditions run in one of two modes, chosen by _opt_expression_off: as a
// script whose result text is tested (the default), or through the
// expression engine, whose value text is tested.
#pragma once
#include <cstdint>

#include "interp/expr.h"
#include "interp/interp.h"
#include "interp/numwrite.h"
#include "interp/options.h"
#include "interp/script.h"

// The value a condition gave: in script mode it points at the interpreter's
// result; in expression mode it holds the engine's value (NULL when none),
// or, when the kept plan of a plain condition's shape gave it, its digits.
// A condition run again and again as a script is compiled once.
struct OxlinCondition {
    const char* text = nullptr;          // the text to test (NULL when known)
    bool known = false;                  // oxlinRunLoopCondition: the condition gave value, not a text
    int64_t value = 0;                   // and this is the number
    char* held = nullptr;                // the engine's value (heap), or NULL
    const char* source = nullptr;        // the condition text compiled into script
    OxlinScript* script = nullptr;       // its compiled form (held), or NULL
    const char* looked = nullptr;        // expression mode: the condition text last looked at
    bool plain = false;                  // and whether the engine scans it as written
    OxlinExprPair pair{};                // and, when its plan is one operator, that operator's pair
    OxlinBracketCondition* brackets = nullptr;  // expression mode: the kept form of a condition with
                                                // brackets (owned), made on its second run, or NULL
    bool brackets_tried = false;                // and whether it was tried
    char digits[OXLIN_DECIMAL_ROOM + 2]; // expression mode: the value's text when a kept plan gave it
    OxlinCondition() = default;
    OxlinCondition(const OxlinCondition&) = delete;
    OxlinCondition& operator=(const OxlinCondition&) = delete;
    ~OxlinCondition();
    void reset();
};

// Runs the condition in the current mode and answers its code; cond.text is
// then the text to test (never NULL in script mode).
int oxlinRunCondition(OxlinInterp* interp, const char* condition, OxlinCondition& cond);
// The truth of a loop's condition in expression mode that holds brackets,
// run again, by its kept form (oxlinBracketConditionTruth): 1 or 0 with what
// oxlinRunCondition would leave; -1, nothing changed, when it must run.
int oxlinBracketLoopTruth(OxlinInterp* interp, const char* condition, OxlinCondition& cond);
// The same for the condition of a loop's pass, except that in script mode a
// condition compiled already that is an operator run directly gives its
// number in cond.value (cond.known) and writes its result only when that is
// 0: the caller runs a script next (a body, a step) when it is not.
inline int oxlinRunLoopCondition(OxlinInterp* interp, const char* condition, OxlinCondition& cond) {
    if (!_opt_expression_off || !cond.script || condition != cond.source || cond.held)
        return oxlinRunCondition(interp, condition, cond);
    cond.text = nullptr;
    int code = oxlinEvalCondition(interp, cond.script, &cond.value, &cond.known);
    if (!cond.known) cond.text = interp->result ? interp->result : "";
    return code;
}

// True when the text is made only of "+", "-", "." and "0" (the empty text too).
inline int oxlinIsZeroText(const char* text) {
    if (!text) return 1;
    for (const char* p = text; *p; p++)
        if (*p != '+' && *p != '-' && *p != '.' && *p != '0') return 0;
    return 1;
}

// Splits the body of switch into its pattern and body words; answers the
// count. Does nothing when *holder already holds elements or the text is empty.
int oxlinSplitSwitchBody(const char* text, char*** holder, int keepempty);

int oxlinCommandIf(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTernary(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandOn(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSwitch(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFor(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWhile(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDo(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLoop(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFloop(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandForeach(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBreakContinue(OxlinInterp* interp, int argc, char** argv, void* privdata);
