// Core only: remembered variable lookups, checked before they are trusted.
//
// A slot (OxlinVarSlot, interp/scriptcode.h) holds what oxlinGetVar found
// for a name in one frame. It stands while that frame is current with the
// serial it had and the interpreter's variable epoch is the one of the
// lookup: the lookup's answer depends on nothing else (interp/core.h).
#pragma once

#include "interp/interp.h"
#include "interp/scriptcode.h"

// The record oxlinGetVar would find for name, without refreshing a link.
OxlinVar* oxlinFindVar(OxlinInterp* interp, const char* name, int scope);

// The slot stands for the current frame and epoch.
inline bool oxlinVarSlotStands(OxlinInterp* interp, const OxlinVarSlot* slot) {
    OxlinCallFrame* f = interp->callframe;
    return slot && f && slot->epoch == interp->core->var_epoch && slot->frame == f &&
           slot->frame_serial == f->serial;
}

// Fills the slot from a lookup made under epoch in the current frame.
inline void oxlinFillVarSlot(OxlinInterp* interp, OxlinVarSlot* slot, uint64_t epoch, OxlinVar* var) {
    OxlinCallFrame* f = interp->callframe;
    slot->epoch = epoch;
    slot->frame = f;
    slot->frame_serial = f->serial;
    slot->var = var;
}

// A check build compares every hit with a fresh lookup and stops at the
// first that differs; otherwise nothing.
#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckVarSlot(OxlinInterp* interp, const char* name, const OxlinVar* hit);
#else
inline void oxlinCheckVarSlot(OxlinInterp*, const char*, const OxlinVar*) {}
#endif

// What oxlinGetVar answers for name in the current frame, through the slot:
// a standing slot is trusted (a link refreshed, as every lookup does);
// otherwise the name is looked up and the slot, when there is one, filled.
inline OxlinVar* oxlinSlotGetVar(OxlinInterp* interp, OxlinVarSlot* slot, const char* name) {
    if (oxlinVarSlotStands(interp, slot)) {
        oxlinCheckVarSlot(interp, name, slot->var);
        if (slot->var->parent) oxlinRefreshLink(interp, slot->var);
        return slot->var;
    }
    uint64_t epoch = interp->core->var_epoch;
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && slot && interp->callframe) oxlinFillVarSlot(interp, slot, epoch, v);
    return v;
}
