// The checks and the after-edit step of the value-editing commands.
#include "commands/data/edits.h"

bool oxlinEditable(OxlinInterp* interp, const char* word, const char* name, const OxlinVar* v) {
    // Only a plain variable that is not constant passes; a constant of any kind is reported as
    // "const".
    if (v->type == OXLIN_VAR_AUTO && !v->is_constant) return true;
    oxlinReportError(interp, "%s: Can't assign to variable %s of type %s\r\n", word, name,
                     v->is_constant ? "const" : oxlinVarKindName(v->type));
    return false;
}

void oxlinEditedInPlace(OxlinVar* v) {
    oxlinValueRewritten(v);
    // A value that is linked through a parent also has its link chain updated after the new text
    // is made.
    if (v->parent) oxlinUpdateLinks(v);
}

OxlinVar* oxlinEditTarget(OxlinInterp* interp, const char* word, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", word, name);
        return nullptr;
    }
    return oxlinEditable(interp, word, name, v) ? v : nullptr;
}
