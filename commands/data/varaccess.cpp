#include "commands/data/varaccess.h"

#include <cstdlib>
#include <cstring>

#include "incw/hashtable.h"
#include "interp/interp.h"

// Removes a variable of the current frame by name; the unset command takes
// this over with its full rules.
static int remove_var(OxlinInterp* interp, const char* name) {
    OxlinCallFrame* f = interp->callframe;
    if (!f) return 1;
    for (OxlinVar** pv = &f->vars; *pv; pv = &(*pv)->next) {
        OxlinVar* v = *pv;
        if (v->name && strcmp(v->name, name) == 0) {
            *pv = v->next;
            oxlinFreeVar(v);
            return 0;
        }
    }
    return 1;
}

int oxlinUnsetArray(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) return 1;
    if (v->type == OXLIN_VAR_ARRAY && v->table && !v->parent) {
        hash_table_delete(v->table);
        v->table = nullptr;
        v->type = OXLIN_VAR_AUTO;
    }
    return remove_var(interp, name);
}

// Structs come with the struct command; until then no variable has members.
int oxlinStructUnset(OxlinInterp*, const char*, int) { return 1; }

// Arrays, references and the other kinds come with the hash table; until then
// no element and no reference resolves.
int16_t oxlinGetArrayItem(OxlinInterp*, const char*, const char*, const char** out, int16_t) {
    if (out) *out = nullptr;
    return 0;
}

const char* oxlinResolveVarRef(OxlinInterp*, const char*) { return nullptr; }

char* oxlinDoubleDeref(OxlinInterp*, const char*) { return nullptr; }

char* oxlinVarText(OxlinInterp*, OxlinVar* var) { return strdup(var && var->val ? var->val : ""); }
