// setl, setr, setc and mid: text written over a variable's own characters,
// never changing its length.
#include <cstring>

#include "commands/data/data.h"
#include "commands/data/edits.h"
#include "interp/guard.h"
#include "interp/numread.h"

// Writes count characters of text over the value from at; on a link the
// value goes along the chain.
static void overwrite(OxlinVar* v, size_t at, const char* text, size_t count) {
    // A zero count returns before the variable is marked as edited.
    if (!count) return;
    // No terminator is written, so callers must keep at + count within the value's length.
    memcpy(v->val + at, text, count);
    oxlinEditedInPlace(v);
}

static size_t length_of(const OxlinVar* v) { return v->val ? strlen(v->val) : 0; }

static int setl_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = oxlinEditTarget(interp, argv[0], argv[1]);
    if (!v) return OXLIN_ERROR;
    // setl writes the first min(lt, n) characters at the start, yet returns lt: "hello" with
    // "abcdefg" becomes "abcde" and gives 7.
    size_t n = length_of(v), lt = strlen(argv[2]);
    if (!n) {
        oxlinReportError(interp, "%s: Target string is empty\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    overwrite(v, 0, argv[2], lt < n ? lt : n);
    return oxlinSetIntResult(interp, (int64_t)lt);
}

static int setr_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = oxlinEditTarget(interp, argv[0], argv[1]);
    if (!v) return OXLIN_ERROR;
    size_t n = length_of(v), lt = strlen(argv[2]);
    // A text longer than the value covers all of it from its own start and returns n; otherwise
    // the value's last lt characters are replaced: "hello" with "XY" becomes "helXY" and gives 2.
    if (n < lt) {
        overwrite(v, 0, argv[2], n);
        return oxlinSetIntResult(interp, (int64_t)n);
    }
    overwrite(v, n - lt, argv[2], lt);
    return oxlinSetIntResult(interp, (int64_t)lt);
}

static int setc_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = oxlinEditTarget(interp, argv[0], argv[1]);
    if (!v) return OXLIN_ERROR;
    size_t lt = strlen(argv[2]);
    int64_t width = argc > 3 ? oxlinLeadingWide(argv[3]) : 0;
    // argv[3] limits the text only when it lies between 1 and lt; any other width uses the whole
    // text.
    size_t taken = width > 0 && (uint64_t)width <= lt ? (size_t)width : lt;
    size_t n = length_of(v);
    if (!n) return oxlinSetResult(interp, "0", 0);
    size_t count = taken < n ? taken : n;
    // The written part is centred with the odd character to the right: "abcdefg" with "XYZ" starts
    // at 2, giving "abXYZfg".
    overwrite(v, (n - count) / 2, argv[2], count);
    return oxlinSetIntResult(interp, (int64_t)taken);
}

static int mid_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = oxlinEditTarget(interp, argv[0], argv[1]);
    if (!v) return OXLIN_ERROR;
    int64_t n = (int64_t)length_of(v);
    int64_t position = oxlinLeadingWide(argv[3]);
    // Positions are 1-based and raised to 1; "hello" with "XYZ" at 4 clips count to 5 + 1 - 4 = 2,
    // giving "helXY" and 2.
    if (position < 1) position = 1;
    if (position > n) {
        oxlinReportError(interp, "%s: Bounds error. Insert position %I64i in string length %I64i\r\n",
                         argv[0], position, n);
        return OXLIN_ERROR;
    }
    int64_t count = (int64_t)strlen(argv[2]);
    if (count > n + 1 - position) count = n + 1 - position;
    if (argc > 4) {
        int64_t limit = oxlinLeadingWide(argv[4]);
        if (count > limit) count = limit;
    }
    // An empty text or a limit of zero or less returns OXLIN_OK without setting a count.
    if (count <= 0) return OXLIN_OK;
    overwrite(v, (size_t)position - 1, argv[2], (size_t)count);
    return oxlinSetIntResult(interp, count);
}

int oxlinCommandSetl(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4151);
    return oxlinGuarded("oxlinCommandSetl", [&] { return setl_command(interp, argc, argv); });
}

int oxlinCommandSetr(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4152);
    return oxlinGuarded("oxlinCommandSetr", [&] { return setr_command(interp, argc, argv); });
}

int oxlinCommandSetc(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4153);
    return oxlinGuarded("oxlinCommandSetc", [&] { return setc_command(interp, argc, argv); });
}

int oxlinCommandMid(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4154);
    return oxlinGuarded("oxlinCommandMid", [&] { return mid_command(interp, argc, argv); });
}
