// The one subcommand lookup: a word against an ensemble's rows under its rule.
#include "interp/subcommands.h"

#include <strings.h>

#include <cstring>

const OxlinSubcommand* oxlinFindSubcommand(const OxlinEnsemble* ensemble, const char* word,
                                           OxlinSubcommandFind* found) {
    const OxlinSubcommand* hit = nullptr;
    OxlinSubcommandFind why = OXLIN_SUB_UNKNOWN;
    const OxlinSubcommand* end = ensemble->rows + ensemble->count;
    switch (ensemble->rule) {
    case OXLIN_SUB_EXACT:
        for (const OxlinSubcommand* r = ensemble->rows; r < end && !hit; r++)
            if (strcmp(word, r->name) == 0) hit = r;
        break;
    case OXLIN_SUB_ANYCASE:
        for (const OxlinSubcommand* r = ensemble->rows; r < end && !hit; r++)
            if (strcasecmp(word, r->name) == 0) hit = r;
        break;
    case OXLIN_SUB_PREFIX: {
        // The whole name wins over the prefixes of longer names.
        size_t n = strlen(word);
        if (n == 0) break;
        int prefixes = 0;
        for (const OxlinSubcommand* r = ensemble->rows; r < end; r++) {
            if (strncasecmp(word, r->name, n) != 0) continue;
            if (r->name[n] == 0) {
                hit = r;
                prefixes = 1;
                break;
            }
            if (prefixes++ == 0) hit = r;
        }
        if (prefixes > 1) {
            why = OXLIN_SUB_AMBIGUOUS;
            hit = nullptr;
        }
        break;
    }
    }
    if (hit) why = OXLIN_SUB_FOUND;
    if (found) *found = why;
    return hit;
}

int oxlinRunSubcommand(OxlinInterp* interp, const OxlinEnsemble* ensemble, int argc, char** argv, void* data) {
    OxlinSubcommandFind why;
    const OxlinSubcommand* row = oxlinFindSubcommand(ensemble, argv[1], &why);
    if (!row || !oxlinSubcommandCounted(row, argc)) oxlinOwnWords(interp);  // the reports get copies
    if (!row) {
        if (why == OXLIN_SUB_AMBIGUOUS && ensemble->ambiguous) return ensemble->ambiguous(interp, argc, argv, data);
        return ensemble->unknown(interp, argc, argv, data);
    }
    if (!oxlinSubcommandCounted(row, argc)) {
        if (ensemble->miscount) return ensemble->miscount(interp, argc, argv, data);
        return oxlinWrongArgs(interp, argc, argv);
    }
    return oxlinRunRow(interp, row, argc, argv, data);
}
