// lsort: a list's elements in order (the sorting itself is oxlinSortList).
#include <strings.h>

#include <cstdlib>

#include "commands/common/lists.h"
#include "commands/data/lists.h"
#include "interp/interp.h"

int oxlinCommandLSort(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41152);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int16_t order = 1, nocase = 0, integer = 0, real = 0;
    // Options start at the third word; a word that is none of these is passed over, and a flag
    // once set stays set.
    for (int i = 2; i < argc; i++) {
        const char* w = argv[i];
        if (strcasecmp(w, "-descending") == 0 || strcasecmp(w, "-decreasing") == 0) order = 2;
        else if (strcasecmp(w, "-nocase") == 0) nocase = 1;
        else if (strcasecmp(w, "-integer") == 0) integer = 1;
        else if (strcasecmp(w, "-real") == 0) real = 1;
    }
    // The first word is tried as a variable name first: when such a variable exists its value is
    // sorted, otherwise the word itself is the list.
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    char* sorted = oxlinSortList(v ? v->val : argv[1], order, nocase, integer, real);
    // A NULL from the sort gives an empty result.
    oxlinSetResult(interp, sorted ? sorted : "", 0);
    free(sorted);
    return OXLIN_OK;
}
