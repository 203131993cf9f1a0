// cli: the interactive command line inside a running script, in the
// script's own interpreter and frame.
#include <cstring>

#include "commands/lang/debugging.h"
#include "incw/strings.h"
#include "interp/cli.h"
#include "interp/interp.h"

int oxlinCommandCli(OxlinInterp* interp, int, char**, void*) {
    SourceLineGuard line(5308);
    // The command line forgets the script path; the script goes on after it.
    char script_path[sizeof _script_path];
    strncpyz(script_path, _script_path, sizeof script_path - 1);
    const int answer = oxlinCli(interp, "", _prompt_template);
    strncpyz(_script_path, script_path, sizeof _script_path - 1);
    return answer != 0 ? OXLIN_ERROR : OXLIN_OK;
}
