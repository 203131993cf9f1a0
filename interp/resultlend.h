// A result that borrows a variable's value text instead of holding a copy.
//
// lappend's result is the whole list; copying it each time would make a run
// of lappends quadratic. Instead the result points at the variable's own
// buffer until something would change either: a new result ends the loan
// (nothing is copied), a change of the variable's text, or the end of the
// variable, copies the text into the result first. At most one result in the
// process is on loan at a time.
//
// Every routine that changes a value text in place or frees it calls
// oxlinValueChanging first; those of the core do (oxlinTakeValue,
// oxlinSetValueOf, record release, address writes), and before a handler
// runs the evaluator ends the loan unless the handler is marked as one that
// changes values only through them.
#pragma once
#include <cstdint>

#include "interp/interp.h"

// The loan in force, if any.
struct OxlinLend {
    OxlinInterp* interp;  // whose result is on loan, or NULL for none
    OxlinVar* var;        // the variable whose value buffer the result is
    char* own;            // the interpreter's own result buffer, kept aside meanwhile
    uint32_t own_room;    // its size
};
extern OxlinLend _lend;

// The result gets its own copy of the borrowed text and the loan ends.
void oxlinEndLend();
// The variable's value (a plain one with a value buffer) becomes the
// interpreter's result without a copy; length is its length.
inline void oxlinLendResult(OxlinInterp* interp, OxlinVar* var, uint32_t length) {
    if (_lend.interp) oxlinEndLend();
    _lend = OxlinLend{interp, var, interp->result, interp->result ? interp->result_room : 0};
    interp->result = var->val;
    interp->result_len = length;
    interp->result_room = 0;  // not the interpreter's: no writer may reuse it
}
// The interpreter on loan (there must be one) gets its own result buffer
// back, empty, and the loan ends.
inline void oxlinGiveBackResult() {
    OxlinInterp* interp = _lend.interp;
    interp->result = _lend.own;
    interp->result_room = _lend.own_room;
    interp->result_len = 0;
    if (interp->result && interp->result_room) interp->result[0] = 0;
    _lend = OxlinLend{nullptr, nullptr, nullptr, 0};
}
// The interpreter's own result buffer comes back and the loan ends, nothing
// copied: for one who replaces the result at once.
inline void oxlinDropLend() {
    if (_lend.interp) oxlinGiveBackResult();
}
// The variable's text is about to change in place or go.
inline void oxlinValueChanging(const OxlinVar* var) {
    if (_lend.var == var && var) oxlinEndLend();
}
// Marks a handler that may run while a result is on loan: one that changes
// values only through the routines that call oxlinValueChanging.
void oxlinMarkLendSafe(OxlinCmdProc handler);
// Whether it was marked.
bool oxlinIsLendSafe(OxlinCmdProc handler);
