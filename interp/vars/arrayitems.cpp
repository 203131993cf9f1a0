// Array elements by name: get and set, the reference-text forms and the
// element-name splitter, and the const, static and nocase flags.
#include "interp/varaccess.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "incw/hashtable.h"
#include "interp/interp.h"

// Returns 1 and points *out at the stored text when the element exists, otherwise 0. The linear
// findlinear search is used instead of the hashed get whenever either the call's nocase or the
// array's own ignore_case flag is set.
int16_t oxlinGetArrayItem(OxlinInterp* interp, const char* array, const char* key, const char** out,
                          int16_t nocase) {
    // Cleared first so that every failing path leaves *out null.
    if (out) *out = nullptr;
    if (!array || !key || !*key) return 0;
    if (*array == '$') array++;
    if (!*array) return 0;
    OxlinVar* v = oxlinGetVar(interp, array, -1);
    // Only a variable of array type that has a table counts, so a plain variable or an unknown
    // name gives 0.
    if (!v || v->type != OXLIN_VAR_ARRAY || !v->table) return 0;
    char* value = nullptr;
    int found = (nocase || v->ignore_case) ? v->table->findlinear(key, &value, 1)
                                           : v->table->get(key, &value);
    if (!found) return 0;
    if (out) *out = value;
    return 1;
}

// The table a plain variable gets when it becomes an array: a link's table
// belongs to the variable at the end of its chain and is shared along it.
static hash_table* array_table(OxlinVar* v) {
    OxlinVar* owner = v;
    while (owner->parent) owner = owner->parent;
    // An owner that already has a table keeps it, so elements set through another link survive.
    if (!owner->table) owner->table = new (std::nothrow) hash_table();
    if (!owner->table) return nullptr;
    // Every record from v to the owner is retyped as an array on the owner's table, so all links
    // along the chain see the same elements.
    for (OxlinVar* p = v; p; p = p->parent) {
        p->table = owner->table;
        p->type = OXLIN_VAR_ARRAY;
    }
    return owner->table;
}

// The unnamed int is ignored. An unknown name reaches oxlinSetArrayItemOf as a null record, which
// then creates the array.
int oxlinSetArrayItem(OxlinInterp* interp, const char* array, const char* key, const char* value, int,
                      uint8_t is_static, uint8_t nocase) {
    if (!array || !*array || !key || !*key) return 1;
    return oxlinSetArrayItemOf(interp, oxlinGetVar(interp, array, -1), array, key, value, is_static, nocase);
}

// Returns 0 on success and 1 on any failure. The static and nocase flags take effect only when
// this call turns the variable into an array, never on an existing array.
int oxlinSetArrayItemOf(OxlinInterp* interp, OxlinVar* v, const char* array, const char* key,
                        const char* value, uint8_t is_static, uint8_t nocase) {
    if (!array || !*array || !key || !*key) return 1;
    // A null or empty value is stored as "", or as "{}" when a link becomes an array.
    bool empty = !value || !*value;
    if (!v) {
        // The variable is made with placeholder text, then its record is fetched again to attach a
        // fresh table.
        if (oxlinSetVar(interp, array, "<array>", -1) != 0) return 1;
        v = oxlinGetVar(interp, array, -1);
        if (!v) return 1;
        v->is_protected = is_static;
        v->ignore_case = nocase;
        v->type = OXLIN_VAR_ARRAY;
        v->table = new (std::nothrow) hash_table();
        if (!v->table || !v->table->add(key, empty ? "" : value)) return 1;
    } else if (v->type != OXLIN_VAR_AUTO) {
        // The const flag is checked only for a variable that is already typed.
        if (v->is_constant) {
            oxlinReportError(interp, "Can't assign to const array '%s'\r\n", array);
            return 1;
        }
        if (!v->table) return 1;
        if (!v->table->add(key, empty ? "" : value)) {
            // An empty value that fails to be added returns 1 without a report.
            if (!empty) oxlinReportError(interp, "array set: Failed to update element\r\n");
            return 1;
        }
    } else {
        if (oxlinSetVar(interp, array, "<array>", -1) != 0) {
            oxlinReportError(interp, "Unexpected error setting array %s(%s)\r\n", array, key);
            return 1;
        }
        v->is_protected = is_static;
        v->ignore_case = nocase;
        v->type = OXLIN_VAR_ARRAY;
        bool link = v->parent != nullptr;
        // A link takes the table its chain shares. A plain variable keeps any table it already
        // holds, or else gets a new one.
        hash_table* t = link ? array_table(v) : (v->table ? v->table : new (std::nothrow) hash_table());
        if (!t) return 1;
        v->table = t;
        if (!t->add(key, empty ? (link ? "{}" : "") : value)) return 1;
    }
    // Marked changed only once the element is stored.
    v->changed = 1;
    return 0;
}

// Splits at the first "(" and the ")" that matches it by nesting depth. For "a(b(c))x" this gives
// name "a" and key "b(c)", and the trailing "x" is dropped. It fails with no "(", an empty name or
// no matching ")".
bool oxlinSplitElementName(const char* text, std::string& name, std::string& key) {
    const char* open = text ? strchr(text, '(') : nullptr;
    if (!open || open == text) return false;
    int depth = 0;
    const char* close = nullptr;
    for (const char* p = open; *p && !close; p++) {
        if (*p == '(') depth++;
        else if (*p == ')' && --depth == 0) close = p;
    }
    // Adjacent parentheses, as in "a()", mean an empty key and are refused.
    if (!close || close == open + 1) return false;
    name.assign(text, (size_t)(open - text));
    key.assign(open + 1, (size_t)(close - open - 1));
    return true;
}

// "name(key)" with an optional leading "$".
static bool split_ref(const char* ref, std::string& name, std::string& key) {
    if (ref && *ref == '$') ref++;
    return oxlinSplitElementName(ref, name, key);
}

int16_t oxlinGetArrayItemText(OxlinInterp* interp, const char* ref, const char** out, int16_t nocase) {
    if (out) *out = nullptr;
    std::string name, key;
    if (!split_ref(ref, name, key)) return 0;
    return oxlinGetArrayItem(interp, name.c_str(), key.c_str(), out, nocase);
}

int oxlinSetArrayItemText(OxlinInterp* interp, const char* ref, const char* value, int reserved,
                          uint8_t is_static, uint8_t nocase) {
    std::string name, key;
    // A reference that does not split is reported as an error here, while the get form just
    // returns 0.
    if (!split_ref(ref, name, key)) {
        oxlinReportError(interp, "array: Error in set array\r\n");
        return 1;
    }
    return oxlinSetArrayItem(interp, name.c_str(), key.c_str(), value, reserved, is_static, nocase);
}

OxlinVar* oxlinGetArrayVarText(OxlinInterp* interp, const char* ref) {
    if (!ref) return nullptr;
    if (*ref == '$') ref++;
    const char* open = strchr(ref, '(');
    // Only the text before the first "(" is used; the key and the closing ")" are not checked, so
    // "a(" still finds a.
    if (!open || open == ref) return nullptr;
    std::string name(ref, (size_t)(open - ref));
    return oxlinGetVar(interp, name.c_str(), -1);
}

static OxlinVar* named_var(OxlinInterp* interp, const char* name) {
    return (name && *name) ? oxlinGetVar(interp, name, -1) : nullptr;
}

int oxlinSetConstFlag(OxlinInterp* interp, const char* name) {
    OxlinVar* v = named_var(interp, name);
    if (!v) return 1;
    v->is_constant = 1;
    return 0;
}

int oxlinClearConstFlag(OxlinInterp* interp, const char* name) {
    OxlinVar* v = named_var(interp, name);
    if (!v) return 1;
    v->is_constant = 0;
    // Clearing const also drops is_protected, the static flag set when an array is created.
    v->is_protected = 0;
    return 0;
}

int oxlinSetArrayNocase(OxlinInterp* interp, const char* name) {
    OxlinVar* v = named_var(interp, name);
    // Only an existing array can be made nocase. After that, oxlinGetArrayItem always takes the
    // linear search for it.
    if (!v || v->type != OXLIN_VAR_ARRAY) return 1;
    v->ignore_case = 1;
    return 0;
}
