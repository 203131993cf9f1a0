// iso_to_double: a date text as a day serial.
#include <string>

#include "commands/lang/conversions.h"
#include "incw/dates.h"
#include "incw/format.h"
#include "interp/interp.h"

int oxlinCommandIsoToDouble(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    double serial = parsedate(argv[1]);
    // A serial of 9999999.0 is taken as the parse failure, and the error names the command and the
    // text.
    if (serial == 9999999.0) {
        oxlinReportError(interp, "%s: Invalid date '%s'\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    // "%f" writes six decimals, so a serial of 45000.5 becomes "45000.500000".
    std::string text = formatstr("%f", serial);
    oxlinSetResult(interp, text.c_str(), (int)text.size());
    return OXLIN_OK;
}
