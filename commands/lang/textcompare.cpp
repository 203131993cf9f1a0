// Comparing texts: <=> (the order of two texts), cmp (a part of a text
// against another) and sc (where two texts first differ).
#include <cstring>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/interp.h"

namespace {

// 0 when the texts agree over at most n characters, stopping where either ends.
int compare_part(const char* a, const char* b, size_t n, bool nocase) {
    // Each step compares one byte pair, lowered first with nocase; a difference, or both texts
    // ending together, stops with the byte difference. So "abc" against "abd" over 3 gives 'c' -
    // 'd' = -1, and over 2 gives 0.
    for (; n; n--, a++, b++) {
        unsigned char x = (unsigned char)*a, y = (unsigned char)*b;
        if (nocase) {
            x = (unsigned char)text_lower((char)x);
            y = (unsigned char)text_lower((char)y);
        }
        if (x != y || !x) return (int)x - (int)y;
    }
    return 0;
}

}  // namespace

int oxlinCommandCompare(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    // Texts are ordered bytewise by strcmp, and only its sign is kept, as -1, 0 or 1.
    int c = strcmp(argv[1], argv[2]);
    text_result(interp, c < 0 ? "-1" : (c > 0 ? "1" : "0"));
    return 0;
}

int oxlinCommandCmp(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51101);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool nocase = false;
    for (int i = 3; i < argc; i++)
        if (text_eqi(argv[i], "-nocase")) nocase = true;
    const char* text = argv[1];
    // When text_varvalue finds a value for the first word, that value is compared instead of the
    // word.
    const char* value = text_varvalue(interp, argv[1]);
    if (value) text = value;
    const char* other = argv[2];
    size_t text_len = strlen(text), other_len = strlen(other);
    int32_t start = 1;
    // A fourth word that is not "-nocase" is the 1-based start in the text; below 1 it is
    // reported, with the result set to 0.
    if (argc > 3 && !text_eqi(argv[3], "-nocase")) {
        start = text_leadint(argv[3]);
        if (start < 1) {
            text_result(interp, "0");
            oxlinReportError(interp, "%s: Bad start index %s\r\n", argv[0], argv[3]);
            return 1;
        }
    }
    // The compared length is the shorter text's unless a fifth word gives one, and it is then
    // still cut to the other text's length. E.g. "hello" against "ell" from start 2 compares
    // "ello" with "ell" over 3 and answers 1.
    size_t length = text_len < other_len ? text_len : other_len;
    if (argc > 4 && !text_eqi(argv[4], "-nocase")) {
        int32_t n = text_leadint(argv[4]);
        if (n < 1) {
            text_result(interp, "0");
            oxlinReportError(interp, "%s: Bad compare length %s\r\n", argv[0], argv[4]);
            return 1;
        }
        length = (size_t)n;
    }
    if (length > other_len) length = other_len;
    // A start past the end compares the empty text, which matches only when the length is 0.
    const char* part = (size_t)start <= text_len ? text + start - 1 : "";
    text_result(interp, compare_part(part, other, length, nocase) == 0 ? "1" : "0");
    return 0;
}

int oxlinCommandSc(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51102);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool nocase = false, verbose = false, expand = false;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-nocase") == 0) nocase = true;
        else if (strcmp(argv[i], "-verbose") == 0) verbose = true;
        else if (strcmp(argv[i], "-expand") == 0) expand = true;
    }
    const char* a = argv[1];
    const char* b = argv[2];
    int32_t i = 0;
    while (a[i] && b[i] && (nocase ? upperchar(a[i]) == upperchar(b[i]) : a[i] == b[i])) i++;
    if (!a[i] && !b[i]) {
        if (verbose) out_printf("%s: Strings match at length %li\r\n", argv[0], i);
        text_result(interp, "0");
        return 0;
    }
    if (verbose) {
        if (a[i] && b[i] && expand)
            out_printf("%s: Mismatch at char %li, '%.20s'... != '%20s'...\r\n", argv[0], i + 1, a + i, b + i);
        else if (a[i] && b[i])
            out_printf("%s: Mismatch at char %li, '%c' != '%c'\r\n", argv[0], i + 1, a[i], b[i]);
        else if (a[i])
            out_printf("%s: String length mismatch: lvalue > rvalue, remaining '%.30s'...\r\n", argv[0], a + i);
        else
            out_printf("%s: String length mismatch: lvalue < rvalue, remaining '%.30s'...\r\n", argv[0], b + i);
    }
    // The answer is the 1-based position of the first difference, with a length mismatch counting
    // where the shorter text ends: "abc" against "abd" gives 3, and "ab" against "abc" also gives
    // 3.
    oxlinSetIntResult(interp, i + 1);
    return 0;
}
