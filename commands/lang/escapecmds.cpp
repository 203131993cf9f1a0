// escape and unescape: the language's backslash escapes put in and taken out.
#include "commands/lang/conversions.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/listtext.h"

int oxlinCommandEscape(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    // A null from EscapeString becomes an empty result, and the escaped text is freed after it is
    // set.
    char* text = EscapeString(argv[1]);
    oxlinSetResult(interp, text ? text : "", 0);
    strfree(&text);
    return OXLIN_OK;
}

int oxlinCommandUnescape(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    // The result is whatever UnescapeString returns for the word; nothing is freed here.
    oxlinSetResult(interp, UnescapeString(argv[1]), 0);
    return OXLIN_OK;
}
