// Radix conversions: inttohex, inttooct, inttobin, bintoint, octtoint,
// convbase and baseconv.
#include <cstdlib>
#include <string>

#include "commands/lang/conversions.h"
#include "commands/lang/textutil.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// The value of a word by its radix prefix: "0x" or "&h" (either case)
// hexadecimal by hextoint32, "0b" or "&b" binary, "0o" (lower case only)
// octal, each cut to 32 bits and sign-extended; any other word is its leading
// 64-bit integer. (The operators read radix words otherwise.)
int64_t radix_word(const char* w) {
    char letter = w[0] ? text_lower(w[1]) : 0;
    if ((w[0] == '0' || w[0] == '&') && letter == (w[0] == '0' ? 'x' : 'h')) return hextoint32(w);
    if ((w[0] == '0' || w[0] == '&') && letter == 'b') return (int32_t)(uint32_t)bintoint64(w);
    if (w[0] == '0' && w[1] == 'o') return (int32_t)(uint32_t)octtoint64(w);
    return oxlinLeadingWide(w);
}

// Sets the result to a heap text and frees it; 1 for NULL.
int heap_result(OxlinInterp* interp, char* text) {
    if (!text) return OXLIN_ERROR;
    oxlinSetResult(interp, text, 0);
    strfree(&text);
    return OXLIN_OK;
}

// The base word of convbase and baseconv, or 0 after the message.
int read_base(OxlinInterp* interp, char** argv) {
    int32_t base = oxlinLeadingInteger(argv[2]);
    if (base >= 2 && base <= 16) return base;
    oxlinReportError(interp, "%s: Base 2 to 16 only\r\n", argv[0]);
    return 0;
}

}  // namespace

int oxlinCommandInttohex(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool noprefix = false, full = false;
    for (int i = 1; i < argc; i++) {
        if (text_eqi(argv[i], "-noprefix")) noprefix = true;
        if (text_eqi(argv[i], "-full")) full = true;
    }
    static const char* const forms[2][2] = {{"0x%I64x", "%I64x"}, {"0x%16.16I64x", "%16.16I64x"}};
    std::string text = formatstr(forms[full][noprefix], radix_word(argv[1]));
    oxlinSetResult(interp, text.c_str(), (int)text.size());
    return OXLIN_OK;
}

int oxlinCommandInttooct(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    return heap_result(interp, int64tooct(radix_word(argv[1]), 1));
}

int oxlinCommandInttobin(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool noprefix = false, full = false;
    for (int i = 2; i < argc; i++) {
        if (text_eqi(argv[i], "-noprefix")) noprefix = true;
        if (text_eqi(argv[i], "-full")) full = true;
    }
    char bits[65];
    int64tobin(radix_word(argv[1]), bits, 64);
    const char* digits = bits;
    if (!full) {
        while (*digits == '0') digits++;
        if (!*digits) digits = "0";
    }
    std::string text = noprefix ? digits : std::string("0b") + digits;
    oxlinSetResult(interp, text.c_str(), (int)text.size());
    return OXLIN_OK;
}

int oxlinCommandBintoint(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    const char* w = argv[1];
    if (w[0] == '0' && text_lower(w[1]) == 'b') w += 2;
    std::string text = formatstr("%I64u", (uint64_t)bintoint64(w));
    oxlinSetResult(interp, text.c_str(), (int)text.size());
    return OXLIN_OK;
}

int oxlinCommandOcttoint(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinSetIntResult(interp, octtoint64(argv[1]));
}

int oxlinCommandConvbase(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 3) return oxlinWrongArgs(interp, argc, argv);
    int base = read_base(interp, argv);
    if (!base) return OXLIN_ERROR;
    return oxlinSetIntResult(interp, basetoint64(argv[1], base));
}

int oxlinCommandBaseconv(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    int base = read_base(interp, argv);
    if (!base) return OXLIN_ERROR;
    bool upper = false;
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], "-ucase") == 0) upper = true;
    char* digits = int64tobase((uint64_t)oxlinLeadingWide(argv[1]), base, 0);
    if (digits && !upper)
        for (char* p = digits; *p; p++) *p = text_lower(*p);
    return heap_result(interp, digits);
}
