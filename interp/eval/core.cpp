// The record of what the evaluator keeps for one interpreter: made with the
// interpreter, freed with it.
#include "interp/eval/core.h"

#include <new>

#include "interp/eval/scriptcode.h"
#include "interp/expr/exprplan.h"

OxlinCore* oxlinOpenCore(OxlinInterp* interp) {
    OxlinCore* core = new (std::nothrow) OxlinCore{};
    interp->core = core;
    if (!core) return nullptr;
    // Fresh epochs: no lookup remembered before (in any interpreter, also one
    // whose record stood at this address) passes their checks.
    core->command_epoch = oxlinNewEpoch();
    core->var_epoch = oxlinNewEpoch();
    return core;
}

void oxlinCloseCore(OxlinInterp* interp) {
    OxlinCore* core = interp->core;
    if (!core) return;
    oxlinFreeScriptCache(interp);
    oxlinFreeExprPlans(core);
    for (OxlinWords*& words : core->pool) {
        oxlinFreeWords(words);
        words = nullptr;
    }
    delete core;
    interp->core = nullptr;
}
