// Core: writing an operator's new value into the variable it was given, for
// the handlers and for the evaluator's direct runs of them alike.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/interp.h"

// Gives a variable found by name (var, looked up as name) a new value text of
// len characters, marks it changed and writes it through its links. A plain
// variable is written in place when the text fits; element links and other
// kinds go through oxlinSetVar. 0 written, 1 refused.
int oxlinStoreVarText(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text,
                      size_t len);
// The same for a plain variable (no link, pointer or other kind) and len
// bytes of text, which need not be NUL-ended: the text's length is known
// from then on. 0 written, 1 when memory ran out (nothing changed).
int oxlinStorePlainText(OxlinVar* var, const char* text, size_t len);
// The same for the decimal text of value: a plain variable keeps the integer
// beside its new text.
int oxlinStoreVarNumber(OxlinInterp* interp, OxlinVar* var, const char* name, const char* text, size_t len,
                        int64_t value);
