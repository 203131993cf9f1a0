#include "commands/data/varaccess.h"

#include <cstdlib>
#include <cstring>
#include <string>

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

// Splits "name(key)" (one leading "$" skipped); false for an empty name, an
// empty key or an unclosed "(".
static bool split_item_ref(const char* ref, std::string& name, std::string& key) {
    if (!ref) return false;
    if (*ref == '$') ref++;
    const char* open = strchr(ref, '(');
    if (!open || open == ref) return false;
    int depth = 0;
    const char* p = open;
    for (; *p; p++) {
        if (*p == '(') depth++;
        else if (*p == ')' && --depth == 0) break;
    }
    if (!*p || p == open + 1) return false;
    name.assign(ref, (size_t)(open - ref));
    key.assign(open + 1, (size_t)(p - open - 1));
    return true;
}

int16_t oxlinGetArrayItemText(OxlinInterp* interp, const char* ref, const char** out, int16_t nocase) {
    const char* ignored = nullptr;
    if (!out) out = &ignored;
    *out = nullptr;
    std::string name, key;
    if (!split_item_ref(ref, name, key)) return 0;
    return oxlinGetArrayItem(interp, name.c_str(), key.c_str(), out, nocase);
}

// Element writes come with the hash table; until then none succeeds.
int oxlinSetArrayItemText(OxlinInterp* interp, const char* ref, const char*, int, uint8_t, uint8_t) {
    std::string name, key;
    if (!split_item_ref(ref, name, key)) {
        oxlinReportError(interp, "array: Error in set array\r\n");
        return 1;
    }
    return 1;
}
