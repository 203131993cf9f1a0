// String arrays: a char** of heap strings with a count kept by the owner.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "incw/strings.h"

static char* heapcopy(const char* s) { return s ? strdup(s) : nullptr; }

char** strarrayalloc(char*** holder, int32_t count, int32_t length) {
    // A non-positive count allocates nothing and answers the holder's current array.
    if (count <= 0) return *holder;
    char** a = (char**)calloc((size_t)count, sizeof(char*));
    if (!a) return nullptr;
    // With length > 0 every element gets a string from makestr; if one fails, the i already made
    // and the array are freed, the holder is left untouched and NULL is answered.
    if (length > 0) {
        for (int32_t i = 0; i < count; i++) {
            if (!makestr(&a[i], (uint32_t)length, 0)) {
                strarrayfree(&a, i);
                return nullptr;
            }
        }
    }
    *holder = a;
    return a;
}

// Answers the new count; an unchanged count means nothing was added, as when realloc fails. For
// example, count 3, n 4 and cap 5 give newcount 5, so only copies of strings[0] and strings[1] are
// appended.
int strarrayappend(char*** holder, int count, char** strings, int n, int cap) {
    if (!holder) return 0;
    if (n <= 0) return count;
    if (strings) {
        if (cap < 0) return count;
        int newcount = count + n;
        if (cap > 0 && newcount > cap) newcount = cap;
        // Elements beyond the cap go first.
        if (cap > 0 && cap < count && *holder) {
            for (int i = cap; i < count; i++) free((*holder)[i]);
            count = cap;
        }
        if (newcount <= count) return newcount;
        char** a = (char**)realloc(*holder, (size_t)newcount * sizeof(char*));
        if (!a) return count;
        for (int i = count; i < newcount; i++) a[i] = heapcopy(strings[i - count]);
        *holder = a;
        return newcount;
    }
    // Without strings, the array is rebuilt with n NULL slots at the end, holding copies of at
    // most cap old texts, and the old array is freed.
    if (!*holder) return count;
    char** a = (char**)calloc((size_t)(count + n), sizeof(char*));
    if (!a) return count;
    int keep = (cap > 0 && cap < count) ? cap : count;
    for (int i = 0; i < keep; i++) a[i] = heapcopy((*holder)[i]);
    strarrayfree(holder, count);
    *holder = a;
    return count + n;
}

int strarrayremove(char*** holder, int* count, const char* value, int16_t ignorecase) {
    // Only the first match is removed, and NULL elements are skipped.
    if (!holder || !count) return count ? *count : 0;
    if (!value || !*value || !*holder) return *count;
    char** a = *holder;
    int n = *count, found = -1;
    for (int i = 0; i < n; i++) {
        if (!a[i]) continue;
        if (ignorecase ? strcasecmp(a[i], value) == 0 : strcmp(a[i], value) == 0) {
            found = i;
            break;
        }
    }
    if (found < 0) return n;
    free(a[found]);
    // The last element fills the gap, so order is not kept.
    a[found] = a[n - 1];
    a[n - 1] = nullptr;
    n--;
    *count = n;
    if (n == 0) {
        free(a);
        *holder = nullptr;
        return 0;
    }
    // A failed shrink keeps the larger block, which is still valid.
    char** b = (char**)realloc(a, (size_t)n * sizeof(char*));
    if (b) *holder = b;
    return n;
}

int strarrayfree(char*** holder, int count) {
    if (!holder || !*holder) return 0;
    for (int i = 0; i < count; i++) free((*holder)[i]);
    free(*holder);
    *holder = nullptr;
    return 0;
}
