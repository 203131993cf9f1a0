// spawn: a program run directly, without a command interpreter, with its
// output captured through a pipe.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/system.h"
#include "incw/format.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/options.h"
#include "platform/process.h"

namespace {

// The read buffer is one byte larger than this, so each block can be ended with a zero.
const size_t k_block = 4096;

// The command line as a user would write it: words joined by single blanks,
// a word holding a blank in double quotes.
std::string command_line(char** words, int count) {
    // Used only for the error message. Only a blank triggers quoting, and inner quotes are left as
    // they are: {"my prog", "-x"} gives "my prog" -x with the first word in quotes.
    std::string line;
    for (int i = 0; i < count; i++) {
        if (i) line += ' ';
        bool quote = strchr(words[i], ' ') != nullptr;
        if (quote) line += '"';
        line += words[i];
        if (quote) line += '"';
    }
    return line;
}

}  // namespace

char* ReadPipeOutput(ProcessCapture* child, int echo) {
    char* text = nullptr;
    char buf[k_block + 1];
    for (;;) {
        // Reading stops at the first answer of zero or less. A block whose first byte is zero is
        // still echoed but not appended.
        int n = process_read_output(child, buf, k_block);
        if (n <= 0) break;
        buf[n] = 0;
        if (buf[0] != 0) strappend(&text, buf, n);
        if (echo) out_write(buf, (size_t)n);
    }
    return text;
}

int oxlinCommandSpawn(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* var = argv[1];
    // A variable word starting with '-' sends the output to the result instead of a variable.
    bool to_result = var[0] == '-';
    bool echo = false, nowait = false;
    int start = 2;
    // The options stand right after the variable, in either order.
    for (int i = 2; i <= 3 && i < argc; i++) {
        if (strcasecmp(argv[i], "-echo") == 0) echo = true;
        else if (strcasecmp(argv[i], "-nowait") == 0) nowait = true;
        else break;
        start = i + 1;
    }
    int count = argc - start;
    char** words = argv + start;
    // With the escape option on, each command word is unescaped in place before it becomes the
    // child's argv.
    if (_opt_escape)
        for (int i = 0; i < count; i++) UnescapeString(words[i]);
    std::vector<char*> child_argv(words, words + count);
    child_argv.push_back(nullptr);

    ProcessConsoleGuard keep(ChildOutput::captured);
    ProcessCapture child;
    // 2 stands for "no command words". A start answer of 1 returns an error without a message; any
    // other non-zero answer prints the diagnostic only when verbose or debug mode is on.
    int started = count < 1 ? 2
                  : nowait  ? process_start_detached(child_argv.data())
                            : process_start_captured(child_argv.data(), &child);
    if (started == 1) return OXLIN_ERROR;
    if (started != 0) {
        if (_opt_verbose || _debug_mode) {
            std::string line = command_line(words, count);
            out_printf("%s: Error creating child process for:\n'%s'\r\nCommand:'%s'\r\n", argv[0],
                       count > 0 ? words[0] : "", line.c_str());
            out_printf("%s: Try prefixing the command with: cmd.exe /c or $::env(COMSPEC) /c\r\n",
                       argv[0]);
        }
        return OXLIN_ERROR;
    }
    // With -nowait nothing is read, so the command ends with an empty result or variable.
    char* output = nowait ? nullptr : ReadPipeOutput(&child, echo ? 1 : 0);
    process_release(&child);

    if (!output || !*output) {
        strfree(&output);
        if (to_result) {
            oxlinSetResult(interp, "", 0);
            return OXLIN_OK;
        }
        return oxlinSetVar(interp, var, "", 0) == 0 ? OXLIN_OK : OXLIN_ERROR;
    }
    // The output is escaped before it is stored; a null escape is an error.
    char* escaped = EscapeString(output);
    strfree(&output);
    if (!escaped) return OXLIN_ERROR;
    int code = OXLIN_OK;
    if (to_result) {
        oxlinSetResult(interp, escaped, 0);
    } else if (oxlinSetVar(interp, var, escaped, 0) == 0) {
        // With a variable, the result is the length of the escaped text, not of the raw output.
        oxlinSetResult(interp, formatstr("%li", (int32_t)strlen(escaped)).c_str(), 0);
    } else {
        code = OXLIN_ERROR;
    }
    free(escaped);
    return code;
}
