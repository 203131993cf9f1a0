// subst: variables, bracketed commands and backslashes of a text replaced,
// each kind unless switched off.
#include <cstdlib>

#include "commands/lang/reflection.h"
#include "commands/lang/textutil.h"
#include "interp/interp.h"
#include "interp/subst.h"

int oxlinCommandSubst(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int vars = 1, cmds = 1, backslashes = 1;
    const char* text = nullptr;
    for (int i = 1; i < argc; i++) {
        if (text_eqi(argv[i], "-nobackslashes")) backslashes = 0;
        else if (text_eqi(argv[i], "-nocommands")) cmds = 0;
        else if (text_eqi(argv[i], "-novariables")) vars = 0;
        else text = argv[i];
    }
    int code = OXLIN_OK;
    char* out = text ? oxlinSubstCode(interp, text, vars, cmds, backslashes, &code) : nullptr;
    // A missing variable or a failing command has been reported: its code
    // stands, so that the failure is not taken for an empty text.
    oxlinSetResult(interp, out && code == OXLIN_OK ? out : "", 0);
    free(out);
    return code;
}
