// The commands calc and expr. calc compiles its words into command form and
// runs that; expr evaluates them with the expression engine. Both first let
// aop give products and logical operators their usual binding. expr run
// under the word "calc" explains an expression instead.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/compiler.h"
#include "interp/directrun.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/expr/exprplan.h"
#include "interp/expr/exprscan.h"
#include "interp/interp.h"
#include "interp/options.h"

namespace {

// A heap string that is freed with its scope.
struct HeapText {
    char* text = nullptr;  // the heap string, or NULL
    explicit HeapText(const std::string& s) : text(strdup(s.c_str())) {}
    HeapText() = default;
    ~HeapText() { free(text); }
    HeapText(const HeapText&) = delete;
    HeapText& operator=(const HeapText&) = delete;
};

// Restores _explain on every way out.
struct ExplainOff {
    int16_t saved = _explain;  // the value to put back
    ExplainOff() { _explain = 0; }
    ~ExplainOff() { _explain = saved; }
};

// expr under the word calc: the command form of the words before a last
// word -explain, with nothing computed.
int explain(OxlinInterp* interp, int argc, char** argv) {
    if (strcasecmp(argv[argc - 1], "-explain") != 0) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    std::string joined;
    for (int i = 1; i < argc - 1; i++) {
        if (i > 1) joined += ' ';
        joined += argv[i];
    }
    std::string squeezed;
    for (char c : joined)
        if (c != ' ' && c != '\t') squeezed += c;
    HeapText text(squeezed);
    if (!text.text) return OXLIN_ERROR;
    int code = aop(&text.text);
    if (code == 1) {
        oxlinReportError(interp, "%s: Improper combination of + or -\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    if (code != 0) {
        oxlinReportError(interp, "%s: Failed to decompose expression '%s'\r\n", argv[0], squeezed.c_str());
        return OXLIN_ERROR;
    }
    HeapText form;
    {
        ExplainOff off;
        code = DecomposeExpression(text.text, &form.text);
    }
    if (code != 0 || !form.text || !*form.text) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, form.text, 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandCalc(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2113);
    if (argc < 2) return OXLIN_OK;
    std::string joined;
    for (int i = 1; i < argc; i++) joined += argv[i];
    for (char& c : joined)
        if (c == ',') c = ' ';
    HeapText text(joined);
    if (!text.text) return OXLIN_ERROR;
    int code = aop(&text.text);
    if (code == 1) {
        oxlinReportError(interp, "%s: (Runtime) Improper combination of + or - in '%s'\r\n", argv[0],
                         joined.c_str());
        return OXLIN_ERROR;
    }
    HeapText form;
    if (code == 0) code = DecomposeExpression(text.text, &form.text);
    if (code != 0) {
        oxlinReportError(interp, "%s: (Runtime) Failed to decompose expression '%s'\r\n", argv[0],
                         joined.c_str());
        return OXLIN_ERROR;
    }
    if (!form.text || !*form.text) return OXLIN_OK;
    // A failing part of the form (a missing variable, say) fails the command.
    code = oxlinEval(interp, form.text);
    if (code == OXLIN_ERROR || code == OXLIN_EXIT || code == OXLIN_STOP) return code;
    return OXLIN_OK;
}

namespace {

// expr on its words: joined, rewritten by aop, evaluated.
int expr_on_words(OxlinInterp* interp, int argc, char** argv) {
    interp->last_code = OXLIN_OK;
    std::string joined;
    for (int i = 1; i < argc; i++) {
        if (i > 1) joined += ' ';
        joined += *argv[i] ? argv[i] : "{}";
    }
    HeapText text(joined);
    if (!text.text) return OXLIN_ERROR;
    if (aop(&text.text) != 0) {
        oxlinReportError(interp, "%s: Improper combination of + or - in '%s'\r\n", argv[0], joined.c_str());
        return OXLIN_ERROR;
    }
    if (!*text.text) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    HeapText value;
    int code = oxlinExpr(interp, text.text, &value.text);
    if ((code == OXLIN_OK || code == OXLIN_RETURN) && value.text) {
        if (*value.text) oxlinSetResult(interp, value.text, 0);
        return code;
    }
    oxlinSetResult(interp, "Error found in expr. Check expression arguments", 0);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinCommandExpr(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(2114);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    if (strcmp(argv[0], "calc") == 0) return explain(interp, argc, argv);
    int code;
    if (oxlinPlannedExpr(interp, argc, argv, expr_on_words, &code)) return code;
    if (oxlinNumberExpr(interp, argc, argv, expr_on_words, &code)) return code;
    return expr_on_words(interp, argc, argv);
}

// The evaluator runs expr of words it works out itself while this handler is the command's.
static const bool expr_is_builtin = (oxlinMarkBuiltin(oxlinCommandExpr, OXLIN_BUILTIN_EXPR), true);
