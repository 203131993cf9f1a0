// try, catch and error: trapping and raising errors.
#include <cstring>
#include <string>

#include "commands/lang/trapping.h"
#include "incw/format.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "interp/script.h"

namespace {

// Sets the one-shot switch before each script of a quiet try or catch and
// clears it on every way out.
struct QuietGuard {
    bool quiet;
    explicit QuietGuard(bool q) : quiet(q) {}
    // The switch is one-shot, so arm must be called again before every script that should run
    // quietly.
    void arm() const {
        if (quiet) _suppress_next_error = 1;
    }
    // The switch is cleared even if no error used it, so a later, unquiet script is not silenced.
    ~QuietGuard() {
        if (quiet) _suppress_next_error = 0;
    }
};

// The prefix "" targets names in the current frame, and "::" targets the globals. errorCode and
// errorLine restart as "0", and errorInfo as "".
void reset_error_vars(OxlinInterp* interp, const char* prefix) {
    std::string p(prefix);
    oxlinSetVar(interp, (p + "errorInfo").c_str(), "", -1);
    oxlinSetVar(interp, (p + "errorCode").c_str(), "0", -1);
    oxlinSetVar(interp, (p + "errorLine").c_str(), "0", -1);
}

}  // namespace

int oxlinCommandTry(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5402);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    if (!argv[2] || strcmp(argv[2], "catch") != 0) {
        oxlinReportError(interp, "%s: Error: Syntax is: try {code} catch {code}\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    bool quiet = false;
    // "-quiet" is looked for only after the handler script.
    for (int i = 4; i < argc; i++)
        if (argv[i] && strcmp(argv[i], "-quiet") == 0) quiet = true;
    reset_error_vars(interp, "");
    QuietGuard guard(quiet);
    guard.arm();
    int code = oxlinEval(interp, argv[1] ? argv[1] : "");
    // Only error and stop codes run the handler. Return, break, exit and goto codes pass outward
    // untouched. When the handler runs, its code replaces the first one.
    if (code == OXLIN_ERROR || code == OXLIN_STOP) {
        guard.arm();
        code = oxlinEval(interp, argv[3] ? argv[3] : "");
    }
    return code;
}

int oxlinCommandCatch(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5403);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* varname = argc > 2 && argv[2] ? argv[2] : nullptr;
    // The variable is emptied first, so it stays "" when the script succeeds with an empty result.
    if (varname) oxlinSetVar(interp, varname, "", -1);
    bool quiet = false;
    for (int i = 2; i < argc; i++)
        if (argv[i] && strcmp(argv[i], "-quiet") == 0) quiet = true;
    // The global error variables are reset only when this interpreter is the global one.
    if (interp == _pglobal_interp) reset_error_vars(interp, "::");

    int code;
    // The report counter is saved so that a report made during the script can be told apart from
    // one made before it.
    uint32_t reports = interp->reports;
    {
        QuietGuard guard(quiet);
        guard.arm();
        code = oxlinEval(interp, argv[1] ? argv[1] : "");
    }
    std::string m = interp->result ? interp->result : "";
    // A failure reported while the script ran keeps its message, quiet or not.
    bool reported = interp->reports != reports;

    if (code != OXLIN_OK) {
        // ::errorMsg is written only if it already exists and nothing was reported meanwhile. An
        // empty message gives the variable a fixed text instead.
        if (oxlinGetVar(interp, "::errorMsg", 0)) {
            if (!reported) oxlinSetVar(interp, "::errorMsg", m.c_str(), -1);
            if (varname)
                oxlinSetVar(interp, varname,
                            m.empty() ? "catch: Exception trapped setting variable arg" : m.c_str(), -1);
        } else if (varname) {
            oxlinSetVar(interp, varname, "catch: Exception accessing errorMsg", -1);
        }
    } else if (varname && !m.empty()) {
        oxlinSetVar(interp, varname, m.c_str(), -1);
    }
    char buf[16];
    formatbuf(buf, sizeof buf, "%i", code);
    // The script's code becomes the result as text, for example "1" after an error. Catch itself
    // always succeeds.
    oxlinSetResult(interp, buf, -1);
    return OXLIN_OK;
}

// Its long braced words may be the running script's own text (interp/script.h).
static const bool catch_takes_text = (oxlinMarkTakesText(oxlinCommandCatch), true);

int oxlinCommandError(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5404);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    if (OxlinInterp* g = _pglobal_interp) {
        static const char* const names[] = {"::errorMsg", "::errorInfo", "::errorCode", "::errorLine"};
        // Each given word sets one name in order. For example, "error m i 7" sets errorMsg,
        // errorInfo and errorCode, and leaves errorLine as it was.
        for (int i = 0; i < 4 && i + 1 < argc; i++)
            oxlinSetVar(g, names[i], argv[i + 1] ? argv[i + 1] : "", -1);
    }
    oxlinSetResult(interp, argv[1] ? argv[1] : "", -1);
    // A code word without digits stays an error rather than reading as 0 (ok).
    const char* code = argc > 3 && argv[3] ? argv[3] : "";
    // "error m i 7" answers 7, and "error m i 0" answers 0. "error m" answers OXLIN_ERROR.
    return oxlinHasLeadingInteger(code) ? oxlinLeadingInteger(code) : OXLIN_ERROR;
}
