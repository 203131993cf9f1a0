// Variable access by name: array elements, references, removal by name.
#pragma once

struct OxlinInterp;

// Frees an array's table, makes the variable plain and unsets it; 1 when the
// variable is missing, else the code of unset.
int oxlinUnsetArray(OxlinInterp* interp, const char* name);

// Unsets a struct and its members; 0 on success.
int oxlinStructUnset(OxlinInterp* interp, const char* name, int report);
