// Core only: what the evaluator keeps for one interpreter between calls.
// The epochs its remembered lookups are checked against, the words buffers of
// each evaluation depth and the cache of compiled texts.
//
// Every interpreter owns one such record (OxlinInterp::core), made by
// oxlinInitInterp and freed by oxlinFreeInterp, so two interpreters in one
// process share none of it. Epoch values come from one sequence for the whole
// process: no two interpreters ever stand at the same epoch, and a lookup
// remembered in one interpreter can never pass the check of another, even one
// whose record later takes the same address.
#pragma once
#include <cstdint>
#include <vector>

#include "interp/interp.h"

struct OxlinWords;        // the words of a command being assembled (interp/eval/evaluator.cpp)
struct OxlinScriptCache;  // the compiled texts by content (interp/eval/scriptcache.cpp)
struct OxlinExprPlans;    // the plans of expressions by shape (interp/expr/exprplan.h)

struct OxlinCore {
    uint64_t command_epoch;                  // stands while the interpreter's command table is unchanged
    uint64_t var_epoch;                      // stands while none of its variable records is freed or
                                             // renamed and none is made that could hide another
    std::vector<OxlinWords*> pool;           // per depth on the stack: the words kept from one
                                             // evaluation to the next, or NULL
    OxlinScriptCache* scripts;               // the texts compiled so far, by content, or NULL
    OxlinExprPlans* exprs;                   // the plans of expressions made so far, or NULL
};

// The last epoch handed out to any interpreter.
extern uint64_t _last_epoch;

// An epoch no interpreter has stood at before.
inline uint64_t oxlinNewEpoch() { return ++_last_epoch; }

// A variable record of the interpreter was freed or renamed, or made where
// it may hide a record of the same name: every variable lookup remembered
// under the old epoch is stale. A record made for a name its frame does not
// hold changes no lookup that found something, and a frame that goes takes
// only its own records: neither needs a new epoch (ARCHITECTURE.md, "Keeping
// the caches right").
inline void oxlinVarsChanged(OxlinInterp* interp) {
    if (OxlinCore* core = interp->core) core->var_epoch = oxlinNewEpoch();
}
// The same for a change of its command table (registration, removal).
inline void oxlinCommandsChanged(OxlinInterp* interp) {
    if (interp && interp->core) interp->core->command_epoch = oxlinNewEpoch();
}

// Gives the interpreter a fresh core record (its old one, if any, is not
// looked at); NULL when memory ran out.
OxlinCore* oxlinOpenCore(OxlinInterp* interp);
// Frees the interpreter's core record with the words and scripts it keeps.
void oxlinCloseCore(OxlinInterp* interp);
// Frees words of the evaluator's (interp/eval/evaluator.cpp).
void oxlinFreeWords(OxlinWords* words);
