// Writing an operator's new value into the variable it was given.
#include <cstdlib>
#include <cstring>

#include "incw/copybytes.h"
#include "interp/storevar.h"
#include "interp/interp.h"
#include "interp/resultlend.h"

int oxlinStoreVarText(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text,
                      size_t len) {
    // An element link keeps its value in its array's table, and the other
    // kinds hold markers that a number must not overwrite: the general
    // assignment knows both.
    if (var->type != OXLIN_VAR_AUTO || (var->parent && var->subscript))
        return oxlinSetVar(interp, name, text, -1) == 0 ? 0 : 1;
    if (var->val && strlen(var->val) >= len) {
        oxlinValueChanging(var);
        memcpy(var->val, text, len + 1);
        oxlinValueRewritten(var);
    } else {
        char* copy = (char*)malloc(len + 1);
        if (!copy) return 1;
        memcpy(copy, text, len + 1);
        oxlinTakeValue(var, copy, 0);
    }
    var->changed = 1;
    if (!var->is_pointer) var->size = 0;  // no byte count outlives the text it counted
    if (var->parent) oxlinUpdateLinks(var);
    return 0;
}

int oxlinStoreVarCharsElsewhere(OxlinVar* var, const char* text, size_t len) {
    // In place where the old text's length says the text fits.
    if (var->val && oxlinValueLength(var) >= len) {
        oxlinValueChanging(var);
        oxlinCopyBytes(var->val, text, len);
        var->val[len] = 0;
        oxlinValueRewritten(var);
    } else {
        char* copy = (char*)malloc(len + 1);
        if (!copy) return 1;
        memcpy(copy, text, len);
        copy[len] = 0;
        oxlinTakeValue(var, copy, (uint32_t)len + 1);
    }
    oxlinKnowLength(var, len);
    var->changed = 1;
    var->size = 0;  // no byte count outlives the text it counted
    return 0;
}

int oxlinStoreVarNumberElsewhere(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text, size_t len,
                                 int64_t value) {
    // Only the two stores of the text itself leave exactly that text.
    bool direct = var->type == OXLIN_VAR_AUTO && !(var->parent && var->subscript);
    if (oxlinStoreVarText(interp, var, name, text, len) != 0) return 1;
    if (direct) oxlinKnowNumber(var, value);
    return 0;
}
