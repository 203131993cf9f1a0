// The `string` ensemble: finds the subcommand (without regard to case) and
// hands the words to its group's handler, or to the stand-alone command of
// the same name.
#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/subcommands.h"

namespace {

// The rows marked OXLIN_WORDS_READ only read their words, change no variable
// and run no script: they may be lent a variable's own text as a word. (map
// writes the variable its text names, and makes its words its own first.)
const OxlinSubcommand k_string_subcommands[] = {
    {"tolower", oxlinSubProc<oxlinStringTolower>, 3, 0, false},
    {"toupper", oxlinSubProc<oxlinStringToupper>, 3, 0, false},
    {"totitle", oxlinSubProc<oxlinStringTotitle>, 3, 0, false},
    {"initcaps", oxlinSubProc<oxlinStringInitcaps>, 3, 0, false},
    {"isempty", oxlinSubProc<oxlinStringIsempty>, 3, 0, false, OXLIN_WORDS_READ},
    {"length", oxlinSubProc<oxlinStringLength>, 3, 0, false, OXLIN_WORDS_READ},
    {"is_alpha", oxlinSubProc<oxlinStringIsAlpha>, 3, 0, false, OXLIN_WORDS_READ},
    {"is_alnum", oxlinSubProc<oxlinStringIsAlnum>, 3, 0, false, OXLIN_WORDS_READ},
    {"trim", oxlinSubProc<oxlinStringTrim>, 3, 0, false},
    {"trimleft", oxlinSubProc<oxlinStringTrimleft>, 3, 0, false},
    {"trimright", oxlinSubProc<oxlinStringTrimright>, 3, 0, false},
    {"repeat", oxlinSubProc<oxlinStringRepeat>, 3, 0, false},
    {"reverse", oxlinSubProc<oxlinStringReverse>, 3, 0, false},
    {"equal", oxlinSubProc<oxlinStringEqual>, 4, 0, false, OXLIN_WORDS_READ},
    {"index", oxlinSubProc<oxlinStringIndex>, 4, 0, false, OXLIN_WORDS_READ},
    {"to_wchar", oxlinSubProc<oxlinStringToWchar>, 4, 0, false},
    {"slice", oxlinCommandSlice, 4, 0, true, OXLIN_WORDS_READ},
    {"left", oxlinCommandLeft, 4, 0, true, OXLIN_WORDS_READ},
    {"mids", oxlinCommandMids, 4, 0, true, OXLIN_WORDS_READ},
    {"match", oxlinCommandMatch, 4, 0, true, OXLIN_WORDS_READ},
    {"right", oxlinCommandRight, 4, 0, true, OXLIN_WORDS_READ},
    {"map", oxlinCommandMap, 4, 0, true, OXLIN_WORDS_READ},
    {"toarray", oxlinSubProc<oxlinStringToarray>, 4, 0, false},
    {"replace", oxlinSubProc<oxlinStringReplace>, 5, 0, false},
    {"range", oxlinSubProc<oxlinStringRange>, 5, 0, false, OXLIN_WORDS_READ},
};

// A word no row has: the wrong-args message below five words.
int unhandled(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 5) return oxlinWrongArgs(interp, argc, argv);
    oxlinReportError(interp, "%s %s: Unhandled command\r\n", argv[0], argv[1]);
    return 1;
}

// Words matched without regard to case; a wrong count is the wrong-args message.
const OxlinEnsemble k_string = {OXLIN_SUBCOMMANDS(k_string_subcommands), OXLIN_SUB_ANYCASE, unhandled, nullptr, nullptr};

}  // namespace

int oxlinCommandString(OxlinInterp* interp, int argc, char** argv, void* privdata) {
    SourceLineGuard line(51060);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinRunSubcommand(interp, &k_string, argc, argv, privdata);
}

// The evaluator runs string index, range and length of a variable itself while this handler is the command's.
static const bool string_is_builtin = (oxlinMarkBuiltin(oxlinCommandString, OXLIN_BUILTIN_STRING), true);
