// What the commands that edit a variable's value share.
#pragma once

#include "interp/interp.h"

// A target named plainly must be a plain variable (a pointer variable counts
// as one) and no constant; otherwise "%s: Can't assign to variable %s of
// type %s\r\n" (command word, name, kind or "const") and false.
bool oxlinEditable(OxlinInterp* interp, const char* word, const char* name, const OxlinVar* v);

// The value of v was edited where it lies: a new value text, and on a link
// the new value goes along its chain.
void oxlinEditedInPlace(OxlinVar* v);

// The variable an overwriter edits, or NULL after "%s: Variable '%s' not
// found\r\n" or the refusal of oxlinEditable.
OxlinVar* oxlinEditTarget(OxlinInterp* interp, const char* word, const char* name);
