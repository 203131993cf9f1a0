// swap: two variables exchange their names.
#include "commands/data/data.h"
#include "incw/stdout.h"
#include "interp/interp.h"

// Exactly two existing, non-constant variables are needed. Messages go to out_printf and not to
// the interpreter's error report. After oxlinSwapVarNames, each variable answers to the other's
// name.
int oxlinCommandSwap(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* a = oxlinGetVar(interp, argv[1], -1);
    if (!a) {
        out_printf("%s: '%s' not found\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    OxlinVar* b = oxlinGetVar(interp, argv[2], -1);
    if (!b) {
        out_printf("%s: '%s' not found\r\n", argv[0], argv[2]);
        return OXLIN_ERROR;
    }
    if (a->is_constant || b->is_constant) {
        out_printf("%s: Can't swap const values\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    oxlinSwapVarNames(interp, a, b);
    return OXLIN_OK;
}
