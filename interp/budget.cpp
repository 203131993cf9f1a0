/*
 * Spends the run's work budget one unit per call, and reports an error once no units are left.
 */
#include "interp/budget.h"

#include "interp/interp.h"

// Starts off and empty, so only a harness that sets both fields bounds the run.
OxlinBudget _eval_budget = {false, 0};

int oxlinBudgetSpend(OxlinInterp* interp) {
    // A count of zero or below fails on every call, and the count is never lowered further.
    if (_eval_budget.left > 0) {
        _eval_budget.left--;
        return 1;
    }
    oxlinReportError(interp, "eval: Budget of the run is spent\r\n");
    return 0;
}
