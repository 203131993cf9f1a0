// interp: a script in a new interpreter, or the command line in one; result:
// the name of the last code.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/cli.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/loading.h"
#include "interp/procs/startup.h"

namespace {

// Caps how many interp commands may run at once; g_nested counts them.
const int k_most_nested = 64;
int g_nested = 0;  // interp commands now running

// A new interpreter with the built-in words and the start-up variables, freed
// with the record; the current interpreter is put back then.
struct NewInterp {
    // Taken before the constructor runs oxlinInitInterp, which makes the new interpreter the
    // global one.
    OxlinInterp* saved = _pglobal_interp;  // the current interpreter before
    OxlinInterp* made = nullptr;           // the new one

    // The count rises even when calloc fails, because the destructor always lowers it. The
    // caller's register_words hook, when set, installs the built-in words in the new interpreter.
    explicit NewInterp(OxlinInterp* caller) {
        g_nested++;
        made = (OxlinInterp*)calloc(1, sizeof(OxlinInterp));
        if (!made) return;
        oxlinCallTraceInit();
        oxlinInitInterp(made);
        if (caller->hooks.register_words) caller->hooks.register_words(made, 0);
        oxlinSetStartupVars(made, 0, nullptr);
    }
    // oxlinFreeInterp clears _pglobal_interp when it names the freed interpreter, so the saved one
    // must be put back afterwards.
    ~NewInterp() {
        if (made) {
            oxlinFreeInterp(made);
            free(made);
        }
        _pglobal_interp = saved;
        g_nested--;
    }
};

// The result is copied with its stored length before being handed over, so bytes past an embedded
// zero are not lost in the copy.
void hand_over_result(OxlinInterp* to, OxlinInterp* from) {
    std::string result(from->result ? from->result : "", from->result ? from->result_len : 0);
    oxlinSetResult(to, result.c_str(), (int)result.size());
}

}  // namespace

// Each "-var name" pair after the script copies a caller variable by value; the i + 1 < argc test
// makes sure a name follows. Error, return and break codes hand back the result; exit hands it
// back as OK. Any other code, or no script at all, falls through to an interactive command line in
// the new interpreter.
int oxlinCommandInterp(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard where(2124);
    if (g_nested >= k_most_nested) {
        oxlinReportError(interp, "%s: Too many nested interpreters\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    NewInterp fresh(interp);
    if (!fresh.made) return OXLIN_ERROR;
    for (int i = 2; i + 1 < argc; i++) {
        if (strcasecmp(argv[i], "-var") != 0) continue;
        const char* name = argv[++i];
        OxlinVar* v = oxlinGetVar(interp, name, -1);
        if (!v || !v->val) {
            oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], name);
            return OXLIN_ERROR;
        }
        if (oxlinSetVar(fresh.made, name, v->val, -1) != 0) {
            oxlinReportError(interp, "%s: Failed to set variable '%s'\r\n", argv[0], name);
            return OXLIN_ERROR;
        }
    }
    if (argc >= 2) {
        int code = oxlinEval(fresh.made, argv[1]);
        if (code == OXLIN_ERROR || code == OXLIN_RETURN || code == OXLIN_BREAK) {
            hand_over_result(interp, fresh.made);
            return code;
        }
        if (code == OXLIN_EXIT) {
            hand_over_result(interp, fresh.made);
            return OXLIN_OK;
        }
    }
    return oxlinCli(fresh.made, "", _prompt_template) != 0 ? OXLIN_ERROR : OXLIN_OK;
}

// "-code" gives last_code as a number. Without options, codes outside 0..8 give an empty result
// and an error. The name is fetched with a null interpreter, so ::errorCode is left unchanged.
int oxlinCommandResult(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard where(2125);
    int32_t code = interp->last_code;
    if (argc >= 2) {
        if (strcmp(argv[1], "-code") == 0) return oxlinSetIntResult(interp, code);
        oxlinReportError(interp, "%s: Unknown option '%s'\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    if (code < 0 || code > 8) {
        oxlinSetResult(interp, "", 0);
        oxlinReportError(interp, "%s: Unknown error code %li\r\n", argv[0], code);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, oxlinResultCodeName(nullptr, code), 0);
    return OXLIN_OK;
}
