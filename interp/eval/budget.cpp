/*
 * Spends from one unit count shared by the whole process, and refuses with a reported error once
 * too few units remain.
 */
#include "interp/eval/budget.h"

#include <cstring>

#include "interp/interp.h"

OxlinBudget _eval_budget = {false, 0};

int oxlinBudgetSpend(OxlinInterp* interp, int64_t units) {
    if (_eval_budget.left >= units) {
        _eval_budget.left -= units;
        return 1;
    }
    _eval_budget.left = 0;
    oxlinReportError(interp, "eval: Budget of the run is spent\r\n");
    return 0;
}

int oxlinBudgetAllowsText(OxlinInterp* interp, const char* text) {
    if (!_eval_budget.on) return 1;
    // For example, a 600-character text costs 1 + 600/256 = 3 units, and a null text costs 1.
    return oxlinBudgetSpend(interp, 1 + (text ? (int64_t)(strlen(text) / 256) : 0));
}
