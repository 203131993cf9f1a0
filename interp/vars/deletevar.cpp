// Taking variable records out of their frames: the one removal every
// deleting command ends in, with the care that no link is left pointing at a
// record or a table that is gone; and the deletions the core itself makes.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/hashtable.h"
#include "incw/stack.h"
#include "interp/dicttext.h"
#include "interp/eval/core.h"
#include "interp/interp.h"
#include "interp/vars/records.h"
#include "interp/varaccess.h"

// Kinds whose meaning lies in a shared table, stack or member list.
static bool shares_object(int kind) {
    return kind == OXLIN_VAR_ARRAY || kind == OXLIN_VAR_STRUCT || kind == OXLIN_VAR_DICT ||
           kind == OXLIN_VAR_STACK;
}

// A frame on the interpreter's list of live frames: a procedure's (it has an
// older one) or the global frame.
static bool listed(const OxlinCallFrame* f) { return f->older || !f->caller; }

// Every live frame: the list from the innermost one, which holds the frames
// that uplevel hides from the current chain, and before it any frame of the
// current chain that was entered without the list.
template <typename Fn>
static void each_frame(OxlinInterp* interp, Fn fn) {
    for (OxlinCallFrame* f = interp->callframe; f && !listed(f); f = f->caller) fn(f);
    for (OxlinCallFrame* f = interp->innermost; f; f = f->older) fn(f);
}

// Every variable of every live frame.
template <typename Fn>
static void each_var(OxlinInterp* interp, Fn fn) {
    each_frame(interp, [&](OxlinCallFrame* f) {
        for (OxlinVar* v = f->vars; v; v = v->next) fn(v);
    });
}

// Before var goes: the links that stood for it stand for its own target, or,
// when it is the end of its chain, are cut loose and let go of what it owned.
static void forget_links(OxlinInterp* interp, OxlinVar* var) {
    bool owner = var->parent == nullptr;
    each_var(interp, [&](OxlinVar* v) {
        if (v == var) return;
        if (v->parent == var) {
            v->parent = var->parent;
            if (!v->parent) {
                free(v->subscript);
                v->subscript = nullptr;
            }
        }
        if (!owner) return;
        bool lost = false;
        if (var->table && v->table == var->table) v->table = nullptr, lost = true;
        if (var->stack && v->stack == var->stack) v->stack = nullptr, lost = true;
        if (var->list && v->list == var->list) v->list = nullptr, lost = true;
        if (lost && shares_object(v->type)) v->type = OXLIN_VAR_AUTO;
    });
}

int oxlinRemoveVar(OxlinInterp* interp, OxlinVar* var) {
    if (!interp || !var) return 0;
    OxlinVar** found = nullptr;
    OxlinCallFrame* home = nullptr;
    each_frame(interp, [&](OxlinCallFrame* f) {
        for (OxlinVar** slot = &f->vars; *slot && !found; slot = &(*slot)->next)
            if (*slot == var) found = slot, home = f;
    });
    if (!found) return 0;
    *found = var->next;
    for (OxlinVar*& first : home->first)
        if (first == var) first = nullptr;
    var->next = nullptr;
    forget_links(interp, var);
    oxlinFreeVar(var);
    oxlinVarsChanged(interp);
    return 1;
}

void oxlinNamesMayRepeat(OxlinInterp* interp) {
    each_frame(interp, [](OxlinCallFrame* f) { f->repeats = true; });
}

void oxlinReleaseTable(OxlinInterp* interp, OxlinVar* var) {
    if (!var || !var->table) return;
    hash_table* table = var->table;
    if (!var->parent) {
        each_var(interp, [&](OxlinVar* v) {
            if (v == var || v->table != table) return;
            v->table = nullptr;
            if (v->type == OXLIN_VAR_ARRAY || v->type == OXLIN_VAR_DICT) v->type = OXLIN_VAR_AUTO;
        });
        hash_table_delete(table);
    }
    var->table = nullptr;
    oxlinDictForget(var);  // what was kept of the table goes with it
    if (var->type == OXLIN_VAR_ARRAY || var->type == OXLIN_VAR_DICT) var->type = OXLIN_VAR_AUTO;
}

void oxlinReleaseStack(OxlinInterp* interp, OxlinVar* var) {
    if (!var) return;
    Stack* stack = var->stack;
    if (stack && !var->parent) {
        each_var(interp, [&](OxlinVar* v) {
            if (v == var || v->stack != stack) return;
            v->stack = nullptr;
            if (v->type == OXLIN_VAR_STACK) v->type = OXLIN_VAR_AUTO;
        });
        delete stack;
    }
    var->stack = nullptr;
    if (var->type == OXLIN_VAR_STACK) var->type = OXLIN_VAR_AUTO;
}

int oxlinUnsetArray(OxlinInterp* interp, const char* name) {
    OxlinVar* v = (name && *name) ? oxlinGetVar(interp, name, -1) : nullptr;
    if (!v) return 1;
    if (v->type == OXLIN_VAR_ARRAY && v->table) oxlinReleaseTable(interp, v);
    // The unset command has the last word; without it the record just goes.
    if (!interp->hooks.unset) return oxlinRemoveVar(interp, v) ? 0 : 1;
    std::string word(name);
    char unset_word[] = "unset", nocomplain[] = "-nocomplain", constant[] = "-const";
    char* words[] = {unset_word, &word[0], nocomplain, constant, nullptr};
    return interp->hooks.unset(interp, 4, words, nullptr);
}

int16_t oxlinDeleteVar(OxlinInterp* interp, const char* name) {
    if (!interp || !name || !*name || !interp->callframe) return 0;
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) return 0;
    // A member goes only with its struct; a struct takes its members along.
    if (v->type == OXLIN_VAR_STRUCT) return oxlinStructRelease(interp, v, 0) == 0 ? 1 : 0;
    if (v->type != OXLIN_VAR_AUTO) return 0;
    return (int16_t)oxlinRemoveVar(interp, v);
}
