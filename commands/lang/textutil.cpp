// Helpers of the text commands: word reading, "-var" lookups and results.
#include "commands/lang/textutil.h"

#include <climits>

#include "incw/format.h"
#include "incw/hashtable.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

bool text_eqi(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (text_lower(*a) != text_lower(*b)) return false;
    return *a == *b;
}

int32_t text_leadint(const char* text) { return strtoint32(text); }

OxlinVar* text_plainvar(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    return (v && v->type == OXLIN_VAR_AUTO) ? v : nullptr;
}

const char* text_varvalue(OxlinInterp* interp, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) return nullptr;
    return v->val ? v->val : "";
}

int text_store_fields(OxlinInterp* interp, const char* name, char** fields, int32_t count) {
    int code = 0;
    int32_t stored = 0;
    for (int32_t i = 0; i < count; i++) {
        char key[16];
        formatbuf(key, sizeof key, "%li", i);
        code = oxlinSetArrayItem(interp, name, key, fields[i] ? fields[i] : "", 0, 0, 0);
        if (code != 0) break;
        stored++;
    }
    strarrayfree(&fields, count);
    oxlinSetIntResult(interp, stored);
    return code;
}

void text_changed(OxlinVar* var, int links) {
    var->changed = 1;
    oxlinValueRewritten(var);
    // The edited text is the value now: a byte count left from binary data goes.
    if (var->type == OXLIN_VAR_AUTO && !var->is_pointer) var->size = 0;
    if (!links || !var->parent) return;
    // An element link stands for one element of its array: the element takes
    // the value, and the array's own marker text stays as it is.
    if (var->subscript && var->parent->type == OXLIN_VAR_ARRAY) {
        if (var->parent->table)
            hash_table_put(var->parent->table, var->subscript,
                           (var->val && *var->val) ? var->val : "{}");
        return;
    }
    oxlinUpdateLinks(var);
}

void text_result(OxlinInterp* interp, const char* text, size_t len) {
    if (len == 0) {
        oxlinSetResult(interp, "", 0);
        return;
    }
    oxlinSetResult(interp, text, (int)len);
}

char* oxlinStringText(OxlinInterp* interp, int argc, char** argv, int min_words, OxlinVar** var) {
    static char empty[1];
    *var = nullptr;
    if (argc >= min_words && strcmp(argv[argc - 1], "-var") == 0) {
        OxlinVar* v = text_plainvar(interp, argv[2]);
        if (v) {
            *var = v;
            return v->val ? v->val : empty;
        }
    }
    return argv[2];
}
