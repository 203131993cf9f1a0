// randomstr: a random text of one of the kinds of randomstring, drawn from
// the twister. The twister is predictable: these texts are never secrets.
#include <cstdlib>
#include <cstring>

#include "commands/common/bytevar.h"
#include "commands/lang/conversions.h"
#include "incw/random.h"
#include "interp/interp.h"
#include "interp/numread.h"

int oxlinCommandRandomstr(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t length = oxlinLeadingInteger(argv[1]);
    int32_t kind = argc >= 3 ? oxlinLeadingInteger(argv[2]) : 0;
    if (kind > 16) kind = 16;
    bool nocomplain = false;
    const char* target = nullptr;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-nocomplain") == 0)
            nocomplain = true;
        else if (strcmp(argv[i], "-var") == 0 && i + 1 < argc)
            target = argv[++i];
    }
    // A length from a script word: a failed allocation answers, never ends the run.
    if (length < 0) return OXLIN_ERROR;
    char* text = (char*)malloc((size_t)length + 1);
    if (!text) return OXLIN_ERROR;
    randomstring(text, length, kind, 1);
    if (!target) {
        oxlinSetResult(interp, length ? text : "", length);
        free(text);
        return OXLIN_OK;
    }
    int code = OXLIN_OK;
    OxlinVar* v = oxlinGetVar(interp, target, -1);
    if (v && !nocomplain) {
        oxlinReportError(interp, "%s: Variable '%s' exists\r\n", argv[0], target);
        code = OXLIN_ERROR;
    } else if (oxlinSetVar(interp, target, "", -1) != 0 || !(v = oxlinGetVar(interp, target, -1)) ||
               oxlinStoreVarBytes(v, text, (size_t)length) != 0) {
        oxlinReportError(interp, "%s: Failed to set '%s'\r\n", argv[0], target);
        oxlinSetResult(interp, "0", 0);
        code = OXLIN_ERROR;
    } else {
        oxlinSetResult(interp, "1", 0);
    }
    free(text);
    return code;
}
