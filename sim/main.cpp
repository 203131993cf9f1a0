// Program entry of the Kesmoor signal-box simulation: the command line is
// checked word by word, then the stored script is joined and run (or, with
// "/echo", printed after preprocessing).
#include <strings.h>

#include <cstdint>
#include <cstring>

#include "commands/register.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/runner.h"
#include "sim/script.h"
#include "sim/usage.h"

namespace {

// Plain words (not beginning with "/") the command line may hold.
const int16_t k_max_plain_words = 10;

// The first fault among the words, in their order, ends the program with
// its code: -1 when there is none. "/?" shows the usage screen and ends it.
int check_words(int argc, char** argv) {
    int16_t plain_words = 0;
    for (int i = 1; i < argc; i++) {
        const char* word = argv[i];
        if (strchr(word, '"')) {
            out_puts("Syntax error: Embedded \" found. Don't end quoted paths with a \\ character\n");
            return 4;
        }
        if (word[0] != '/') {
            if (plain_words == k_max_plain_words) {
                out_puts("Too many parameters");
                out_puts(": use Kesmoor /? for help\n");
                return 1;
            }
            plain_words++;
        } else if (strcmp(word, "/?") == 0) {
            out_flush();
            oxlinUsage(usage_lines, usage_line_count, 16, 1);
        }
    }
    return -1;
}

// "--help" or "-h" as the only word asks for the usage screen, as "/?" does.
bool asks_for_help(int argc, char** argv) {
    return argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0);
}

}  // namespace

int main(int argc, char** argv) {
    oxlinPrepareProcess();
    if (asks_for_help(argc, argv)) {
        out_flush();
        oxlinUsage(usage_lines, usage_line_count, 16, 1);
    }
    // Standard output is binary already: line ends go out as written.
    bool echo = false;
    for (int i = 1; i < argc; i++)
        if (strcasecmp(argv[i], "/echo") == 0) echo = true;
    int fault = check_words(argc, argv);
    if (fault >= 0) {
        out_flush();
        return fault;
    }
    char* script = sim_join_script(sim_piece_count);
    if (!script) return 1;
    int exit_code = oxlinRunMain(script, argc, argv, oxlinRegisterCoreCommands, echo);
    strfree(&script);
    return exit_code;
}
