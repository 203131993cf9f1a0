// explain: the command form of an infix expression, with nothing computed.
// explain $a == True gives [== $a 1].
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/lang/reflection.h"
#include "interp/compiler.h"
#include "interp/interp.h"
#include "interp/options.h"

namespace {

// The names an explained expression may use for truth values.
const OxlinNamedConstant truth_names[] = {{"True", "1"}, {"False", "0"}};

// Clears _explain for the scope and puts it back on every way out, so that
// constant parts stay in command form.
struct ExplainCleared {
    int16_t saved = _explain;  // the value to put back
    ExplainCleared() { _explain = 0; }
    ~ExplainCleared() { _explain = saved; }
};

}  // namespace

int oxlinCommandExplain(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    SourceLineGuard line(51101);
    std::string expression;
    for (int i = 1; i < argc; i++) {
        if (i > 1) expression += ' ';
        expression += argv[i];
    }
    ExplainCleared cleared;
    char* text = strdup(expression.c_str());
    if (!text) return OXLIN_ERROR;
    int code = aop(&text);
    if (code != 0) {
        free(text);
        const char* what = code == 1 ? "%s: Improper combination of + or - in '%s'\r\n"
                                     : "%s: Failed to decompose expression '%s'\r\n";
        oxlinReportError(interp, what, argv[0], expression.c_str());
        return OXLIN_ERROR;
    }
    char* form = nullptr;
    int count = (int)(sizeof truth_names / sizeof truth_names[0]);
    code = DecomposeExpression(text, &form, truth_names, count);
    free(text);
    if (code != 0) return OXLIN_ERROR;
    oxlinSetResult(interp, form ? form : "", 0);
    free(form);
    return OXLIN_OK;
}
