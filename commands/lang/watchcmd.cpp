// watch: the variables the single-step prompt shows, and a search of the
// current frame's variables by name or value.
#include <cstring>
#include <string>

#include "commands/lang/debugging.h"
#include "commands/lang/namelist.h"
#include "commands/lang/textutil.h"
#include "incw/console.h"
#include "incw/search.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/subcommands.h"

namespace {

void watch_list(OxlinInterp* interp) {
    if (interp->watch_count == 0) {
        out_puts("No watches registered\r\n");
        return;
    }
    for (int32_t i = 0; i < interp->watch_count; i++) {
        const char* name = interp->watch_names[i];
        out_printf("watch %i: '%s'\r\n", i, name ? name : "");
    }
}

// A name that an existing watch name matches as a pattern is not added.
void watch_add(OxlinInterp* interp, const char* word) {
    interp->watching = 1;
    for (int32_t i = 0; i < interp->watch_count; i++)
        if (interp->watch_names[i] && wildcmp(interp->watch_names[i], word, 0)) return;
    oxlinNameListAdd(&interp->watch_names, &interp->watch_count, word);
}

// What watch trace looks for and how it reports.
struct WatchSearch {
    const char* pattern;           // matched against names, or values with by_value
    bool nocase = false;           // the match ignores case
    bool by_value = false;         // values are matched, and with halt become the result
    bool halt = false;             // the first match ends the command with code 6
    const char* line = nullptr;    // the line text shown before the match, or NULL
};

WatchSearch read_search(int argc, char** argv) {
    WatchSearch s{argv[2]};
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-nocase") == 0) s.nocase = true;
        else if (strcmp(argv[i], "-value") == 0) s.by_value = true;
        else if (strcmp(argv[i], "-halt") == 0) s.halt = true;
        else if (strcmp(argv[i], "-line") == 0 && i + 1 < argc) s.line = argv[i + 1];
    }
    return s;
}

int watch_trace(OxlinInterp* interp, int argc, char** argv) {
    const WatchSearch s = read_search(argc, argv);
    for (const OxlinVar* v = interp->callframe->vars; v; v = v->next) {
        const char* name = v->name ? v->name : "";
        const char* value = v->val ? v->val : "";
        if (!wildcmp(s.by_value ? value : name, s.pattern, s.nocase ? 1 : 0)) continue;
        const char* shown = *value ? value : "<empty>";
        SetTextAttr(13);
        if (s.line) ConsolePrintf("%s: Line %s: '%s' -> '%.70s'", argv[0], s.line, name, shown);
        else ConsolePrintf("%s: '%s' -> '%.60s'...", argv[0], name, shown);
        if (!s.halt) {
            ConsolePrintf("\r\n");
            ResetColour();
            continue;
        }
        ConsolePrintf(" (* Break *)\r\n");
        ResetColour();
        const std::string answer = s.by_value ? value : name;
        oxlinSetResult(interp, answer.c_str(), (int)answer.size());
        return OXLIN_STOP;
    }
    return OXLIN_OK;
}

int watch_list_sub(OxlinInterp* interp, int, char**, void*) {
    watch_list(interp);
    return OXLIN_OK;
}

int watch_off(OxlinInterp* interp, int, char**, void*) {
    interp->watching = 0;
    return OXLIN_OK;
}

int watch_on(OxlinInterp* interp, int, char**, void*) {
    interp->watching = 1;
    return OXLIN_OK;
}

int watch_add_sub(OxlinInterp* interp, int, char** argv, void*) {
    watch_add(interp, argv[2]);
    return OXLIN_OK;
}

int watch_remove(OxlinInterp* interp, int, char** argv, void*) {
    if (oxlinNameListRemove(&interp->watch_names, &interp->watch_count, argv[2])) interp->watching = 0;
    return OXLIN_OK;
}

int watch_trace_sub(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("watch", [&] { return watch_trace(interp, argc, argv); });
}

// A word no row has wants a name like the rest, and then does nothing.
int watch_unknown(OxlinInterp* interp, int argc, char** argv, void*) {
    return argc < 3 ? oxlinWrongArgs(interp, argc, argv) : OXLIN_OK;
}

const OxlinSubcommand WATCH_ROWS[] = {
    {"list", watch_list_sub, 0, 0, false}, {"off", watch_off, 0, 0, false},
    {"on", watch_on, 0, 0, false},         {"add", watch_add_sub, 3, 0, false},
    {"remove", watch_remove, 3, 0, false}, {"trace", watch_trace_sub, 3, 0, false},
};

const OxlinEnsemble WATCH = {OXLIN_SUBCOMMANDS(WATCH_ROWS), OXLIN_SUB_ANYCASE, watch_unknown, nullptr, nullptr};

}  // namespace

int oxlinCommandWatch(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5302);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinRunSubcommand(interp, &WATCH, argc, argv, nullptr);
}
