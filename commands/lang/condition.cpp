// Running the condition of a flow-control command in the current mode.
#include <cstdlib>

#include "commands/lang/flow.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/script.h"

OxlinCondition::~OxlinCondition() {
    free(held);
    oxlinScriptRelease(script);
    oxlinFreeBracketCondition(brackets);
}

void OxlinCondition::reset() {
    if (held) {
        free(held);
        held = nullptr;
    }
    text = nullptr;
    known = false;
}

int oxlinRunCondition(OxlinInterp* interp, const char* condition, OxlinCondition& cond) {
    cond.reset();
    if (_opt_expression_off) {
        if (!cond.script || condition != cond.source) {
            oxlinScriptRelease(cond.script);
            cond.script = oxlinCompileWord(interp, condition);
            cond.source = condition;
        }
        int code = oxlinEvalScript(interp, cond.script);
        cond.text = interp->result ? interp->result : "";
        return code;
    }
    // A plain condition's value, worked out by the plan kept for its
    // shape, needs no heap copy.
    bool again = condition == cond.looked;
    if (!again) {
        cond.looked = condition;
        cond.plain = oxlinExprTextIsPlain(condition);
        cond.pair.generation = 0;
    }
    // A condition run again (a loop's) keeps the pair of its plan.
    if (cond.plain && (again ? oxlinExprPlannedPair(interp, condition, cond.pair, cond.digits, sizeof cond.digits)
                             : oxlinExprPlannedInto(interp, condition, cond.digits, sizeof cond.digits))) {
        cond.text = cond.digits;
        return OXLIN_OK;
    }
    int code = oxlinExpr(interp, condition, &cond.held);
    cond.text = cond.held;
    return code;
}

int oxlinBracketLoopTruth(OxlinInterp* interp, const char* condition, OxlinCondition& cond) {
    if (_opt_expression_off || condition != cond.looked || cond.plain) return -1;
    if (!cond.brackets) {
        if (cond.brackets_tried) return -1;
        cond.brackets_tried = true;
        if (!(cond.brackets = oxlinMakeBracketCondition(interp, condition))) return -1;
    }
    return oxlinBracketConditionTruth(interp, cond.brackets);
}
