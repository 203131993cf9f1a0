// A bound on the work one run of outside text may do, for the harnesses that
// run such text: every evaluation, every expression and every dispatched
// command spends one unit, and once the units are gone each of them fails
// with an error. Scripts have no way to reach it (cmdcount -reset clears only
// the command counter); it is off unless a harness turns it on.
#pragma once
#include <cstdint>

struct OxlinInterp;

struct OxlinBudget {
    bool on;       // the bound applies
    int64_t left;  // units still to spend
};

extern OxlinBudget _eval_budget;

// Spends one unit. 1 while units were left; 0 after reporting
// "eval: Budget of the run is spent" when none was.
int oxlinBudgetSpend(OxlinInterp* interp);

// The check on the hot path: 1 when the work may go on.
inline int oxlinBudgetAllows(OxlinInterp* interp) {
    return !_eval_budget.on || oxlinBudgetSpend(interp);
}
