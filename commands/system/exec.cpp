// exec and @: run the words as an operating-system command line through the
// command interpreter and answer its exit code. The evaluator also sends
// here every command word that names no command while autoexec is on.
#include "commands/system/system.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "incw/format.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "platform/process.h"

int oxlinCommandExec(OxlinInterp* interp, int argc, char** argv, void*) {
    // Under "exec" the command word is left out; a word that names no
    // command is the first word of the command line. "@" in front of a
    // command line is the mark that keeps an interpreter from echoing it;
    // the interpreters here never echo and know no such mark, so it is
    // left out as well.
    int first = argc > 0 && (strcasecmp(argv[0], "exec") == 0 || strcmp(argv[0], "@") == 0) ? 1 : 0;
    std::string line;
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
