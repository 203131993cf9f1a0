// info level and info argcount: the words that started a call frame, and
// the elements of an array that are not switches.
#include <cstdlib>
#include <cstring>

#include "commands/lang/reflection.h"
#include "incw/hashtable.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"

int oxlinInfoLevel(OxlinInterp* interp, int, char** argv) {
    int32_t current = interp->callframe->level;
    int32_t n = oxlinLeadingInteger(argv[2]);
    if (n <= 0) n += current;
    int32_t target = n - 1 < 0 ? 0 : n - 1;
    if (target > current) {
        oxlinReportError(interp, "%s %s: Invalid callframe reference %li\r\n", argv[0], argv[1], target);
        return OXLIN_ERROR;
    }
    for (const OxlinCallFrame* f = interp->callframe; f; f = f->caller) {
        if (f->level != target) continue;
        char* words = oxlinMergeList(f->argv, f->argc, 0);
        if (words && *words) {
            oxlinSetResult(interp, words, 0);
            free(words);
            return OXLIN_OK;
        }
        free(words);
        break;
    }
    oxlinReportError(interp, "%s %s: Failed to locate level %s\r\n", argv[0], argv[1], argv[2]);
    return OXLIN_ERROR;
}

namespace {

// A switch such as /demo: a "/" and a word. A path such as /usr/bin/kesmoor
// has a further "/" and is no switch.
bool is_switch(const char* value) { return value[0] == '/' && !strchr(value + 1, '/'); }

}  // namespace

int oxlinInfoArgcount(OxlinInterp* interp, int, char** argv) {
    const OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v || v->type != OXLIN_VAR_ARRAY) {
        oxlinReportError(interp, "%s: '%s' is not an array\r\n", argv[0], argv[2]);
        return OXLIN_ERROR;
    }
    const hash_table* table = v->table;
    if (table) table->settle();
    if (!table || !table->buckets) {
        oxlinReportError(interp, "%s: Array '%s' does not exist\r\n", argv[0], argv[2]);
        return OXLIN_ERROR;
    }
    int32_t count = 0;
    for (int32_t b = 0; b < table->nbuckets; b++)
        for (const hash_node* node = table->buckets[b]; node; node = node->next)
            if (node->value && !is_switch(node->value)) count++;
    oxlinSetIntResult(interp, count);
    return OXLIN_OK;
}
