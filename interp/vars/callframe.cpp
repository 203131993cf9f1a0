// Call frames: finding a frame by level, and releasing one.
#include <cstdlib>

#include "incw/hashtable.h"
#include "incw/stack.h"
#include "incw/variantlist.h"
#include "interp/blocks.h"
#include "interp/dicttext.h"
#include "interp/eval/core.h"
#include "interp/interp.h"
#include "interp/vars/records.h"
#include "interp/varaccess.h"

OxlinCallFrame* oxlinFrameAtLevel(OxlinInterp* interp, int level) {
    if (level < 0) level = 0;
    for (OxlinCallFrame* f = interp->callframe; f; f = f->caller)
        if (f->level <= level || f->level == 0) return f;
    return nullptr;
}

void oxlinFreeVar(OxlinVar* v) {
    if (!v) return;
    oxlinBlocksForgetVar(v);
    if (v->dict) oxlinDictForget(v);
    free(v->subscript);
    // A link shares its target's table, stack and member list; only the
    // owner frees them. A struct that goes without being unset takes its
    // block along (its member records go with their frame).
    if (!v->parent) {
        if (v->table) hash_table_delete(v->table);
        delete v->stack;
        if (v->type == OXLIN_VAR_STRUCT) {
            delete v->list;
            if (v->block) oxlinBlockFree(v->block, OXLIN_BLOCK_STRUCT);
        }
    }
    oxlinReleaseVarRecord(v);
}

void oxlinDropCallFrame(OxlinInterp* interp) {
    SourceLineGuard line(2103);
    OxlinCallFrame* f = interp->callframe;
    if (!f) return;
    // Structs first, so their members are released with them.
    for (bool again = true; again;) {
        again = false;
        for (OxlinVar* v = f->vars; v; v = v->next) {
            if (v->type == OXLIN_VAR_STRUCT && !v->parent && v->list) {
                if (oxlinStructRelease(interp, v, 0) == 0) {
                    again = true;
                    break;
                }
            }
        }
    }
    // Only the frame's own records go, and no lookup of another frame found
    // one: every slot standing for this frame names its serial, never used
    // again, so the variable epoch stands. A frame made without a serial
    // could be mistaken for the next one made at its address.
    if (f->vars && f->serial == 0) oxlinVarsChanged(interp);
    for (OxlinVar* v = f->vars; v;) {
        OxlinVar* next = v->next;
        oxlinFreeVar(v);
        v = next;
    }
    interp->callframe = f->caller;
    if (interp->innermost == f) interp->innermost = f->older;
    oxlinReleaseFrame(f);  // with the procedure name
}
