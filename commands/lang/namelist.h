// The interpreter's trace and watch name lists: heap copies in a string
// array with its count, appended one at a time.
#pragma once
#include <cstdint>

#include "incw/strings.h"

// Appends a heap copy of name.
inline void oxlinNameListAdd(char*** names, int32_t* count, const char* name) {
    char* one = (char*)name;
    *count = strarrayappend(names, *count, &one, 1, 0);
}

// Takes away every name ("*") or the first one equal to name; answers true
// when the list is left empty (and freed).
inline bool oxlinNameListRemove(char*** names, int32_t* count, const char* name) {
    if (name[0] == '*' && name[1] == 0) {
        strarrayfree(names, *count);
        *count = 0;
        return true;
    }
    strarrayremove(names, count, name, 0);
    if (*count > 0) return false;
    strarrayfree(names, *count);
    *count = 0;
    return true;
}
