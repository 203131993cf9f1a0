// global: links names of the current frame to the global variables.
#include <strings.h>

#include <cstring>

#include "commands/data/data.h"
#include "interp/guard.h"

// upvar @0 name local, through the upvar command.
int oxlinLinkGlobal(OxlinInterp* interp, const char* name, const char* local) {
    // upvar reads its words and changes none.
    char upvar[] = "upvar", level[] = "@0";
    char* words[5] = {upvar, level, const_cast<char*>(name), const_cast<char*>(local), nullptr};
    return oxlinCommandUpvar(interp, 4, words, nullptr);
}

static int global_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4105);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* value = nullptr;
    if (argc >= 3 && strcasecmp(argv[argc - 2], "-value") == 0) {
        value = argv[argc - 1];
        argc -= 2;
    }
    bool failed = false;
    for (int i = 1; i < argc; i++) {
        const char* name = argv[i];
        bool existed = oxlinGetVar(interp, name, 0) != nullptr;
        // The local name is the part after the last "::".
        const char* local = name;
        for (const char* p = strstr(name, "::"); p; p = strstr(p + 1, "::")) local = p + 2;
        int code = oxlinLinkGlobal(interp, name, local);
        if (code == OXLIN_OK && value && !existed) code = oxlinSetVar(interp, local, value, -1) == 0 ? OXLIN_OK : OXLIN_ERROR;
        if (code != OXLIN_OK) {
            oxlinReportError(interp, "%s: %s setting variable '%s'\r\n", argv[0], "Error", name);
            failed = true;
        }
    }
    oxlinSetResult(interp, failed ? "0" : "1", 0);
    return failed ? OXLIN_ERROR : OXLIN_OK;
}

int oxlinCommandGlobal(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandGlobal", [&] { return global_command(interp, argc, argv); });
}
