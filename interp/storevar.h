// Core: writing an operator's new value into the variable it was given, for
// the handlers and for the evaluator's direct runs of them alike.
#pragma once
#include <cstddef>
#include <cstdint>

#include "incw/copybytes.h"
#include "interp/interp.h"
#include "interp/resultlend.h"

// Gives a variable found by name (var, looked up as name) a new value text of
// len characters, marks it changed and writes it through its links. A plain
// variable is written in place when the text fits; element links and other
// kinds go through oxlinSetVar. 0 written, 1 refused.
int oxlinStoreVarText(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text,
                      size_t len);
// The same for a plain variable (no link or pointer) and len characters of
// text that need not end there and do not lie in its value: no measure of the
// old text when its room is known, and no copy of the new one first.
int oxlinStoreVarCharsElsewhere(OxlinVar* var, const char* text, size_t len);
inline int oxlinStoreVarChars(OxlinVar* var, const char* text, size_t len) {
    // In place where the room known for the buffer takes the text.
    if (!var->val || len + 1 > var->room) return oxlinStoreVarCharsElsewhere(var, text, len);
    oxlinValueChanging(var);
    oxlinCopyBytes(var->val, text, len);
    var->val[len] = 0;
    oxlinValueRewritten(var);
    oxlinKnowLength(var, len);
    var->changed = 1;
    var->size = 0;  // no byte count outlives the text it counted
    return 0;
}
// The same for the decimal text of value (NUL-ended, not in the value): a
// plain variable keeps the integer beside its new text.
int oxlinStoreVarNumberElsewhere(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text, size_t len,
                                 int64_t value);
inline int oxlinStoreVarNumber(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text, size_t len,
                               int64_t value) {
    // A plain variable (no link or pointer) in place where the room known
    // takes the text, as oxlinStoreVarText writes it.
    if (var->type != OXLIN_VAR_AUTO || var->parent || var->is_pointer || !var->val || len + 1 > var->room)
        return oxlinStoreVarNumberElsewhere(interp, var, name, text, len, value);
    oxlinValueChanging(var);
    oxlinCopyBytes(var->val, text, len + 1);
    oxlinValueRewritten(var);
    oxlinKnowLength(var, len);
    var->changed = 1;
    var->size = 0;  // no byte count outlives the text it counted
    oxlinKnowNumber(var, value);
    return 0;
}
