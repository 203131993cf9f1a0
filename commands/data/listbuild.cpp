// list and args, which make a list of their words, and the two counts,
// llength (the splitter for index access) and lcount (the general splitter).
#include <cstdlib>
#include <cstring>

#include "commands/common/lists.h"
#include "commands/data/lists.h"
#include "incw/format.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/listindex.h"
#include "interp/listtext.h"
#include "interp/wordloan.h"

// The evaluator runs "list WORD..." of words it works out itself while this handler is the command's.
static const bool list_is_builtin = (oxlinMarkBuiltin(oxlinCommandList, OXLIN_BUILTIN_LIST), true);

int oxlinCommandList(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41140);
    char* joined = argc > 1 ? oxlinMergeList(argv + 1, argc - 1, 0) : nullptr;
    oxlinSetResult(interp, joined ? joined : "", 0);
    free(joined);
    return OXLIN_OK;
}

// The evaluator runs "llength $NAME" of a plain variable itself while this handler is the command's.
static const bool llength_is_builtin = (oxlinMarkBuiltin(oxlinCommandLLength, OXLIN_BUILTIN_LLENGTH), true);

int oxlinCommandLLength(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41141);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // A list held in a variable is counted once, by its kept index.
    const OxlinListIndex* index = oxlinWordListIndex(interp, argc, argv, 1, true);
    oxlinSetIntResult(interp, index ? (int64_t)index->count : oxlinListLength(argv[1]));
    return OXLIN_OK;
}

int oxlinCommandLCount(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41142);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool by_name = false;
    for (int i = 2; i < argc; i++)
        if (strcmp(argv[i], "-var") == 0) by_name = true;
    char* text = argv[1];
    OxlinVar* v = nullptr;
    if (by_name) {
        v = oxlinGetVar(interp, argv[1], -1);
        if (!v) {
            oxlinReportError(interp, "%s: Value not found\r\n", argv[0]);
            return OXLIN_ERROR;
        }
        text = v->val;
    }
    // Trailing white space goes from the text itself, a variable's stored value too.
    size_t n = 0;
    int32_t count = oxlinCountTrimmedList(text, &n);
    if (v) {
        v->size = (int32_t)n;
        oxlinKnowLength(v, n);
    }
    oxlinSetResult(interp, formatstr("%li", count).c_str(), 0);
    return OXLIN_OK;
}
