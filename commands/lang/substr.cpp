// Pieces of texts: the commands mids, left, right and trunc.
#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "incw/numbers.h"
#include "interp/interp.h"
#include "interp/wordloan.h"

namespace {

// The text of left and right: the word itself with three words; with more,
// the value of the plain variable the second word names when the last word
// is "-var", and the empty text otherwise.
// *len becomes its length.
const char* edge_text(OxlinInterp* interp, int argc, char** argv, size_t* len) {
    *len = 0;
    // With exactly three words the text is the word itself, and its length comes from
    // oxlinWordLength on word 1 rather than from strlen.
    if (argc == 3) {
        *len = oxlinWordLength(interp, argc, argv, 1);
        return argv[1];
    }
    // More than three words without a trailing "-var" gives the empty text with length 0, so left
    // and right then answer the empty text whatever the count.
    if (strcmp(argv[argc - 1], "-var") != 0) return "";
    OxlinVar* v = text_plainvar(interp, argv[1]);
    if (!v || !v->val) return "";
    *len = oxlinValueLength(v);
    return v->val;
}

}  // namespace

int oxlinCommandMids(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51071);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    int words = argc;
    const char* text = argv[1];
    size_t length;
    // A trailing "-var" reads the plain variable the second word names and drops "-var" from the
    // word count, so the optional count is argv[3] only when five or more words remain.
    if (argc >= 4 && strcmp(argv[argc - 1], "-var") == 0) {
        words--;
        OxlinVar* v = text_plainvar(interp, argv[1]);
        text = (v && v->val) ? v->val : "";
        length = *text ? oxlinValueLength(v) : 0;
    } else {
        length = oxlinWordLength(interp, argc, argv, 1);
    }
    if (!*text) {
        oxlinReportError(interp, "%s %s: Invalid argument\r\n", argv[0], argv[1]);
        return 1;
    }
    int32_t len = (int32_t)length;
    int32_t start = text_leadint(argv[2]);
    if (start == 0) start = 1;
    if (start < 0 || start > len) {
        oxlinReportError(interp, "%s: Start position %i is < 1 or > string length of %li\r\n",
                         argv[0], (int)start, len);
        return 1;
    }
    // Positions are 1-based: for "hello" and start 2, rest is 5 - 2 + 1 = 4. A missing count takes
    // all of rest, a negative count becomes 0 and a larger one is cut to rest.
    int32_t rest = len - start + 1;
    int32_t count = words >= 4 ? text_leadint(argv[3]) : rest;
    if (count < 0) count = 0;
    if (count > rest) count = rest;
    text_result(interp, text + start - 1, (size_t)count);
    return 0;
}

// left and right: the first or the last COUNT characters.
static int edge_command(OxlinInterp* interp, int argc, char** argv, bool from_right) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    size_t length;
    const char* text = edge_text(interp, argc, argv, &length);
    int32_t len = (int32_t)length;
    // The count is clamped to 0..len, e.g. "hello" with 3 gives "hel" from the left and, starting
    // len - count = 2 bytes in, "llo" from the right.
    int32_t count = text_leadint(argv[2]);
    if (count < 0) count = 0;
    if (count > len) count = len;
    text_result(interp, from_right ? text + len - count : text, (size_t)count);
    return 0;
}

int oxlinCommandLeft(OxlinInterp* interp, int argc, char** argv, void*) {
    return edge_command(interp, argc, argv, false);
}

int oxlinCommandRight(OxlinInterp* interp, int argc, char** argv, void*) {
    return edge_command(interp, argc, argv, true);
}

int oxlinCommandTrunc(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51072);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* number = argv[1];
    if (!isnumber(number) && !isinteger(number)) {
        oxlinReportError(interp, "%s: Expected real number. Got %s\r\n", argv[0], number);
        return 1;
    }
    const char* point = strchr(number, '.');
    if (!point) {
        text_result(interp, number);
        return 0;
    }
    // Everything up to the point is kept, plus at most places digits after it: "3.14159" with 2
    // gives "3.14", with 0 gives "3.", and a negative count acts as 0.
    int32_t places = text_leadint(argv[2]);
    if (places < 0) places = 0;
    size_t digits = strlen(point + 1);
    if ((size_t)places < digits) digits = (size_t)places;
    text_result(interp, number, (size_t)(point + 1 - number) + digits);
    return 0;
}
