// mkn and cvn: numbers packed two characters to a byte and back.
#include <cstring>

#include "commands/lang/conversions.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/interp.h"

// "mkn" packs the word with packdigits and "cvn" unpacks it by its full length; any other name is
// an error. The heap text is freed once it has been set as the result.
int oxlinCommandCvnMkn(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    char* text;
    if (strcmp(argv[0], "mkn") == 0) {
        text = packdigits(argv[1], 0);
    } else if (strcmp(argv[0], "cvn") == 0) {
        text = unpackdigits(argv[1], (int32_t)strlen(argv[1]));
    } else {
        oxlinReportError(interp, "Error in: %s %s\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, text ? text : "", 0);
    strfree(&text);
    return OXLIN_OK;
}
