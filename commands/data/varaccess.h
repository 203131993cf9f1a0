// Variable access by name: reading and writing in every name form, array
// elements, the array flags, and the resolution of reference texts.
//
// Name forms: "name", "::name" (global), "name(subscript)" (an array element)
// and "struct.member" (a struct member).
#pragma once
#include <cstdint>

struct OxlinInterp;
struct OxlinVar;

// Reads (value NULL) or writes a variable in any name form; the value read or
// written becomes the result. A nonzero report prints the lookup and syntax
// messages. 0 success, 1 failure.
int oxlinSet(OxlinInterp* interp, const char* name, const char* value, int16_t report);

// The element's stored value through *out (the table's own text; the caller
// must not free it). One leading "$" of the array name is skipped; nocase or
// the array's ignore_case flag matches the key without regard to case.
// 1 found, 0 not.
int16_t oxlinGetArrayItem(OxlinInterp* interp, const char* array, const char* key, const char** out,
                          int16_t nocase);
// Writes an element, making the array (or turning a plain variable into one)
// as needed; reserved is not read. 0 success, 1 failure.
int oxlinSetArrayItem(OxlinInterp* interp, const char* array, const char* key, const char* value,
                      int reserved, uint8_t is_static, uint8_t nocase);
// The same for a reference text "name(key)" with an optional leading "$"; the
// key runs to the "(" 's matching ")".
int16_t oxlinGetArrayItemText(OxlinInterp* interp, const char* ref, const char** out, int16_t nocase);
int oxlinSetArrayItemText(OxlinInterp* interp, const char* ref, const char* value, int reserved,
                          uint8_t is_static, uint8_t nocase);
// The variable named before the "(" of a reference text, or NULL.
OxlinVar* oxlinGetArrayVarText(OxlinInterp* interp, const char* ref);

// Flags by name: 0 done, 1 no such variable (or no array for the nocase flag).
int oxlinSetConstFlag(OxlinInterp* interp, const char* name);
int oxlinClearConstFlag(OxlinInterp* interp, const char* name);  // const and static
int oxlinSetArrayNocase(OxlinInterp* interp, const char* name);

// Frees an array's table, makes the variable plain and unsets it; 1 when the
// variable is missing, else the code of unset.
int oxlinUnsetArray(OxlinInterp* interp, const char* name);

// Unsets a struct and its members; 0 on success.
int oxlinStructUnset(OxlinInterp* interp, const char* name, int report);

// The value a reference text names ($name chains, {...}), as the
// interpreter's result text (valid until the result next changes), or NULL.
const char* oxlinResolveVarRef(OxlinInterp* interp, const char* ref);
// Expands a reference text and then the "$" + expansion once more; a new heap
// text (the caller frees it) or NULL.
char* oxlinDoubleDeref(OxlinInterp* interp, const char* ref);
// Replaces the references of a text by their values; a new heap text or NULL
// when nothing was produced.
char* oxlinExpandVarRefs(OxlinInterp* interp, const char* text);
// Resolves "$name(key)" (the key may itself be a reference) or "$name"; a new
// heap text or NULL.
char* oxlinResolveArrayRef(OxlinInterp* interp, const char* ref);

// The struct member that a name "root.member" denotes, or NULL.
OxlinVar* oxlinFindMember(OxlinInterp* interp, const char* name);
// The text form of a struct member or a dictionary as a new heap text.
char* oxlinVarText(OxlinInterp* interp, OxlinVar* var);

