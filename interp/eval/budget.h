// Core only: the bound on the work one run of outside text may do.
//
// It serves the harnesses that run such text: every evaluation, every expression and every dispatched
// command spends one unit, and one more for each 256 characters of its text
// or its words (so recursion that grows its texts cannot run long on few
// evaluations); once the units are gone each of them fails with an error. Scripts have no way to reach it (cmdcount -reset clears only
// the command counter); it is off unless a harness turns it on.
#pragma once
#include <cstdint>

struct OxlinInterp;

struct OxlinBudget {
    bool on;       // the bound applies
    int64_t left;  // units still to spend
};

// One bound for the process: it holds for the whole run, also in the
// interpreters the text makes for itself (interp, the preprocessor's own).
extern OxlinBudget _eval_budget;

// Spends units. 1 while enough were left; 0 after reporting
// "eval: Budget of the run is spent" when they were not.
int oxlinBudgetSpend(OxlinInterp* interp, int64_t units);

// Spends the units of an evaluation of the text: 1 when the work may go on.
int oxlinBudgetAllowsText(OxlinInterp* interp, const char* text);
