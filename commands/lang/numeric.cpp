// Number conversions and casts, tests, random numbers, grouping and the
// character commands chr and asc.
#include <strings.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "commands/lang/numbermodel.h"
#include "commands/lang/numeric.h"
#include "commands/lang/numresult.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "incw/random.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// A word read by the radix rules; 1 after reporting an "&" word of no known radix.
int read_radix(OxlinInterp* interp, char** argv, int i, int64_t* value) {
    int unknown = 0;
    *value = oxlinRadixInt64(oxlinWord(argv, i), &unknown);
    if (unknown) {
        oxlinReportError(interp, "%s: Unknown type %s\r\n", argv[0], oxlinWord(argv, i));
        return OXLIN_ERROR;
    }
    return OXLIN_OK;
}

bool is_radix_literal(const char* t) {
    if (t[0] == '0' && strchr("xXbBoO", t[1]) && t[1]) return true;
    return t[0] == '&' && t[1] && strchr("hHbB", t[1]);
}

}  // namespace

// Negative values from hextoint64 become 0, so this command never prints a negative number.
int oxlinCommandHextoint(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int64_t v = hextoint64(oxlinWord(argv, 1));
    if (v < 0) v = 0;
    return oxlinSetNumResult(interp, "%I64i", v);
}

// The command name picks the target type. The word is read once by the radix rules, and the C cast
// then keeps only the bits of that width: "char" with 200 gives -56, and "uchar" with 300 gives
// 44.
int oxlinCommandTypeCast(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5501);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int64_t v;
    // An unknown "&" radix has already been reported by read_radix, so only the error code is
    // passed on.
    if (read_radix(interp, argv, 1, &v) != OXLIN_OK) return OXLIN_ERROR;
    const char* cast = argv[0];
    const char* text = oxlinWord(argv, 1);
    if (!strcasecmp(cast, "char")) return oxlinSetNumResult(interp, "%i", (int)(int8_t)v);
    if (!strcasecmp(cast, "uchar")) return oxlinSetNumResult(interp, "%i", (int)(uint8_t)v);
    if (!strcasecmp(cast, "short")) return oxlinSetNumResult(interp, "%i", (int)(int16_t)v);
    if (!strcasecmp(cast, "ushort")) return oxlinSetNumResult(interp, "%i", (int)(uint16_t)v);
    // "long" and "ulong" are always cut to 32 bits here, whatever size the platform's long has.
    if (!strcasecmp(cast, "long")) return oxlinSetNumResult(interp, "%li", (int32_t)v);
    if (!strcasecmp(cast, "ulong")) return oxlinSetNumResult(interp, "%lu", (uint32_t)v);
    if (!strcasecmp(cast, "uint") || !strcasecmp(cast, "unsigned"))
        return oxlinSetNumResult(interp, "%I64u", (uint64_t)v);
    // For "float" and "double", a radix literal or a word without a '.' uses the integer already
    // read. Any other word is read again as a decimal so its fractional digits are kept: "3.75"
    // gives 3.750000000000000.
    if (!strcasecmp(cast, "float") || !strcasecmp(cast, "double")) {
        double d = is_radix_literal(text) || !strchr(text, '.') ? (double)v : oxlinLeadingNumber(text);
        return oxlinSetNumResult(interp, "%.15f", d);
    }
    // Any cast name not matched above also ends here.
    return oxlinSetNumResult(interp, "%I64i", v);  // int, wide, signed
}

// Gives 1 only when every word's leading integer is nonzero; the loop stops at the first zero.
int oxlinCommandAll(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    for (int i = 1; i < argc; i++)
        if (oxlinLeadingInteger(oxlinWord(argv, i)) == 0) return oxlinSetNumResult(interp, "0");
    return oxlinSetNumResult(interp, "1");
}

// Gives 1 as soon as any word's leading integer is nonzero, and 0 when none is.
int oxlinCommandAny(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    for (int i = 1; i < argc; i++)
        if (oxlinLeadingInteger(oxlinWord(argv, i)) != 0) return oxlinSetNumResult(interp, "1");
    return oxlinSetNumResult(interp, "0");
}

// Tests whether VALUE lies within PERCENT (default 10) percent of TARGET, bounds included: value
// 105 with target 100 gives the range 90..110 and the result 1.
int oxlinCommandInrange(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    int64_t value = oxlinLeadingWide(oxlinWord(argv, 1));
    int32_t target = oxlinLeadingInteger(oxlinWord(argv, 2));
    double percent = argc > 3 ? oxlinLeadingNumber(oxlinWord(argv, 3)) : 10.0;
    // A negative percent becomes 0, so the range shrinks to TARGET alone.
    if (percent < 0) percent = 0;
    // Truncated towards zero; kept inside a range where TARGET +/- delta
    // cannot overflow.
    double d = std::trunc(percent * 0.01 * target);
    // Converting a double outside the int64_t range is undefined, so d is clamped before the cast;
    // a huge percent such as 1e300 ends as a delta of 2^62.
    constexpr double limit = 4611686018427387904.0;  // 2^62
    int64_t delta = d > limit ? (int64_t)limit : d < -limit ? -(int64_t)limit : (int64_t)d;
    int64_t a = (int64_t)target - delta, b = (int64_t)target + delta;
    // A negative target gives a negative delta: target -100 gives a = -90 and b = -110, so the
    // bounds are swapped to -110..-90.
    if (a > b) std::swap(a, b);
    return oxlinSetNumResult(interp, value >= a && value <= b ? "1" : "0");
}

// "sbool" maps a nonzero leading integer to -1 and zero to 0. Every other name maps the words
// "true" and "false" to 1 and 0, and numbers to the words "true" and "false".
int oxlinCommandBool(OxlinInterp* interp, int argc, char** argv, void*) {
    if (!strcmp(argv[0], "sbool")) {
        if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
        return oxlinSetNumResult(interp, oxlinLeadingInteger(oxlinWord(argv, 1)) ? "-1" : "0");
    }
    // With no argument the command name itself is tested: a command named "true" gives 1, "false"
    // gives 0, and any other name gives "false".
    const char* tested = argc > 1 ? oxlinWord(argv, 1) : argv[0];
    if (!strcasecmp(tested, "true")) return oxlinSetNumResult(interp, "1");
    if (!strcasecmp(tested, "false")) return oxlinSetNumResult(interp, "0");
    if (argc < 2) return oxlinSetNumResult(interp, "false");
    return oxlinSetNumResult(interp, oxlinLeadingInteger(tested) ? "true" : "false");
}

int oxlinCommandFib(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5502);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t n = oxlinLeadingInteger(oxlinWord(argv, 1));
    // Indexes of 94 and above are refused with an overflow message before fibiter runs; negative
    // indexes count as 0.
    if (n >= 94) {
        oxlinReportError(interp, "%s: %li Overflow\r\n", argv[0], n);
        return OXLIN_ERROR;
    }
    if (n < 0) n = 0;
    return oxlinSetNumResult(interp, "%I64i", (int64_t)fibiter(n));
}

int oxlinCommandBit(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5503);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    // Only the subcommand "invert" is accepted; any other word fails without a message.
    if (strcmp(oxlinWord(argv, 1), "invert") != 0) return OXLIN_ERROR;
    int64_t v;
    if (read_radix(interp, argv, 2, &v) != OXLIN_OK) return OXLIN_ERROR;
    int width = 64;
    // Width flags may appear anywhere after the value, and the last one wins; unknown words are
    // ignored and the default stays 64.
    for (int i = 3; i < argc; i++) {
        const char* w = oxlinWord(argv, i);
        if (!strcmp(w, "-8")) width = 8;
        else if (!strcmp(w, "-16")) width = 16;
        else if (!strcmp(w, "-32")) width = 32;
        else if (!strcmp(w, "-64")) width = 64;
    }
    switch (width) {
    // Each cast keeps only the low bits of the chosen width before those bits are reversed.
    case 8: return oxlinSetNumResult(interp, "%u", (unsigned)reversebits8((uint8_t)v));
    case 16: return oxlinSetNumResult(interp, "%u", (unsigned)reversebits16((uint16_t)v));
    case 32: return oxlinSetNumResult(interp, "%lu", reversebits32((uint32_t)v));
    default: return oxlinSetNumResult(interp, "%I64u", reversebits64((uint64_t)v));
    }
}

int oxlinCommandRnd(OxlinInterp* interp, int argc, char** argv, void*) {
    // Exactly two bounds are needed; any other count is an argument error.
    if (argc != 3) return oxlinWrongArgs(interp, argc, argv);
    // The magnitudes of the bounds.
    int32_t lo = oxlinLeadingInteger(oxlinWord(argv, 1)), hi = oxlinLeadingInteger(oxlinWord(argv, 2));
    // -2147483648 has no positive counterpart: its magnitude counts as the
    // largest one.
    lo = lo == INT32_MIN ? INT32_MAX : lo < 0 ? -lo : lo;
    hi = hi == INT32_MIN ? INT32_MAX : hi < 0 ? -hi : hi;
    return oxlinSetNumResult(interp, "%li", mtrange(lo, hi));
}

// The last value rndseq returned; it is kept across calls and starts at 0.
static int64_t _rndseq_previous = 0;

int oxlinCommandRndseq(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 3) return oxlinWrongArgs(interp, argc, argv);
    uint32_t lo = (uint32_t)oxlinLeadingInteger(oxlinWord(argv, 1));
    uint32_t hi = (uint32_t)oxlinLeadingInteger(oxlinWord(argv, 2));
    // The bounds are taken as unsigned, so a negative bound such as -1 (4294967295) is clamped to
    // 2147483647 as well. This keeps both casts back to int32_t non-negative.
    if (lo >= 2147483647u) lo = 2147483647u;
    if (hi >= 2147483647u) hi = 2147483647u;
    int32_t draw = mtrange((int32_t)lo, (int32_t)hi);
    // Draws up to 1000 more times to avoid repeating the previous result. A range holding a single
    // value gives up and returns the repeat.
    for (int i = 0; i < 1000 && draw == _rndseq_previous; i++) draw = mtrange((int32_t)lo, (int32_t)hi);
    _rndseq_previous = draw;
    return oxlinSetNumResult(interp, "%li", draw);
}

int oxlinCommandSrand(OxlinInterp*, int argc, char** argv, void*) {
    // Without an argument the generator is seeded with 0; no result is set.
    seedrand(argc > 1 ? oxlinLeadingInteger(oxlinWord(argv, 1)) : 0);
    return OXLIN_OK;
}

int oxlinCommandComma(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int decimals = 2;
    char separator = ',';
    // "-round N" sets the decimals (default 2, negative counts become 0). The loop stops before
    // the last word, so a trailing "-round" with no count is ignored.
    for (int i = 2; i < argc - 1; i++) {
        if (!strcmp(oxlinWord(argv, i), "-round")) {
            decimals = oxlinLeadingInteger(oxlinWord(argv, i + 1));
            if (decimals < 0) decimals = 0;
        }
    }
    // Word 2 gives the separator, first character only, unless that word is "-round": "comma
    // 1234567.891 . -round 1" uses '.' and 1 decimal.
    if (argc > 2 && strcmp(oxlinWord(argv, 2), "-round") != 0) separator = oxlinWord(argv, 2)[0];
    char buf[256];
    char* text = commaformat(oxlinWord(argv, 1), buf, decimals, separator, 3, 0);
    // A NULL from commaformat leaves an empty result.
    oxlinSetResult(interp, text ? text : "", -1);
    return OXLIN_OK;
}

int oxlinCommandChr(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5504);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* w = oxlinWord(argv, 1);
    int64_t code;
    // "0x"/"0X" words are read as hexadecimal, "0b"/"0B" as binary and only a lower-case "0o" as
    // octal; any other word is read as its leading integer.
    if (w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) code = hextoint32(w);
    else if (w[0] == '0' && (w[1] == 'b' || w[1] == 'B')) code = bintoint64(w);
    else if (w[0] == '0' && w[1] == 'o') code = octtoint64(w);
    else code = oxlinLeadingInteger(w);
    // The optional offset is cut to a byte first, so an offset of 300 adds 44.
    if (argc == 3) code += (uint8_t)oxlinLeadingInteger(oxlinWord(argv, 2));
    // Only codes above 255 are refused. A negative code keeps its low byte (-1 gives character
    // 255), and code 0 gives an empty result because the character is the terminator.
    if (code > 255) {
        oxlinReportError(interp, "%s: Overflow in '%s'\r\n", "chr", w);
        return OXLIN_ERROR;
    }
    char c[2] = {(char)(uint8_t)code, 0};
    oxlinSetResult(interp, c, -1);
    return OXLIN_OK;
}

int oxlinCommandAsc(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    const char* w = oxlinWord(argv, 1);
    // A leading backslash is skipped, so "\A" gives 65. An empty word, or a lone backslash, gives
    // 0 from the terminator.
    uint8_t c = (uint8_t)(w[0] == '\\' ? w[1] : w[0]);
    return oxlinSetNumResult(interp, "%u", (unsigned)c);
}
