// ip_to_long and long_to_ip: dotted-quad addresses and their 32-bit numbers.
#include <string>

#include "commands/lang/conversions.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/interp.h"

// argv[1] is read by iptolong and the number written as unsigned decimal; later words are ignored.
int oxlinCommandIpToLong(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    std::string text = formatstr("%lu", iptolong(argv[1]));
    oxlinSetResult(interp, text.c_str(), (int)text.size());
    return OXLIN_OK;
}

int oxlinCommandLongToIp(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // The leading decimal digits, modulo 2^32.
    uint32_t value = 0;
    // The first non-digit stops the read, so "-1" and "" give 0, "192x" gives 192, and
    // "4294967297" wraps to 1.
    for (const char* p = argv[1]; *p >= '0' && *p <= '9'; p++) value = value * 10 + (uint32_t)(*p - '0');
    oxlinSetResult(interp, longtoipstatic(value), 0);
    return OXLIN_OK;
}
