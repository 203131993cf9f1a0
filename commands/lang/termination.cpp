// die, exit and stop: the commands that end a script.
#include <cstring>
#include <strings.h>

#include "commands/lang/trapping.h"
#include "incw/console.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"

int oxlinCommandDie(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5401);
    // The message word is unescaped in place before it is printed, followed by CR LF.
    if (argc > 1 && argv[1]) {
        UnescapeString(argv[1]);
        out_puts(argv[1]);
        out_puts("\r\n");
    }
    // The loop stops one word before the last so that a "-code" always has a following word; a
    // later "-code" overrides an earlier one.
    for (int i = 2; i < argc - 1; i++)
        if (argv[i] && strcasecmp(argv[i], "-code") == 0)
            oxlinSetResult(interp, argv[i + 1] ? argv[i + 1] : "", -1);
    ResetColour();
    return OXLIN_EXIT;
}

int oxlinCommandExit(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc > 1) oxlinSetResult(interp, argv[1] ? argv[1] : "", -1);
    return OXLIN_EXIT;
}

int oxlinCommandStop(OxlinInterp*, int, char**, void*) {
    // With _encrypted_script set, stop ends the script the way exit does.
    return _encrypted_script ? OXLIN_EXIT : OXLIN_STOP;
}
