// Measuring and testing texts: the string subcommands isempty, length,
// is_alpha, is_alnum, equal and index, and the command len.
#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/wordloan.h"

// The text word of a test subcommand ("-var" last).
static const char* tested(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* var = nullptr;
    // The variable is dropped: the tests only read the text and change nothing.
    return oxlinStringText(interp, argc, argv, 4, &var);
}

static int yes_no(OxlinInterp* interp, bool yes) {
    text_result(interp, yes ? "1" : "0");
    return 0;
}

int oxlinStringLength(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* var = nullptr;
    oxlinStringText(interp, argc, argv, 4, &var);
    // oxlinStringText is called only to learn whether the text is a variable's value; the length
    // then comes from the value or from the word, not from strlen.
    oxlinSetIntResult(interp, (int32_t)(var ? oxlinValueLength(var) : oxlinWordLength(interp, argc, argv, 2)));
    return 0;
}

int oxlinStringIsempty(OxlinInterp* interp, int argc, char** argv) {
    // The text counts as empty exactly when its first byte is the terminating NUL.
    return yes_no(interp, !*tested(interp, argc, argv));
}

int oxlinStringIsAlpha(OxlinInterp* interp, int argc, char** argv) {
    return yes_no(interp, isallalpha(tested(interp, argc, argv)) != 0);
}

int oxlinStringIsAlnum(OxlinInterp* interp, int argc, char** argv) {
    return yes_no(interp, isallalnum(tested(interp, argc, argv)) != 0);
}

int oxlinStringEqual(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* var = nullptr;
    const char* text = oxlinStringText(interp, argc, argv, 5, &var);
    // The comparison is byte for byte, so case counts: "abc" against "ABC" gives 0.
    text_result(interp, strcmp(text, argv[3]) == 0 ? "1" : "0");
    return 0;
}

int oxlinStringIndex(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(51066);
    OxlinVar* var = nullptr;
    const char* text = oxlinStringText(interp, argc, argv, 5, &var);
    int32_t pos = text_leadint(argv[3]);
    size_t len = var ? oxlinValueLength(var) : oxlinWordLength(interp, argc, argv, 2);
    // The position must lie from 0 to len-1: for "abc", index 2 gives "c", while index 3 or -1 is
    // an error.
    if (pos < 0 || (size_t)pos >= len) {
        oxlinReportError(interp, "%s %s: Invalid argument\r\n", argv[0], argv[1]);
        return 1;
    }
    // The character lies in a word or a variable's value, never in the result.
    oxlinSetShortResult(interp, text + pos, 1);
    return 0;
}

int oxlinCommandLen(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The length is that of the second word, taken from oxlinWordLength.
    oxlinSetIntResult(interp, (int32_t)oxlinWordLength(interp, argc, argv, 1));
    return 0;
}
