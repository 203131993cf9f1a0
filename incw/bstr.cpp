// System strings: the texts that system routines hand to their callers.
#include <cstdlib>
#include <cstring>

#include "incw/winsys.h"

BSTR SysAllocStringByteLen(const char* text, uint32_t length) {
    char* s = (char*)malloc((size_t)length + 1);
    if (!s) return nullptr;
    if (text)
        memcpy(s, text, length);
    else
        memset(s, 0, length);
    s[length] = 0;
    return s;
}

void SysFreeString(BSTR text) { free(text); }
