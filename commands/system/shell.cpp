// shell: an interactive command interpreter in the program's own terminal.
#include <cstring>
#include <string>

#include "commands/system/system.h"
#include "incw/stdout.h"
#include "interp/interp.h"
#include "platform/process.h"

namespace {

// The interpreter, its switch and the words: no longer than this.
const size_t k_command_limit = 260;

}  // namespace

int oxlinCommandShell(OxlinInterp* interp, int argc, char** argv, void*) {
    std::string words;
    for (int i = 1; i < argc; i++) {
        if (i > 1) words += ' ';
        words += argv[i];
    }
    // A command cut short would run something else: too long a one is not
    // started at all.
    if (strlen(process_interpreter()) + 4 + words.size() > k_command_limit) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    if (argc < 2) out_printf("Type EXIT to exit the shell and return to %s\r\n\r\n", "Oxlin");
    if (process_run_interactive(words.c_str()) != 0) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, "0", 0);
    return OXLIN_OK;
}
