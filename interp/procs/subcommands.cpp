// The one subcommand lookup: a word against an ensemble's rows under its rule.
#include "interp/subcommands.h"

#include <strings.h>

#include <cstdint>
#include <cstring>

#include "interp/eval/words.h"

namespace {

// The ASCII lower case of c (strcasecmp's, in the C locale the program runs in).
inline unsigned char lower(char c) { return c >= 'A' && c <= 'Z' ? (unsigned char)(c + 32) : (unsigned char)c; }

// Whether the word is the row's name under an exact or any-case rule (the
// C locale's strcasecmp compares ASCII letters so).
inline bool names_row(const char* word, const char* name, OxlinSubcommandRule rule) {
    if (rule == OXLIN_SUB_EXACT) return word[0] == name[0] && strcmp(word, name) == 0;
    // Most words are written as the name is: their bytes are compared first.
    if (word[0] == name[0] && strcmp(word, name) == 0) return true;
    for (;; word++, name++) {
        if (lower(*word) != lower(*name)) return false;
        if (!*word) return true;
    }
}

// The walk through the rows under the ensemble's rule.
const OxlinSubcommand* walk(const OxlinEnsemble* ensemble, const char* word, OxlinSubcommandFind* why) {
    const OxlinSubcommand* hit = nullptr;
    *why = OXLIN_SUB_UNKNOWN;
    const OxlinSubcommand* end = ensemble->rows + ensemble->count;
    switch (ensemble->rule) {
    case OXLIN_SUB_EXACT:
    case OXLIN_SUB_ANYCASE:
        for (const OxlinSubcommand* r = ensemble->rows; r < end && !hit; r++)
            if (names_row(word, r->name, ensemble->rule)) hit = r;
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
            *why = OXLIN_SUB_AMBIGUOUS;
            hit = nullptr;
        }
        break;
    }
    }
    if (hit) *why = OXLIN_SUB_FOUND;
    return hit;
}

// A row an exact or any-case word found lately, so that the word met again
// is compared with that row alone. Under those rules a word names the first
// row it matches, and two words that match one row match the same rows: a
// row that the word names is the row the walk would find, in the (constant)
// table it was found in.
struct FoundRow {
    const OxlinSubcommand* rows;  // the table the row lies in; NULL for an empty entry
    const OxlinSubcommand* row;   // the row found
    int count;                    // the table's count of rows then
    OxlinSubcommandRule rule;     // the rule it was found under
};
constexpr unsigned k_found_rows = 16;     // entries of the memory (a power of two)
thread_local FoundRow t_found[k_found_rows];  // each thread's own: a word's entry by table and first letters

inline FoundRow& entry_of(const OxlinEnsemble* ensemble, const char* word) {
    unsigned h = (unsigned)((uintptr_t)ensemble->rows >> 4) + lower(word[0]) * 5u;
    if (word[0]) h += lower(word[1]) * 3u;
    return t_found[h & (k_found_rows - 1)];
}

}  // namespace

const OxlinSubcommand* oxlinFindSubcommand(const OxlinEnsemble* ensemble, const char* word,
                                           OxlinSubcommandFind* found) {
    OxlinSubcommandFind why;
    if (ensemble->rule == OXLIN_SUB_PREFIX) {
        const OxlinSubcommand* hit = walk(ensemble, word, &why);
        if (found) *found = why;
        return hit;
    }
    FoundRow& e = entry_of(ensemble, word);
    if (e.rows == ensemble->rows && e.count == ensemble->count && e.rule == ensemble->rule &&
        names_row(word, e.row->name, e.rule)) {
#ifdef KESMOOR_CACHE_CHECK
        if (walk(ensemble, word, &why) != e.row) oxlinCheckStop("a remembered subcommand row", word);
#endif
        if (found) *found = OXLIN_SUB_FOUND;
        return e.row;
    }
    const OxlinSubcommand* hit = walk(ensemble, word, &why);
    if (hit) e = {ensemble->rows, hit, ensemble->count, ensemble->rule};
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
