// exec and @: run the words as an operating-system command line and answer its
// exit code. The evaluator also sends here every command word that names no
// command while autoexec is on.
#include "commands/system/exec.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "incw/format.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "platform/process.h"

int oxlinCommandExec(OxlinInterp* interp, int argc, char** argv, void*) {
    std::string line;
    int first = strcasecmp(argv[0], "exec") == 0 ? 1 : 0;
    for (int i = first; i < argc; i++) {
        if (i > first) line += ' ';
        line += argv[i];
    }
    if (_opt_escape) {
        line.push_back('\0');
        UnescapeString(line.data());
        line.resize(strlen(line.c_str()));
    }
    int32_t exitcode = 0;
    if (process_run_shell(line.c_str(), &exitcode) != 0) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, formatstr("%li", exitcode).c_str(), 0);
    return OXLIN_OK;
}
