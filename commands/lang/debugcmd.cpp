// debug, halt and resume: the debug switch and its print lines, and
// single-stepping on and off.
#include <cstring>

#include "commands/lang/debugging.h"
#include "commands/lang/textutil.h"
#include "incw/stdout.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"

int oxlinCommandDebug(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5303);
    bool silent = false;
    for (int i = 1; i < argc; i++) {
        if (text_eqi(argv[i], "-quiet")) {
            silent = true;
        } else if (text_eqi(argv[i], "ON")) {
            _debug_mode = 1;
            silent = true;
        } else if (text_eqi(argv[i], "OFF")) {
            _debug_mode = 0;
            silent = true;
        }
    }
    if (argc > 1 && text_eqi(argv[1], "print")) {
        if (_ndebug) return OXLIN_OK;
        if (argc == 2) {
            out_puts("\r\n");
            return OXLIN_OK;
        }
        if (_opt_escape) UnescapeString(argv[2]);
        out_printf("%s\r\n", argv[2]);
        return OXLIN_OK;
    }
    if (!silent) out_puts(_debug_mode ? "Debug is ON\r\n" : "Debug is OFF\r\n");
    oxlinSetResult(interp, _debug_mode ? "1" : "0", 0);
    return OXLIN_OK;
}

// The word tells halt from resume; halt starts stepping only while the
// breakpoint option is on.
int oxlinCommandHaltResume(OxlinInterp*, int, char** argv, void*) {
    const char* word = argv[0];
    if (word[0] == ':' && word[1] == ':') word += 2;
    if (text_eqi(word, "halt")) {
        if (_opt_breakpoint) _single_step = 1;
    } else {
        _single_step = 0;
    }
    return OXLIN_OK;
}
