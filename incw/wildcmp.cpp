// Wildcard matching. Backtracks only to the last "*" seen, so a match costs at
// most text length x pattern length steps and never recurses.
#include <cctype>

#include "incw/search.h"

int wildcmp(const char* text, const char* pattern, int16_t nocase) {
    if (!text || !pattern) return 0;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text) {
        if (*pattern == '*') {
            star = ++pattern;
            resume = text;
        } else if (*pattern == '?' ||
                   (nocase ? tolower((unsigned char)*pattern) == tolower((unsigned char)*text)
                           : *pattern == *text)) {
            if (*pattern) {
                pattern++;
                text++;
            } else {
                return 0;
            }
        } else if (star) {
            pattern = star;
            text = ++resume;
        } else {
            return 0;
        }
    }
    while (*pattern == '*') pattern++;
    return *pattern == 0;
}
