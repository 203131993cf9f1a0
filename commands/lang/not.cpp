// The one-operand operators: ! (logical not) and ~ (bitwise complement).
#include <strings.h>

#include <cstring>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "incw/numbers.h"
#include "interp/interp.h"

// "0x" followed by hexadecimal digits only.
static bool is_hex_literal(const char* t) {
    return t[0] == '0' && (t[1] == 'x' || t[1] == 'X') && t[2] && ishexstring(t + 2);
}

int oxlinCommandNot(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool unsigned_mode = false;
    for (int i = 2; i < argc; i++)
        if (strcasecmp(argv[i], "-unsigned") == 0) unsigned_mode = true;
    // More than one operand word is accepted only when -unsigned is among them, so "! 5 x" fails
    // while "! 5 -unsigned x" runs.
    if (argc >= 3 && !unsigned_mode) return oxlinWrongArgs(interp, argc, argv);
    const char* t = argv[1];
    // An empty operand gives 1 for both ! and ~.
    if (!*t) {
        oxlinSetResult(interp, "1", 1);
        return OXLIN_OK;
    }
    if (!isnumber(t) && !is_hex_literal(t)) {
        oxlinReportError(interp, "%s: Invalid argument '%s' (expected a number)\r\n", argv[0], t);
        return OXLIN_ERROR;
    }
    int64_t v = oxlinRadixInt64(t, nullptr);
    const char* w = argv[0];
    int64_t r = 0;
    // Any command word other than "!" or "~" gives 0.
    if (w[0] == '!' && !w[1]) r = v == 0 ? 1 : 0;
    else if (w[0] == '~' && !w[1]) r = ~v;
    char buf[OXLIN_INT_TEXT];
    // ~ 5 gives -6, or 18446744073709551610 with -unsigned, which prints the same 64 bits as
    // unsigned.
    int n = unsigned_mode ? oxlinUInt64Text(buf, (uint64_t)r) : oxlinInt64Text(buf, r);
    oxlinSetResult(interp, buf, n);
    return OXLIN_OK;
}
