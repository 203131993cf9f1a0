// Variable access by name: array elements, references, removal by name.
#pragma once
#include <cstdint>

struct OxlinInterp;

// Frees an array's table, makes the variable plain and unsets it; 1 when the
// variable is missing, else the code of unset.
int oxlinUnsetArray(OxlinInterp* interp, const char* name);

// Unsets a struct and its members; 0 on success.
int oxlinStructUnset(OxlinInterp* interp, const char* name, int report);

// The element's stored value through *out (the table's own text); 1 found.
int16_t oxlinGetArrayItem(OxlinInterp* interp, const char* array, const char* key, const char** out,
                          int16_t nocase);

// The value a reference text names (the interpreter's result text), or NULL.
const char* oxlinResolveVarRef(OxlinInterp* interp, const char* ref);

// A $$name or ${...} reference resolved to a new heap text, or NULL.
char* oxlinDoubleDeref(OxlinInterp* interp, const char* ref);

struct OxlinVar;
// The text form of a struct member or a dictionary as a new heap text.
char* oxlinVarText(OxlinInterp* interp, OxlinVar* var);

// An element named by a reference text "name(key)" (one leading "$" skipped;
// the key runs to the matching ")"): its stored value through *out (when out
// is given); 1 found, 0 not found or a malformed text.
int16_t oxlinGetArrayItemText(OxlinInterp* interp, const char* ref, const char** out, int16_t nocase);

// Writes the element a reference text names; the last three arguments are
// those of the array-element write (reserved, static flag, case flag).
// 0 written, 1 failed ("array: Error in set array" for a malformed text).
int oxlinSetArrayItemText(OxlinInterp* interp, const char* ref, const char* value, int reserved,
                          uint8_t is_static, uint8_t nocase);
