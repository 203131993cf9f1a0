// A remembered variable lookup: what oxlinGetVar answered for one name in the
// current frame, kept while that frame is the current one and no record was
// made, freed or renamed since (the rule of the evaluator's plain references).
#pragma once
#include <cstdint>
#include <cstring>

#include "interp/interp.h"

struct OxlinNameCache {
    OxlinInterp* interp;    // the interpreter of the lookup; NULL before the first
    uint64_t epoch;         // the variable epoch of the lookup
    OxlinCallFrame* frame;  // the frame that was current
    uint64_t frame_serial;  // and its serial (never 0 here)
    OxlinVar* var;          // the record found
    char name[32];          // the name looked up
};

// oxlinGetVar(interp, name, -1), answered from the cache while it holds.
// Only found records of frames with a serial, for short names outside "::",
// are remembered.
inline OxlinVar* oxlinGetVarCached(OxlinInterp* interp, const char* name, OxlinNameCache& c) {
    OxlinCallFrame* f = interp->callframe;
    if (c.interp == interp && c.epoch == _var_epoch && c.frame == f && f && c.frame_serial == f->serial &&
        strcmp(c.name, name) == 0) {
        if (c.var->parent) oxlinRefreshLink(interp, c.var);
        return c.var;
    }
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    size_t n = strlen(name);
    if (v && f && f->serial && n < sizeof c.name && name[0] != ':') {
        c.interp = interp;
        c.epoch = _var_epoch;
        c.frame = f;
        c.frame_serial = f->serial;
        c.var = v;
        memcpy(c.name, name, n + 1);
    }
    return v;
}
