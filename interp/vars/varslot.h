// Core only: remembered variable lookups, checked before they are trusted.
//
// A slot (OxlinVarSlot, interp/eval/scriptcode.h) holds what oxlinGetVar found
// for a name in one frame. It stands while that frame is current with the
// serial it had and the interpreter's variable epoch is the one of the
// lookup: the lookup's answer depends on nothing else (interp/eval/core.h).
//
// A slot also remembers where the record stood among the frame's first
// records (OxlinCallFrame::first), so that it serves the next call of the
// same procedure too: in a frame whose names are unique, the record at that
// place with the slot's name is the one a lookup finds, whatever frame it is.
#pragma once

#include "interp/eval/core.h"
#include "interp/interp.h"
#include "interp/eval/scriptcode.h"

// The record oxlinGetVar would find for name, without refreshing a link.
OxlinVar* oxlinFindVar(OxlinInterp* interp, const char* name, int scope);

// The NUL-ended texts are the same.
inline bool oxlinSameName(const char* a, const char* b) {
    while (*a && *a == *b) a++, b++;
    return *a == *b;
}

// The slot's place among the first records of the current frame f holds a
// record of its name: the slot is moved to it (frame, serial and epoch of
// now), and stands. A frame of the shape the slot was filled in holds the
// same procedure's parameters in the same places, so the record there has
// the name without a comparison.
inline bool oxlinVarSlotMoves(OxlinInterp* interp, OxlinVarSlot* slot, OxlinCallFrame* f) {
    int k = slot->position;
    if (k < 0 || f->repeats) return false;
    OxlinVar* v = f->first[k];
    if (!v) return false;
    bool shaped = slot->shape != 0 && slot->shape == f->shape && k < f->shaped;
    if (!shaped && (!v->name || !oxlinSameName(v->name, slot->name.c_str()))) return false;
    slot->epoch = interp->core->var_epoch;
    slot->frame = f;
    slot->frame_serial = f->serial;
    slot->var = v;
    return true;
}

// The slot stands for the current frame and epoch (it may move to it first).
[[gnu::always_inline]] inline bool oxlinVarSlotStands(OxlinInterp* interp, OxlinVarSlot* slot) {
    OxlinCallFrame* f = interp->callframe;
    if (!slot || !f) return false;
    if (slot->frame == f && slot->frame_serial == f->serial && slot->epoch == interp->core->var_epoch)
        return true;
    return oxlinVarSlotMoves(interp, slot, f);
}

// Fills the slot from a lookup made under epoch in the current frame.
inline void oxlinFillVarSlot(OxlinInterp* interp, OxlinVarSlot* slot, uint64_t epoch, OxlinVar* var) {
    OxlinCallFrame* f = interp->callframe;
    slot->epoch = epoch;
    slot->frame = f;
    slot->frame_serial = f->serial;
    slot->var = var;
    slot->position = -1;
    slot->shape = 0;
    // A "::" name is looked up elsewhere: its slot keeps no place.
    if (f->repeats || !var->name || !oxlinSameName(var->name, slot->name.c_str())) return;
    for (int k = 0; k < f->made; k++) {
        if (f->first[k] == var) {
            slot->position = (int8_t)k;
            if (k < f->shaped) slot->shape = f->shape;
            return;
        }
    }
}

// A check build compares every hit with a fresh lookup and stops at the
// first that differs; otherwise nothing.
#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckVarSlot(OxlinInterp* interp, const char* name, const OxlinVar* hit);
#else
inline void oxlinCheckVarSlot(OxlinInterp*, const char*, const OxlinVar*) {}
#endif

// The record the slot finds for its name in the current frame, without
// refreshing a link (a direct run reads a link only where its own copy is
// what a lookup gives); the slot is filled on a new lookup in a procedure.
[[gnu::always_inline]] inline OxlinVar* oxlinSlotFindVar(OxlinInterp* interp, OxlinVarSlot* slot) {
    if (oxlinVarSlotStands(interp, slot)) {
        oxlinCheckVarSlot(interp, slot->name.c_str(), slot->var);
        return slot->var;
    }
    uint64_t epoch = interp->core->var_epoch;
    OxlinVar* v = oxlinFindVar(interp, slot->name.c_str(), -1);
    if (v && interp->callframe) oxlinFillVarSlot(interp, slot, epoch, v);
    return v;
}

// What oxlinGetVar answers for name in the current frame, through the slot:
// a standing slot is trusted (a link refreshed, as every lookup does);
// otherwise the name is looked up and the slot, when there is one, filled.
// The lookup when the slot does not stand (or there is none).
OxlinVar* oxlinSlotLookUp(OxlinInterp* interp, OxlinVarSlot* slot, const char* name);
[[gnu::always_inline]] inline OxlinVar* oxlinSlotGetVar(OxlinInterp* interp, OxlinVarSlot* slot, const char* name) {
    if (oxlinVarSlotStands(interp, slot)) {
        oxlinCheckVarSlot(interp, name, slot->var);
        if (slot->var->parent) oxlinRefreshLink(interp, slot->var);
        return slot->var;
    }
    return oxlinSlotLookUp(interp, slot, name);
}
