// Copying a text up to the first character of a set.
#include <cstring>

#include "incw/search.h"

char* copyuntilset(char* dst, const char* src, const char* set, int32_t maximum) {
    if (!dst || !src) return dst;
    int32_t n = 0;
    while (src[n] && !(set && strchr(set, src[n])) && (maximum <= 0 || n < maximum)) {
        dst[n] = src[n];
        n++;
    }
    dst[n] = 0;
    return dst;
}
