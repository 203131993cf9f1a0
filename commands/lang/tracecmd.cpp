// trace: the list of command words whose calls the evaluator shows, and the
// switch that sends them to the trace log instead.
#include <cstring>

#include "commands/lang/debugging.h"
#include "commands/lang/namelist.h"
#include "commands/lang/textutil.h"
#include "incw/console.h"
#include "incw/search.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/subcommands.h"

static void trace_list(OxlinInterp* interp) {
    if (interp->trace_count == 0) {
        ConsolePrintf("No traces registered\r\n");
        return;
    }
    for (int32_t i = 0; i < interp->trace_count; i++) {
        const char* name = interp->trace_names[i];
        ConsolePrintf("trace %i: '%s'\r\n", i, name ? name : "");
    }
}

// With -glob every command of the table that the pattern matches is added,
// again if it is there already; else the word is added once.
static void trace_add(OxlinInterp* interp, int argc, char** argv) {
    const char* word = argv[2];
    bool glob = false;
    for (int i = 2; i < argc; i++)
        if (strcmp(argv[i], "-glob") == 0) glob = true;
    if (!glob) {
        interp->tracing = 1;
        for (int32_t i = 0; i < interp->trace_count; i++)
            if (interp->trace_names[i] && strcmp(interp->trace_names[i], word) == 0) return;
        oxlinNameListAdd(&interp->trace_names, &interp->trace_count, word);
        return;
    }
    if (!*word) return;
    interp->tracing = 1;
    for (int32_t i = 0; i < interp->command_count; i++) {
        const char* name = interp->commands[i].name;
        if (name && wildcmp(name, word, 1)) oxlinNameListAdd(&interp->trace_names, &interp->trace_count, name);
    }
}

static int trace_list_sub(OxlinInterp* interp, int, char**, void*) {
    trace_list(interp);
    return OXLIN_OK;
}

static int trace_add_sub(OxlinInterp* interp, int argc, char** argv, void*) {
    trace_add(interp, argc, argv);
    return OXLIN_OK;
}

static int trace_remove(OxlinInterp* interp, int, char** argv, void*) {
    if (oxlinNameListRemove(&interp->trace_names, &interp->trace_count, argv[2])) interp->tracing = 0;
    return OXLIN_OK;
}

// Words other than "enabled" and "disabled" leave the switch as it is.
static int trace_log(OxlinInterp*, int, char** argv, void*) {
    if (strcmp(argv[2], "enabled") == 0) _trace_to_file = 1;
    else if (strcmp(argv[2], "disabled") == 0) _trace_to_file = 0;
    return OXLIN_OK;
}

// A word no row has wants a name like the rest; then it is reported, and the
// command still succeeds.
static int trace_unknown(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    oxlinReportError(interp, "%s: Use trace add or trace remove\r\n", argv[0]);
    return OXLIN_OK;
}

static const OxlinSubcommand TRACE_ROWS[] = {
    {"list", trace_list_sub, 0, 0, false},
    {"add", trace_add_sub, 3, 0, false},
    {"remove", trace_remove, 3, 0, false},
    {"log", trace_log, 3, 0, false},
};

static const OxlinEnsemble TRACE = {OXLIN_SUBCOMMANDS(TRACE_ROWS), OXLIN_SUB_ANYCASE, trace_unknown, nullptr,
                                    nullptr};

int oxlinCommandTrace(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5301);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinRunSubcommand(interp, &TRACE, argc, argv, nullptr);
}
