// Byte and hex texts: tohex and fromhex.
#include <cstring>
#include <string>

#include "commands/lang/conversions.h"
#include "commands/lang/textutil.h"
#include "incw/numbers.h"
#include "interp/interp.h"
#include "interp/numread.h"

// The length is capped at INT32_MAX / 2 so that count * 2 still fits in the int32_t result length.
int oxlinCommandTohex(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t len = (int32_t)strnlen(argv[1], INT32_MAX / 2);
    int32_t count = len;
    if (argc >= 3) {
        // An optional count is clamped to 0 through the text's length; "abc" with count 5 encodes
        // 3 bytes into 6 hex digits.
        count = oxlinLeadingInteger(argv[2]);
        if (count < 0) count = 0;
        if (count > len) count = len;
    }
    if (count == 0) return OXLIN_OK;  // the result stays as it was
    std::string hex((size_t)count * 2 + 1, '\0');
    bytestohex((const uint8_t*)argv[1], count, hex.data(), count);
    oxlinSetResult(interp, hex.c_str(), count * 2);
    return OXLIN_OK;
}

int oxlinCommandFromhex(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    const char* hex = argv[1];
    // A leading "0x" or "0X" is skipped before decoding.
    if (hex[0] == '0' && text_lower(hex[1]) == 'x') hex += 2;
    size_t len = strlen(hex);
    if (len <= 1) return OXLIN_ERROR;  // silently, the result as it was
    // Two hex digits make one byte, rounded up, plus a terminating NUL: 5 digits give room for 3 +
    // 1 bytes.
    std::string bytes((len + 1) / 2 + 1, '\0');
    hextobytes(hex, bytes.data(), (int32_t)bytes.size());
    oxlinSetResult(interp, bytes.c_str(), 0);  // up to the first NUL
    return OXLIN_OK;
}
