// Variables: lookup in a call frame, assignment with write-through along
// link chains, constants, and the small setters of kind, size and flags.
#include <cstdlib>
#include <cstring>

#include "incw/hashtable.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/eval/cachecheck.h"
#include "interp/eval/core.h"
#include "interp/interp.h"
#include "interp/vars/nameindex.h"
#include "interp/vars/records.h"
#include "interp/varaccess.h"
#include "interp/vars/varslot.h"

static inline bool global_name(const char* name) { return name[0] == ':' && name[1] == ':'; }

static OxlinCallFrame* global_frame(OxlinInterp* interp) {
    OxlinCallFrame* f = interp->callframe;
    while (f && f->caller) f = f->caller;
    return f;
}

// The frame a name or scope means: "::" and any scope but -1 mean the global one.
static OxlinCallFrame* frame_for(OxlinInterp* interp, const char*& name, int scope) {
    if (global_name(name)) {
        name += 2;
        return global_frame(interp);
    }
    return scope == -1 ? interp->callframe : global_frame(interp);
}

static void set_value(OxlinVar* v, const char* value) { oxlinSetValue(v, value); }

void oxlinRefreshLink(OxlinInterp* interp, OxlinVar* v) {
    if (!v->parent || v->level == interp->callframe->level) return;
    const char* pv = v->parent->val;
    set_value(v, (pv && *pv) ? pv : "{}");
    if (v->type == OXLIN_VAR_AUTO && !v->is_pointer) v->size = 0;  // the copy is text only
}

OxlinVar* oxlinGetVar(OxlinInterp* interp, const char* name, int scope) {
    if (!interp->callframe) {
        oxlinReportError(interp, "getvar: NULL callframe\r\n");
        return nullptr;
    }
    OxlinVar* found = oxlinFindVar(interp, name, scope);
    if (found && found->parent) oxlinRefreshLink(interp, found);
    return found;
}

OxlinVar* oxlinFindVar(OxlinInterp* interp, const char* name, int scope) {
    if (!name || !interp->callframe) return nullptr;
    OxlinCallFrame* f = frame_for(interp, name, scope);
    bool indexed = false;
    OxlinVar* found = oxlinIndexFind(interp, f, name, &indexed);
    if (!indexed) {
        char first = name[0];
        int32_t walked = 0;
        for (OxlinVar* v = f->vars; v; v = v->next, walked++) {
            if (v->name && v->name[0] == first && strcmp(v->name, name) == 0) {
                found = v;
                break;
            }
        }
        // A long walk: the frame is large, and its next lookups use an index.
        if (walked >= OXLIN_INDEXED_FRAME) oxlinIndexBuild(interp, f);
    }
    return found;
}

OxlinVar* oxlinGetVarGlob(OxlinInterp* interp, const char* pattern, int nocase, int scope) {
    if (!interp->callframe) {
        oxlinReportError(interp, "getVarGlob: NULL callframe\r\n");
        return nullptr;
    }
    if (!pattern || !*pattern) return nullptr;
    OxlinCallFrame* f = frame_for(interp, pattern, scope);
    for (OxlinVar* v = f->vars; v; v = v->next) {
        if (v->name && wildcmp(v->name, pattern, (int16_t)(nocase != 0))) {
            oxlinRefreshLink(interp, v);
            return v;
        }
    }
    return nullptr;
}

void oxlinUpdateLinks(OxlinVar* var) {
    if (!var) return;
    var->changed = 1;
    // An element link stands for one element of its array, not for the array.
    if (var->parent && var->subscript && var->parent->type == OXLIN_VAR_ARRAY) {
        if (var->parent->table)
            hash_table_put(var->parent->table, var->subscript, (var->val && *var->val) ? var->val : "{}");
        return;
    }
    for (OxlinVar* p = var->parent; p; p = p->parent) {
        set_value(p, var->val);
        p->changed = 1;
        p->size = var->val ? (int32_t)strlen(var->val) : 0;
    }
}

int oxlinSetVar(OxlinInterp* interp, const char* name, const char* value, int) {
    if (!name || !*name || !interp->callframe) return 1;
    OxlinVar* v = oxlinGetVar(interp, name, global_name(name) ? 0 : -1);
    if (v) {
        if (v->type != OXLIN_VAR_AUTO) {
            if (v->type == OXLIN_VAR_DICT)
                oxlinReportError(interp, "set_var: Can't assign to '%s' (type %s)\r\n", name,
                                 oxlinVarKindName(v->type));
            else
                oxlinReportError(interp, "set_var: Bad variable type '%s' (type %s)\r\n", name,
                                 oxlinVarKindName(v->type));
            return 1;
        }
        if (v->parent) {
            if (v->subscript && v->parent->type == OXLIN_VAR_ARRAY) {
                if (v->parent->table)
                    hash_table_put(v->parent->table, v->subscript, (value && *value) ? value : "{}");
            } else {
                size_t len = value ? strlen(value) : 0;
                for (OxlinVar* p = v->parent; p; p = p->parent) {
                    set_value(p, value);
                    p->changed = 1;
                    p->size = (int32_t)len;
                }
            }
        }
        set_value(v, value);
        v->changed = 1;
        // A text holds no bytes past its end: a byte count left from binary
        // data would now reach beyond it. A pointer's size is its target's.
        if (!v->is_pointer) v->size = 0;
        return 0;
    }
    OxlinCallFrame* f = global_name(name) ? global_frame(interp) : interp->callframe;
    if (global_name(name)) name += 2;
    return oxlinPushVar(interp, f, name, strlen(name), value ? value : "", value ? strlen(value) : 0) ? 0 : 1;
}

// Puts the new record at the head of the frame's list, among its first
// records while there is room.
static void link_new(OxlinInterp* interp, OxlinCallFrame* f, OxlinVar* v) {
    v->next = f->vars;
    f->vars = v;
    if (f->made < OXLIN_FRAME_FIRST) f->first[f->made++] = v;
    if (f->index) oxlinIndexAdd(interp, f, v);
}


OxlinVar* oxlinPushVar(OxlinInterp* interp, OxlinCallFrame* f, const char* name, size_t name_length,
                       const char* value, size_t length) {
    OxlinVar* nv = oxlinNewVarRecordOf(name, name_length, value, length);
    if (!nv) return nullptr;
    nv->serial = oxlinNewVarSerial();
    nv->level = f->level;
    nv->changed = 1;
    // The frame held no record of the name: no lookup that found one changes.
    link_new(interp, f, nv);
    return nv;
}

int oxlinSetConst(OxlinInterp* interp, const char* name, const char* value, int prot, int overwrite) {
    if (!name || !interp->callframe) return 1;
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && !overwrite) {
        oxlinReportError(interp, "%s: Variable '%s' already exists\r\n", "const", name);
        return 1;
    }
    if (!v) {
        OxlinCallFrame* f = interp->callframe;
        v = oxlinNewVarRecord(global_name(name) ? name + 2 : name, nullptr);
        if (!v) return 1;
        v->serial = oxlinNewVarSerial();
        v->level = 0;
        link_new(interp, f, v);
        // A "::" name was looked for in the global frame, not in this one,
        // which may hold a record of the name already.
        if (global_name(name)) {
            f->repeats = true;
            oxlinVarsChanged(interp);
        }
    }
    set_value(v, value);
    v->is_constant = 1;
    v->is_pointer = 0;
    v->is_protected = prot ? 1 : 0;
    v->changed = 0;
    return 0;
}

int oxlinVarExists(OxlinInterp* interp, const char* name) {
    return oxlinGetVar(interp, name, -1) ? 1 : 0;
}

int oxlinSetVarKind(OxlinInterp* interp, const char* name, int kind) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) return 0;
    v->type = kind;
    return 1;
}

int oxlinSetVarSize(OxlinInterp* interp, const char* name, int size) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) return 0;
    v->size = size;
    return 1;
}

int oxlinSetVarPointer(OxlinInterp* interp, const char* name, int flag) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) return 0;
    v->is_pointer = flag ? 1 : 0;
    return 1;
}

void oxlinSwapVarNames(OxlinInterp* interp, OxlinVar* a, OxlinVar* b) {
    char* name = a->name;
    a->name = b->name;
    b->name = name;
    // Records of two frames may each take a name their new frame holds.
    oxlinNamesMayRepeat(interp);
    oxlinVarsChanged(interp);
}

#ifdef KESMOOR_CACHE_CHECK
void oxlinCheckVarSlot(OxlinInterp* interp, const char* name, const OxlinVar* hit) {
    const OxlinVar* found = oxlinFindVar(interp, name, -1);
    if (found != hit)
        oxlinCacheMismatch(interp, "a variable slot", std::string("$") + name, "the slot holds %s; a lookup finds %s",
                           oxlinRecordText(hit).c_str(), oxlinRecordText(found).c_str());
}
#endif
