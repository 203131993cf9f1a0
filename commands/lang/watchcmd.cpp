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

}  // namespace

int oxlinCommandWatch(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5302);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* sub = argv[1];
    if (text_eqi(sub, "list")) {
        watch_list(interp);
        return OXLIN_OK;
    }
    if (text_eqi(sub, "off")) {
        interp->watching = 0;
        return OXLIN_OK;
    }
    if (text_eqi(sub, "on")) {
        interp->watching = 1;
        return OXLIN_OK;
    }
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    if (text_eqi(sub, "add")) {
        watch_add(interp, argv[2]);
    } else if (text_eqi(sub, "remove")) {
        if (oxlinNameListRemove(&interp->watch_names, &interp->watch_count, argv[2])) interp->watching = 0;
    } else if (text_eqi(sub, "trace")) {
        return oxlinGuarded("watch", [&] { return watch_trace(interp, argc, argv); });
    }
    return OXLIN_OK;
}
