// The eval command, which joins its words into one script, and @>, which runs
// the bracketed commands of a text first and then evaluates what they made.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/subst.h"

namespace {

int eval_words(OxlinInterp* interp, int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (w[0] == '{') {
            // Only the inside of the first brace group counts.
            int32_t n = matchbracket(w, '{', '}');
            if (n > 2) text.append(w + 1, (size_t)(n - 2));
        } else {
            text.append(w);
        }
        if (i + 1 < argc && !text.empty()) text += ' ';
    }
    if (text.empty()) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    return oxlinEval(interp, text.c_str());
}

int subst_then_eval(OxlinInterp* interp, char** argv) {
    int code = OXLIN_OK;
    char* script = oxlinSubstCode(interp, argv[1], 0, 1, 1, &code);
    if (code != OXLIN_OK) {
        // A bracketed command failed and has reported it: its code stands.
        oxlinSetResult(interp, "", 0);
        return code;
    }
    oxlinSetResult(interp, script ? script : "{}", 0);
    code = oxlinEval(interp, script);
    free(script);
    return code;
}

}  // namespace

int oxlinCommandEval(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2182);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    try {
        return eval_words(interp, argc, argv);
    } catch (...) {
        oxlinReportException("eval", "Unhandled exception");
        return OXLIN_ERROR;
    }
}

int oxlinCommandSubstEval(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2183);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    try {
        return subst_then_eval(interp, argv);
    } catch (...) {
        oxlinReportException("@>", "Unhandled exception");
        return OXLIN_ERROR;
    }
}
