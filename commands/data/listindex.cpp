// Index words and brace stripping for the list commands.
#include <strings.h>

#include <cstdint>
#include <cstring>

#include "commands/data/lists.h"
#include "incw/strings.h"
#include "interp/numread.h"

int32_t oxlinParseListIndex(const char* word, int32_t last) {
    if (!word || strncasecmp(word, "end", 3) != 0) return oxlinLeadingInteger(word);
    if (word[3] == 0) return last;
    if (word[3] != '-' || word[4] == 0) return 0;
    // end-N may run past the last index (end--2); only a negative value is cut.
    int64_t index = (int64_t)last - oxlinLeadingInteger(word + 4);
    if (index < 0) return 0;
    return index > INT32_MAX ? INT32_MAX : (int32_t)index;
}

int oxlinStripBraces(char* text) {
    if (!text || !*text) return 0;
    char* open = strchr(text, '{');
    if (!open) return 0;
    char* last = nullptr;
    for (char* p = open + 1; *p; p++)
        if (*p == '{' || *p == '}') last = p;
    if (!last || *last == '{') return 0;
    *last = 0;
    strshiftleft(text, (int32_t)(open - text) + 1, 0);
    return 1;
}
