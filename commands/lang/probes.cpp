// dummy and checkheap: a command that shows or hands back the words it was
// given, and the announced heap check.
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/lang/debugging.h"
#include "incw/stdout.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"

// -return: the words but "-return" joined, a blank after every word but the
// last whether it was taken or not.
static int dummy_return(OxlinInterp* interp, int argc, char** argv) {
    std::string joined;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-return") != 0) joined += argv[i];
        if (i + 1 < argc) joined += ' ';
    }
    oxlinSetResult(interp, joined.c_str(), (int)joined.size());
    return OXLIN_OK;
}

int oxlinCommandDummy(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5305);
    bool give_back = false, as_list = false;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-return") == 0) give_back = true;
        else if (strcmp(argv[i], "-list") == 0) as_list = true;
    }
    if (give_back) return dummy_return(interp, argc, argv);
    if (as_list) {
        char* list = oxlinMergeList(argv + 1, argc - 1, 0);
        oxlinSetResult(interp, list ? list : "", 0);
        free(list);
        return OXLIN_OK;
    }
    out_printf("Enter: [%s] argc == %i\r\n", argv[0], argc);
    for (int i = 0; i < argc; i++) out_printf("\t%i='%s'\r\n", i, argv[i]);
    oxlinSetIntResult(interp, argc);
    return interp->last_code;
}

int oxlinCommandCheckheap(OxlinInterp*, int argc, char** argv, void*) {
    SourceLineGuard line(5306);
    bool verbose = false;
    for (int i = 1; i < argc; i++)
        if (strncmp(argv[i], "-v", 2) == 0) verbose = true;
    int32_t at = argc > 1 ? oxlinLeadingInteger(argv[1]) : 0;
    if (at < 0) at = 0;
    if (verbose) out_printf("%s: Checking heap at line %li\r\n", argv[0], at);
    return OXLIN_OK;
}
