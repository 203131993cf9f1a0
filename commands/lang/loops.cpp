// The conditional loops for, while and do, and break and continue.
//
// Bodies and conditions are the command's own words, evaluated where they
// lie on every pass; nothing is copied per iteration.
#include <strings.h>

#include <cstring>

#include "commands/lang/flow.h"
#include "interp/directrun.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "interp/script.h"

int oxlinCommandFor(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 5) return oxlinWrongArgs(interp, argc, argv);
    const char* test = argv[2];
    if (_opt_expression_off && !*test) test = "1";
    if (oxlinEval(interp, argv[1]) != OXLIN_OK) {
        oxlinReportError(interp, "for: Failed to initialise for {%s}\r\n", argv[1]);
        return OXLIN_ERROR;
    }
    OxlinCondition cond;
    OxlinScriptRef body(oxlinCompileWord(interp, argv[4]));
    OxlinScriptRef next(oxlinCompileWord(interp, argv[3]));
    bool tested = false;  // a pass ran, and the next begins with its test
    bool passes_run = true;  // whole passes may run at once
    for (;;) {
        int code = OXLIN_OK;
        bool body_ran = false;  // the passes ended in the body, with code
        if (tested) {
            if (passes_run && _opt_expression_off && cond.script && test == cond.source) {
                OxlinPasses passes{cond.script, body.script, next.script};
                int at = oxlinRunPasses(interp, passes);
                passes_run = !passes.never;
                if (at == OXLIN_PASSES_ENDED) return OXLIN_OK;
                if (at == OXLIN_PASSES_STEP) {
                    oxlinReportError(interp, "for: Error processing arg 3 (%s)\r\n", argv[3]);
                    return OXLIN_ERROR;
                }
                body_ran = at == OXLIN_PASSES_BODY;
                code = passes.code;
            }
            if (passes_run && !_opt_expression_off && test == cond.looked && (cond.plain || cond.brackets)) {
                OxlinPasses passes{nullptr, body.script, next.script};
                int at = cond.plain ? oxlinRunPairPasses(interp, test, cond.pair, passes, true)
                                    : oxlinRunBracketPasses(interp, cond.brackets, passes, true);
                if (at == OXLIN_PASSES_ENDED) return OXLIN_OK;
                if (at == OXLIN_PASSES_STEP) {
                    oxlinReportError(interp, "for: Error processing arg 3 (%s)\r\n", argv[3]);
                    return OXLIN_ERROR;
                }
                body_ran = at == OXLIN_PASSES_BODY;
                if (body_ran) code = passes.code;
            }
            // A condition of one operator, or of brackets that only read, in expression mode gives its truth alone.
            int truth = body_ran || _opt_expression_off || test != cond.looked ? -1
                        : cond.plain ? oxlinExprPairTruth(interp, test, cond.pair)
                                     : oxlinBracketLoopTruth(interp, test, cond);
            if (truth == 0) return OXLIN_OK;
            if (!body_ran && truth < 0) {
                code = oxlinRunLoopCondition(interp, test, cond);
                if (code != OXLIN_OK) return code;
                if (cond.known ? cond.value == 0 : oxlinLeadingInteger(cond.text) == 0) return OXLIN_OK;
            }
        }
        tested = true;
        // The body runs before the first test.
        if (!body_ran) code = oxlinEvalHeldScript(interp, body.script);
        if (code == OXLIN_BREAK) return OXLIN_OK;
        if (code != OXLIN_OK && code != OXLIN_CONTINUE) return code;
        if (oxlinEvalHeldScript(interp, next.script) != OXLIN_OK) {
            oxlinReportError(interp, "for: Error processing arg 3 (%s)\r\n", argv[3]);
            return OXLIN_ERROR;
        }
    }
}

int oxlinCommandWhile(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinCondition cond;
    OxlinScriptRef body(oxlinCompileWord(interp, argv[2]));
    bool passes_run = true;  // whole passes may run at once
    for (;;) {
        int code = OXLIN_OK;
        bool body_ran = false;  // the passes ended in the body, with code
        OxlinPasses pair_passes{nullptr, body.script, nullptr};  // the passes in expression mode
        int pair_at;                                              // and where they stopped
        if (_opt_expression_off) {
            // The condition is a script, compiled on the first pass; from
            // the second on, whole passes may run at once.
            if (passes_run && cond.script && argv[1] == cond.source) {
                OxlinPasses passes{cond.script, body.script, nullptr};
                int at = oxlinRunPasses(interp, passes);
                passes_run = !passes.never;
                if (at == OXLIN_PASSES_ENDED) return OXLIN_OK;
                body_ran = at == OXLIN_PASSES_BODY;
                code = passes.code;
            }
            if (!body_ran) {
                code = oxlinRunLoopCondition(interp, argv[1], cond);
                if (code == OXLIN_ERROR || code == OXLIN_EXIT || code == OXLIN_STOP) return code;
                if (cond.known ? cond.value == 0 : oxlinIsZeroText(interp->result)) return OXLIN_OK;
            }
        } else if (argv[1] == cond.looked &&
                   (cond.plain || cond.brackets) &&
                   (pair_at = cond.plain ? oxlinRunPairPasses(interp, argv[1], cond.pair, pair_passes, false)
                                         : oxlinRunBracketPasses(interp, cond.brackets, pair_passes, false)) !=
                       OXLIN_PASSES_AT_TEST) {
            // Whole passes ran while the condition's pair, or its brackets' kept form, gave its truth.
            if (pair_at == OXLIN_PASSES_ENDED) return OXLIN_OK;
            body_ran = true;
            code = pair_passes.code;
        } else if (int truth = argv[1] != cond.looked ? -1
                               : cond.plain           ? oxlinExprPairTruth(interp, argv[1], cond.pair)
                                                      : oxlinBracketLoopTruth(interp, argv[1], cond);
                   truth >= 0) {
            // A condition of one operator, or of brackets that only read, gives its truth alone.
            if (truth == 0) return OXLIN_OK;
        } else {
            code = oxlinRunCondition(interp, argv[1], cond);
            // A failing condition ends the loop with its code.
            if (code != OXLIN_OK) return code;
            if (cond.text && oxlinLeadingInteger(cond.text) == 0) return OXLIN_OK;
        }
        if (!body_ran) code = oxlinEvalHeldScript(interp, body.script);
        if (code == OXLIN_OK || code == OXLIN_CONTINUE) continue;
        if (code == OXLIN_BREAK) return OXLIN_OK;
        return code;
    }
}

// Their long braced words may be the running script's own text (interp/script.h).
static const bool loops_take_text = (oxlinMarkTakesText(oxlinCommandFor), oxlinMarkTakesText(oxlinCommandWhile), true);

int oxlinCommandDo(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* body = argv[1];
    const char* test = argv[2];
    bool until = false;
    if (argc == 4) {
        if (strcasecmp(argv[1], "while") == 0 || strcasecmp(argv[1], "until") == 0) {
            until = strcasecmp(argv[1], "until") == 0;
            test = argv[2];
            body = argv[3];
        } else {
            test = argv[3];
            until = strcmp(argv[2], "until") == 0;
        }
    }
    OxlinCondition cond;
    OxlinScriptRef compiled(oxlinCompileWord(interp, body));
    for (;;) {
        int code = oxlinEvalScript(interp, compiled.script);
        if (code == OXLIN_ERROR || code == OXLIN_RETURN || code == OXLIN_EXIT || code == OXLIN_STOP) return code;
        if (code == OXLIN_BREAK || code == OXLIN_GOTO) return OXLIN_OK;
        code = oxlinRunLoopCondition(interp, test, cond);
        if (code == OXLIN_ERROR || code == OXLIN_EXIT || code == OXLIN_STOP) {
            oxlinSetResult(interp, "0", 0);
            return code;
        }
        bool truth = cond.known ? cond.value != 0 : oxlinLeadingInteger(cond.text) != 0;
        if (truth == until) {
            oxlinSetResult(interp, "1", 0);
            return OXLIN_OK;
        }
        if (code == OXLIN_RETURN || code == OXLIN_BREAK || code == OXLIN_GOTO) {
            if (!_opt_expression_off && cond.text) oxlinSetResult(interp, cond.text, 0);
            return OXLIN_OK;
        }
    }
}

int oxlinCommandBreakContinue(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 1) return oxlinWrongArgs(interp, argc, argv);
    if (strcmp(argv[0], "break") == 0) return OXLIN_BREAK;
    if (strcmp(argv[0], "continue") == 0) return OXLIN_CONTINUE;
    return OXLIN_OK;
}

// The evaluator runs "break" and "continue" of these words itself while this handler is the command's.
static const bool break_is_builtin = (oxlinMarkBuiltin(oxlinCommandBreakContinue, OXLIN_BUILTIN_BREAK), true);
