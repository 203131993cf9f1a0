// Variables used as byte strings: a plain variable whose size field counts
// the bytes of its value (which may hold NUL bytes) when it is 1 or more; a
// size of 0 means the text's length. A NUL always follows the bytes.
#pragma once
#include <cstddef>

struct OxlinVar;

// The number of bytes the variable holds: its size for a plain variable that
// is no pointer and has one, else its text's length (0 without a value).
size_t oxlinVarByteCount(const OxlinVar* var);

// Gives a plain variable n bytes (and a NUL after them) as its value, with
// the size n and the changed mark, and writes them along its links (an
// element link's array gets the text up to the first NUL). 0, or 1 when
// memory ran out (the variable is then unchanged).
int oxlinStoreVarBytes(OxlinVar* var, const char* bytes, size_t n);
