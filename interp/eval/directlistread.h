// Core only: the read of a llength or lindex form (interp/eval/directlist.h)
// written out where a direct run calls it, so a read from the kept index of
// a list of bare words costs no call; an element broken up by quotes,
// braces or tabs is put together out of line.
#pragma once
#include <cstdint>

#include "interp/eval/directlist.h"
#include "interp/listindex.h"
#include "interp/vars/varslot.h"

// The record the reference's slot finds in the current frame (without
// refreshing a link; the slot is filled on a new lookup) when it is a plain
// variable (no pointer or constant) with a value, or a link of a whole
// variable read in the frame of the level that made it (whose own copy is
// what a lookup gives there); else NULL.
[[gnu::always_inline]] inline OxlinVar* oxlinPlainListVar(OxlinInterp* interp, OxlinVarSlot* slot) {
    OxlinVar* v = oxlinSlotFindVar(interp, slot);
    if (!v || v->type != OXLIN_VAR_AUTO || v->is_pointer || v->is_constant || !v->val) return nullptr;
    return !v->parent || (!v->subscript && v->level == interp->callframe->level) ? v : nullptr;
}

// Element k of the list x indexes in the text of v, not a list of bare
// words: into out, put together in out.held when broken up; false when it
// is longer than that holds.
bool oxlinListHeldElement(const OxlinListIndex* x, const OxlinVar* v, uint32_t k, OxlinListRead& out);

// oxlinListFormRead of the variable v: the element's number (the count for
// none: llength, or past the end) in *element.
[[gnu::always_inline]] inline bool oxlinReadListVar(OxlinInterp* interp, const OxlinListForm& form, OxlinVar* v,
                                                    int64_t index, OxlinListRead& out, uint32_t* element) {
#ifdef KESMOOR_CACHE_CHECK
    const OxlinListIndex* x = oxlinVarListIndex(interp, v);  // compared with one made afresh
#else
    const OxlinListIndex* x = oxlinListIndexCurrent(v) ? v->elements : oxlinVarListIndex(interp, v);
#endif
    if (!x) return false;
    out.count = x->count;
    *element = x->count;
    if (form.sub == OXLIN_LIST_LENGTH) return true;
    if (x->quote_line_end) return false;  // the handler's report
    uint32_t k;
    if (form.by == OXLIN_LIST_END) {
        if (x->count == 0) return false;  // the handler's error
        k = oxlinEndIndex(x->count, form.at);
    } else {
        // One element or none is the value itself to the handler, less a
        // pair of braces.
        if (x->count <= 1) return false;
        if (form.by == OXLIN_LIST_AT) index = form.at;
        if (index < 0) return false;  // the handler's error
        if (index >= (int64_t)x->count) {
            out.text = nullptr;
            out.length = 0;
            return true;
        }
        k = (uint32_t)index;
    }
    *element = k;
    if (!x->bare) return oxlinListHeldElement(x, v, k, out);
    // The blanks before the next element's start, or the text's end, end it.
    const uint32_t* starts = oxlinListStarts(x);
    uint32_t from = starts[k];
    uint32_t end = k + 1 < x->count ? starts[k + 1] : x->length;
    while (end > from && v->val[end - 1] == ' ') end--;
    out.text = v->val + from;
    out.length = end - from;
    return true;
}

// oxlinListFormRead written out here; the check build calls it, to compare
// what it read with the text.
[[gnu::always_inline]] inline bool oxlinListFormReadHere(OxlinInterp* interp, const OxlinListForm& form,
                                                         int64_t index, OxlinListRead& out) {
#ifdef KESMOOR_CACHE_CHECK
    return oxlinListFormRead(interp, form, index, out);
#else
    OxlinVar* v = oxlinPlainListVar(interp, form.list->var);
    uint32_t element;
    return v && oxlinReadListVar(interp, form, v, index, out, &element);
#endif
}
