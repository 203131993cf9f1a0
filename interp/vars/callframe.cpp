// Call frames: finding a frame by level, and releasing one.
#include <cstdlib>
#include <cstring>

#include "incw/hashtable.h"
#include "incw/stack.h"
#include "incw/variantlist.h"
#include "interp/blocks.h"
#include "interp/dicttext.h"
#include "interp/eval/cachecheck.h"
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
    if (_blocks_tracked) oxlinBlocksForgetVar(v);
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

namespace {

// Structs first, so their members are released with them.
[[gnu::always_inline]] inline void release_structs(OxlinInterp* interp, OxlinCallFrame* f) {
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
}

// The frame's records go up to last, which stays with the ones after it
// (NULL: all go); its caller becomes current.
[[gnu::always_inline]] inline void release_records(OxlinInterp* interp, OxlinCallFrame* f, const OxlinVar* last) {
    // Only the frame's own records go, and no lookup of another frame found
    // one: every slot standing for this frame names its serial, never used
    // again, so the variable epoch stands. A frame made without a serial
    // could be mistaken for the next one made at its address.
    if (f->vars && f->serial == 0) oxlinVarsChanged(interp);
    for (OxlinVar* v = f->vars; v != last;) {
        OxlinVar* next = v->next;
        oxlinFreeVar(v);
        v = next;
    }
    f->vars = nullptr;
    interp->callframe = f->caller;
    if (interp->innermost == f) interp->innermost = f->older;
}

}  // namespace

void oxlinDropCallFrame(OxlinInterp* interp) {
    SourceLineGuard line(2103);
    OxlinCallFrame* f = interp->callframe;
    if (!f) return;
    release_structs(interp, f);
    release_records(interp, f, nullptr);
    oxlinReleaseFrame(f);  // with the procedure name
}

namespace {

#ifdef KESMOOR_CACHE_CHECK
// The check build: the frame's first keep records (at most
// OXLIN_FRAME_FIRST) end its list, newest first.
void check_kept_list(OxlinInterp* interp, OxlinCallFrame* f, int keep) {
    if (keep > OXLIN_FRAME_FIRST) keep = OXLIN_FRAME_FIRST;
    if (keep <= 0) return;
    OxlinVar* v = f->vars;
    while (v && v != f->first[keep - 1]) v = v->next;
    for (int k = keep - 1; k >= 0; k--, v = v->next)
        if (v != f->first[k])
            oxlinCacheMismatch(interp, "a call frame kept", f->procname ? f->procname : "",
                               "its first record %d, %s, does not end its list (found %s)", k,
                               oxlinRecordText(f->first[k]).c_str(), oxlinRecordText(v).c_str());
    if (v)
        oxlinCacheMismatch(interp, "a call frame kept", f->procname ? f->procname : "",
                           "a record follows its first ones: %s", oxlinRecordText(v).c_str());
}
#else
inline void check_kept_list(OxlinInterp*, OxlinCallFrame*, int) {}
#endif

// The frame's first keep records (keep at most OXLIN_FRAME_FIRST) are all there.
inline bool firsts_there(const OxlinCallFrame* f, int keep) {
    bool there = keep <= OXLIN_FRAME_FIRST && keep <= f->made;
    for (int k = 0; k < keep && there; k++) there = f->first[k] != nullptr;
    return there;
}

// The frame's variables are its first keep records (the parameters', of
// formals) and no other: the first records were made before every other
// one, so they end the list, newest first, as long as none of them went; past
// OXLIN_FRAME_FIRST of them the records before those are the later
// parameters', named so, in order.
bool only_kept(const OxlinCallFrame* f, int keep, const OxlinFormal* formals) {
    if (keep <= OXLIN_FRAME_FIRST) return firsts_there(f, keep) && f->vars == (keep > 0 ? f->first[keep - 1] : nullptr);
    if (keep > OXLIN_KEPT_PARAMETERS || !firsts_there(f, OXLIN_FRAME_FIRST)) return false;
    const OxlinVar* v = f->vars;
    for (int k = keep - 1; k >= OXLIN_FRAME_FIRST; k--, v = v->next)
        if (!v || !v->name || strcmp(v->name, formals[k].name) != 0) return false;
    return v == f->first[OXLIN_FRAME_FIRST - 1];
}

}  // namespace

OxlinCallFrame* oxlinDropCallFrameKeeping(OxlinInterp* interp, int keep, const OxlinFormal* formals) {
    SourceLineGuard line(2103);
    OxlinCallFrame* f = interp->callframe;
    if (!f) return nullptr;
    // A frame whose variables are the records it keeps and no other: none
    // goes, and no struct is among them once each can be kept.
    if (f->serial != 0 && only_kept(f, keep, formals)) {
        bool stowed = true;
        for (OxlinVar* v = f->vars; v && stowed; v = v->next) stowed = oxlinStowVarRecord(v);
        if (stowed) {
            check_kept_list(interp, f, keep);
            interp->callframe = f->caller;
            if (interp->innermost == f) interp->innermost = f->older;
            oxlinStowFrame(f);
            return f;
        }
    }
    release_structs(interp, f);
    bool keeps = firsts_there(f, keep);
    if (keeps) check_kept_list(interp, f, keep);
    for (int k = 0; k < keep && keeps; k++) keeps = oxlinStowVarRecord(f->first[k]);
    if (!keeps) {
        release_records(interp, f, nullptr);
        oxlinReleaseFrame(f);
        return nullptr;
    }
    // The first records after the parameters lie before them in the list, in
    // order: each that can be kept becomes the spare of its place, taken out
    // of the list before the rest goes.
    const OxlinVar* last = keep > 0 ? f->first[keep - 1] : nullptr;
    OxlinVar** at = &f->vars;
    int k = f->made - 1;
    for (OxlinVar* v = *at; v != last; v = *at) {
        int j = k;
        while (j >= keep && f->first[j] != v) j--;
        if (j >= keep) k = j - 1;  // the next first record lies in a lower place
        // Without the memory for the places the record goes.
        if (j < keep || (!f->spare && !(f->spare = (OxlinVar**)calloc(OXLIN_FRAME_FIRST, sizeof(OxlinVar*)))) ||
            !oxlinStowSpareRecord(v)) {
            at = &v->next;
            continue;
        }
        *at = v->next;
        if (f->spared && f->spare[j]) oxlinReleaseVarRecord(f->spare[j]);
        f->spare[j] = v;
        f->spared = true;
    }
    release_records(interp, f, last);
    f->vars = (OxlinVar*)last;  // the records kept
    oxlinStowFrame(f);
    return f;
}
