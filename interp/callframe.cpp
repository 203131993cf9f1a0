// Call frames: finding a frame by level, and releasing one.
#include <cstdlib>

#include "incw/hashtable.h"
#include "incw/stack.h"
#include "interp/blocks.h"
#include "interp/interp.h"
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
    free(v->val);
    free(v->name);
    free(v->subscript);
    // A link shares its target's table and stack; only the owner frees them.
    if (!v->parent) {
        if (v->table) hash_table_delete(v->table);
        delete v->stack;
    }
    free(v);
}

void oxlinDropCallFrame(OxlinInterp* interp) {
    SourceLineGuard line(2103);
    OxlinCallFrame* f = interp->callframe;
    if (!f) return;
    // Structs first, so their members are released with them.
    for (bool again = true; again;) {
        again = false;
        for (OxlinVar* v = f->vars; v; v = v->next) {
            if (v->type == OXLIN_VAR_STRUCT && !v->parent && v->list && v->name) {
                if (oxlinStructUnset(interp, v->name, 0) == 0) {
                    again = true;
                    break;
                }
            }
        }
    }
    for (OxlinVar* v = f->vars; v;) {
        OxlinVar* next = v->next;
        oxlinFreeVar(v);
        v = next;
    }
    interp->callframe = f->caller;
    if (interp->innermost == f) interp->innermost = f->older;
    free(f->procname);
    free(f);
}
