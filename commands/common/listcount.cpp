// The element count of lcount, which is_list asks for too.
#include <cstring>

#include "commands/common/lists.h"
#include "interp/listtext.h"

int32_t oxlinCountTrimmedList(char* text, size_t* length) {
    size_t n = text ? strlen(text) : 0;
    while (n > 0 && strchr("\t \r\n", text[n - 1])) text[--n] = 0;
    if (length) *length = n;
    return oxlinSplitList(text, nullptr, 1, 0);
}
