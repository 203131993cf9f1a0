// Sorting string arrays and the comparators that the sort commands share.
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "incw/search.h"

// qsort passes the address of each array slot, so the slot is dereferenced once; a NULL element
// sorts as "".
static const char* element(const void* p) {
    const char* s = *(const char* const*)p;
    return s ? s : "";
}

int cmpstrasc(const void* a, const void* b) { return strcmp(element(a), element(b)); }
// Descending order comes from swapping the arguments, for both case rules.
int cmpstrdesc(const void* a, const void* b) { return strcmp(element(b), element(a)); }
int cmpstriasc(const void* a, const void* b) { return strcasecmp(element(a), element(b)); }
int cmpstridesc(const void* a, const void* b) { return strcasecmp(element(b), element(a)); }

int cmpdouble(const void* a, const void* b) {
    // The sign of the difference is returned, not the difference cast to int, which would turn 0.5
    // into 0 and call the values equal.
    double d = *(const double*)a - *(const double*)b;
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

void sortstrings(char** array, int32_t count, int order, int16_t ignorecase) {
    if (!array || count < 2) return;
    int (*cmp)(const void*, const void*);
    // Only order 1 sorts ascending; any other value sorts descending.
    if (order == 1) cmp = ignorecase ? cmpstriasc : cmpstrasc;
    else cmp = ignorecase ? cmpstridesc : cmpstrdesc;
    qsort(array, (size_t)count, sizeof(char*), cmp);
}
