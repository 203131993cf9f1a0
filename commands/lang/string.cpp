// The `string` ensemble: finds the subcommand (without regard to case) and
// hands the words to its group's handler, or to the stand-alone command of
// the same name.
#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "interp/interp.h"

namespace {

typedef int (*SubProc)(OxlinInterp* interp, int argc, char** argv);

struct Subcommand {
    const char* name;
    int min_words;     // words of the whole command, "string" included
    SubProc sub;       // a group handler, or NULL to forward to `command`
    OxlinCmdProc command;
};

const Subcommand _subcommands[] = {
    {"tolower", 3, oxlinStringCase, nullptr},
    {"toupper", 3, oxlinStringCase, nullptr},
    {"totitle", 3, oxlinStringCase, nullptr},
    {"initcaps", 3, oxlinStringCase, nullptr},
    {"isempty", 3, oxlinStringTest, nullptr},
    {"length", 3, oxlinStringTest, nullptr},
    {"is_alpha", 3, oxlinStringTest, nullptr},
    {"is_alnum", 3, oxlinStringTest, nullptr},
    {"trim", 3, oxlinStringTrim, nullptr},
    {"trimleft", 3, oxlinStringTrim, nullptr},
    {"trimright", 3, oxlinStringTrim, nullptr},
    {"repeat", 3, oxlinStringRepeat, nullptr},
    {"reverse", 3, oxlinStringReverse, nullptr},
    {"equal", 4, oxlinStringEqual, nullptr},
    {"index", 4, oxlinStringIndex, nullptr},
    {"to_wchar", 4, oxlinStringToWchar, nullptr},
    {"slice", 4, nullptr, oxlinCommandSlice},
    {"left", 4, nullptr, oxlinCommandLeft},
    {"mids", 4, nullptr, oxlinCommandMids},
    {"match", 4, nullptr, oxlinCommandMatch},
    {"right", 4, nullptr, oxlinCommandRight},
    {"map", 4, nullptr, oxlinCommandMap},
    {"toarray", 4, oxlinStringToarray, nullptr},
    {"replace", 5, oxlinStringReplace, nullptr},
    {"range", 5, oxlinStringRange, nullptr},
};

}  // namespace

int oxlinCommandString(OxlinInterp* interp, int argc, char** argv, void* privdata) {
    SourceLineGuard line(51060);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    for (const Subcommand& s : _subcommands) {
        if (!text_eqi(argv[1], s.name)) continue;
        if (argc < s.min_words) return oxlinWrongArgs(interp, argc, argv);
        // A forwarded subcommand is the command word of the handler it reaches.
        if (!s.sub) return s.command(interp, argc - 1, argv + 1, privdata);
        return s.sub(interp, argc, argv);
    }
    if (argc < 5) return oxlinWrongArgs(interp, argc, argv);
    oxlinReportError(interp, "%s %s: Unhandled command\r\n", argv[0], argv[1]);
    return 1;
}
