// The branching commands: if (with elseif and else), the conditional ? and
// the computed jump on.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/lang/flow.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "interp/script.h"

namespace {

inline bool is_edge(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

// A condition's result is true: a single digit, as the comparisons answer,
// is read at once.
inline bool true_result(const char* r) {
    if (r && r[0] >= '0' && r[0] <= '9' && r[1] == 0) return r[0] != '0';
    return oxlinLeadingNumber(r) != 0;
}

// The first condition of if. In expression mode its text is trimmed, its line
// ends removed and its variables and commands substituted before the engine
// sees it; an empty substituted text is false.
int first_condition(OxlinInterp* interp, const char* text, bool& truth) {
    truth = false;
    if (_opt_expression_off) {
        int code = oxlinEval(interp, text);
        if (code != OXLIN_OK) return code;
        truth = true_result(interp->result);
        return OXLIN_OK;
    }
    const char* from = text;
    const char* to = text + strlen(text);
    while (from < to && is_edge(*from)) from++;
    while (to > from && is_edge(to[-1])) to--;
    std::string cond;
    cond.reserve((size_t)(to - from));
    for (const char* p = from; p < to; p++)
        if (*p != '\r' && *p != '\n') cond += *p;
    if (cond.empty()) return OXLIN_OK;
    std::string substituted;
    if (oxlinSubstitutePlain(interp, cond.data(), cond.size(), substituted)) {
        oxlinSetResult(interp, substituted.c_str(), (int)substituted.size());  // as the substitution leaves it
    } else {
        int code = oxlinEval(interp, cond.c_str(), 1);
        if (code != OXLIN_OK) return code;
        substituted = interp->result ? interp->result : "";
    }
    if (substituted.empty()) return OXLIN_OK;
    char* value = nullptr;
    int code = oxlinExpr(interp, substituted.c_str(), &value);
    if (code == OXLIN_OK) truth = oxlinLeadingNumber(value) != 0;
    free(value);
    return code;
}

}  // namespace

int oxlinCommandIf(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3 || argc == 4 || argc == 7) return oxlinWrongArgs(interp, argc, argv);
    bool truth = false;
    int code = first_condition(interp, argv[1], truth);
    if (code != OXLIN_OK) return code;
    if (truth) return oxlinEval(interp, argv[2]);
    if (argc == 3) return OXLIN_OK;

    bool has_else = strcasecmp(argv[argc - 2], "else") == 0;
    int end = has_else ? argc - 2 : argc;
    OxlinCondition cond;
    for (int i = 3; i < end; i += 3) {
        if (strcasecmp(argv[i], "elseif") != 0) {
            out_printf("%s: expected 'elseif' / 'else': found '%s' as arg %i...\r\n", argv[0], argv[i], i);
            return OXLIN_ERROR;
        }
        // A group cut short by the end of the words has no condition or no
        // body: the first is false, the second runs nothing.
        if (i + 1 >= end) break;
        code = oxlinRunCondition(interp, argv[i + 1], cond);
        if (code != OXLIN_OK) return code;
        if (oxlinLeadingNumber(cond.text) != 0) return i + 2 < end ? oxlinEval(interp, argv[i + 2]) : OXLIN_OK;
    }
    if (has_else) return oxlinEval(interp, argv[argc - 1]);
    return OXLIN_OK;
}

// The evaluator runs a plain if of an operator condition itself while this handler is the command's.
static const bool if_is_builtin = (oxlinMarkBuiltin(oxlinCommandIf, OXLIN_BUILTIN_IF), true);
// Its long braced words may be the running script's own text (interp/script.h).
static const bool if_takes_text = (oxlinMarkTakesText(oxlinCommandIf), true);

int oxlinCommandTernary(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    interp->last_code = 0;
    OxlinCondition cond;
    int code = oxlinRunCondition(interp, argv[1], cond);
    if (code != OXLIN_OK) {
        if (cond.text && cond.text != interp->result) oxlinSetResult(interp, cond.text, 0);
        return code;
    }
    if (!cond.text) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    if (oxlinLeadingNumber(cond.text) != 0) return oxlinEval(interp, argv[2]);
    if (argc > 4 && strcmp(argv[3], ":") == 0) return oxlinEval(interp, argv[4]);
    return oxlinEval(interp, argv[3]);
}

int oxlinCommandOn(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    int64_t n = oxlinLeadingInteger(argv[1]);
    if (n < 1) n = 1;
    oxlinSetVar(interp, "this", argv[1], -1);
    const char* chosen = nullptr;
    // The selected word, unless it is a "-default" with nothing after it.
    if (n + 1 < argc && !(strcmp(argv[n + 1], "-default") == 0 && n + 2 >= argc))
        chosen = strcmp(argv[n + 1], "-default") == 0 ? argv[n + 2] : argv[n + 1];
    if (!chosen) {
        for (int i = 3; i < argc - 1; i++)
            if (strcmp(argv[i], "-default") == 0) chosen = argv[i + 1];
        if (!chosen) {
            oxlinReportError(interp, "%s: Jump %s out of range (%i case) and no default case was found\r\n",
                             argv[0], argv[1], argc - 2);
            return OXLIN_ERROR;
        }
    }
    if (!*chosen) return OXLIN_OK;
    return oxlinEval(interp, chosen);
}
