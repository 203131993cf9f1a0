// Building texts from texts: the string subcommands repeat, reverse, replace
// and range, and the command tab.
#include <cstdlib>

#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/strops.h"
#include "interp/wordloan.h"

namespace {

// count copies of c with sep between them, as the result. 1 when the text
// does not fit in memory.
int repeat_result(OxlinInterp* interp, char c, int32_t count, const char* sep) {
    // A count below 1 or a NUL character gives an empty result and success (0), so nothing is
    // allocated.
    if (count < 1 || !c) {
        text_result(interp, "");
        return 0;
    }
    size_t seplen = strlen(sep);
    size_t n = (size_t)count;
    // n copies and n-1 separators between them: count 3 with sep ", " gives 3 + 2*2 = 7 bytes, "x,
    // x, x".
    size_t total = n + (n - 1) * seplen;
    char* buf = (char*)malloc(total + 1);
    // When the buffer cannot be had, the result is empty and the return value 1 marks the failure.
    if (!buf) {
        text_result(interp, "");
        return 1;
    }
    // With no separator the copies lie side by side, so one memset fills them.
    if (seplen == 0) {
        memset(buf, c, n);
    } else {
        char* q = buf;
        for (size_t i = 0; i < n; i++) {
            // A separator goes before every copy but the first, which keeps the trailing end free
            // of one.
            if (i) {
                memcpy(q, sep, seplen);
                q += seplen;
            }
            *q++ = c;
        }
    }
    buf[total] = 0;
    text_result(interp, buf, total);
    free(buf);
    return 0;
}

}  // namespace

int oxlinStringRepeat(OxlinInterp* interp, int argc, char** argv) {
    // Only the first character of the text word is repeated: "abc" with count 3 gives "aaa". A
    // missing count means 1 and a missing separator means none.
    int32_t count = argc >= 4 ? text_leadint(argv[3]) : 1;
    const char* sep = argc >= 5 ? argv[4] : "";
    return repeat_result(interp, argv[2][0], count, sep);
}

int oxlinStringReverse(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* var = nullptr;
    char* text = oxlinStringText(interp, argc, argv, 4, &var);
    size_t len = strlen(text);
    // Swaps from both ends inward: for "abcd", a swaps with d and b with c, then i=2, j=2 stops.
    // An odd length leaves the middle byte in place.
    for (size_t i = 0, j = len; i + 1 < j; i++, j--) {
        char t = text[i];
        text[i] = text[j - 1];
        text[j - 1] = t;
    }
    // The swap was done in the text itself, so a variable's value has changed and is marked so.
    if (var) text_changed(var, 1);
    text_result(interp, text, len);
    return 0;
}

int oxlinStringReplace(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(51067);
    // With six or more words and "-glob" last, the text word comes back unchanged.
    if (argc >= 6 && text_eqi(argv[argc - 1], "-glob")) {
        text_result(interp, argv[2]);
        return 0;
    }
    char* text = nullptr;
    // The text is copied into a buffer of its own for replaces_all_dynamic to work on, and a null
    // buffer afterwards gives an empty result.
    strappend(&text, argv[2], 0);
    replaces_all_dynamic(&text, argv[3], argv[4]);
    text_result(interp, text ? text : "");
    strfree(&text);
    return 0;
}

int oxlinStringRange(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(51068);
    const char* text = argv[2];
    int32_t len = (int32_t)oxlinWordLength(interp, argc, argv, 2);
    int32_t first = text_leadint(argv[3]);
    bool last_end = first >= 0 && text_eqi(argv[4], "end");
    int32_t last = first >= 0 && !last_end ? text_leadint(argv[4]) : 0;
    int32_t from = 0, count = 0;
    switch (oxlinStringRangeOf(len, first, last_end, last, &from, &count)) {
    case OXLIN_RANGE_BAD_FIRST:
    case OXLIN_RANGE_BAD_LAST:
        // The word named as invalid is the fourth when first is negative, otherwise the fifth.
        oxlinReportError(interp, "%s: Invalid argument '%s'\r\n", argv[0], argv[first < 0 ? 3 : 4]);
        return 1;
    case OXLIN_RANGE_EMPTY:
        text_result(interp, "");
        return 0;
    default:
        // The piece lies in a word, never in the result.
        oxlinSetShortResult(interp, text + from, (uint32_t)count);
        return 0;
    }
}

int oxlinCommandTab(OxlinInterp* interp, int argc, char** argv, void*) {
    int32_t count = argc >= 2 ? text_leadint(argv[1]) : 1;
    // A count below 1 still gives one space, so tab 0 answers " ".
    if (count < 1) count = 1;
    return repeat_result(interp, ' ', count, "");
}
