// Links between frames: a frame's record by its exact name, and making a link.
#include "interp/links.h"

#include <cstring>

#include "interp/interp.h"
#include "interp/vars/nameindex.h"
#include "interp/vars/records.h"

// When the frame's index is in step with the variable epoch, its answer stands even when it is
// null. Otherwise the list is walked newest first and the first exact name match is returned.
OxlinVar* oxlinFrameVar(OxlinInterp* interp, OxlinCallFrame* f, const char* name) {
    bool indexed = false;
    OxlinVar* found = oxlinIndexFind(interp, f, name, &indexed);
    if (indexed) return found;
    for (OxlinVar* v = f->vars; v; v = v->next)
        if (v->name && strcmp(v->name, name) == 0) return v;
    return nullptr;
}

OxlinVar* oxlinMakeLink(OxlinInterp* interp, const char* name, OxlinVar* target) {
    const char* value = target->val ? target->val : "";
    size_t length = target->val ? oxlinValueLength(target) : 0;
    // The link is a new record in the current frame, holding a copy of the target's text.
    OxlinVar* link = oxlinPushVar(interp, interp->callframe, name, strlen(name), value, length);
    if (!link) return nullptr;
    // Sharing the target's table, stack and member list pointers makes both names read and change
    // the same object, and parent marks the record as a link.
    link->parent = target;
    link->type = target->type;
    link->is_pointer = target->is_pointer;
    link->is_constant = target->is_constant;
    link->is_protected = target->is_protected;
    link->list = target->list;
    link->table = target->table;
    link->stack = target->stack;
    link->size = target->size;
    // The same text reads as the same integer.
    if (target->type == OXLIN_VAR_AUTO && !target->is_pointer && target->number_stamp != 0 &&
        target->number_stamp == target->generation + 1)
        oxlinKnowNumber(link, target->number);
    return link;
}
