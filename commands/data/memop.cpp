// malloc, free, memcpy and memset: blocks of bytes and raw writes.
#include <cstdlib>
#include <cstring>

#include "commands/data/data.h"
#include "interp/blocks.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"

// Reports the generic invalid-arguments message under the command's own name and returns
// OXLIN_ERROR, so callers can return its value directly.
static int invalid_arguments(OxlinInterp* interp, char** argv) {
    oxlinReportError(interp, "%s: %s argument(s)\r\n", argv[0], "Invalid");
    return OXLIN_ERROR;
}

static int malloc_command(OxlinInterp* interp, char** argv) {
    int64_t n = oxlinLeadingWide(argv[1]);
    // Sizes from 1 to OXLIN_MAX_BLOCK are accepted, and one byte more than asked is allocated
    // (malloc 16 requests 17); an address of 0, whether from a bad size or from the allocator, is
    // reported as an invalid argument.
    uint32_t address = n >= 1 && n <= OXLIN_MAX_BLOCK ? oxlinBlockAlloc(OXLIN_BLOCK_HEAP, n + 1) : 0;
    if (!address) {
        oxlinReportError(interp, "%s: %s argument '%s'\r\n", argv[0], "Invalid", argv[1]);
        return OXLIN_ERROR;
    }
    return oxlinSetIntResult(interp, address);
}

static int free_command(OxlinInterp* interp, char** argv) {
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    // When argv[1] names a plain variable, the address is read from its value and the variable is
    // set to "0" after a successful free; otherwise argv[1] is itself the address.
    bool held = v && v->type == OXLIN_VAR_AUTO;
    int64_t address = oxlinLeadingWide(held ? (v->val ? v->val : "") : argv[1]);
    if (!oxlinBlockFree(address, OXLIN_BLOCK_HEAP)) {
        oxlinSetResult(interp, "0", 0);
        oxlinReportError(interp, "free: Bad argument\r\n");
        return OXLIN_ERROR;
    }
    if (held) oxlinSetVar(interp, argv[1], "0", -1);
    return oxlinSetResult(interp, "1", 0);
}

static int memcpy_command(OxlinInterp* interp, int argc, char** argv) {
    int64_t to = oxlinLeadingWide(argv[1]), from = oxlinLeadingWide(argv[2]);
    int64_t length = oxlinLeadingWide(argv[3]);
    bool terminate = argc > 4 && strcmp(argv[4], "-t") == 0;
    // With -t the length includes a terminator: memcpy d s 5 -t copies 4 bytes, writes 0 at d+4
    // and still returns 5.
    int64_t n = terminate ? length - 1 : length;
    OxlinSpan src, dst;
    // Both spans are resolved for their full lengths before any byte moves, so a bad range writes
    // nothing; n < 1 rejects a length of 0, or of 1 with -t.
    if (to <= 0 || from <= 0 || n < 1 || !oxlinBlockResolve(from, n, &src) || !src.bytes ||
        !oxlinBlockResolve(to, terminate ? n + 1 : n, &dst) || !dst.bytes) {
        oxlinReportError(interp, "%s: Error in arguments\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    // memmove keeps overlapping source and destination ranges correct.
    memmove(dst.bytes, src.bytes, (size_t)n);
    if (terminate) dst.bytes[n] = 0;
    return oxlinSetIntResult(interp, length);
}

// memset on a named variable: its value becomes count fill bytes and a
// terminator, in its own buffer when that is large enough.
static int fill_variable(OxlinInterp* interp, char** argv, OxlinVar* v, char fill, int64_t count) {
    if (v->type != OXLIN_VAR_AUTO || v->is_constant || count > OXLIN_MAX_BLOCK) return invalid_arguments(interp, argv);
    // Room is the larger of the capacity and the current text plus its terminator: "abc" with
    // capacity 0 gives room 4, so count 3 fits in place but count 4 needs a new buffer of 5.
    int64_t text = v->val ? (int64_t)strlen(v->val) + 1 : 0;
    int64_t room = (int64_t)v->capacity > text ? (int64_t)v->capacity : text;
    if (room < count + 1) {
        char* grown = (char*)malloc((size_t)count + 1);
        if (!grown) return invalid_arguments(interp, argv);
        memset(grown, fill, (size_t)count);
        grown[count] = 0;
        oxlinTakeValue(v, grown, (uint32_t)count + 1);
    } else {
        memset(v->val, fill, (size_t)count);
        v->val[count] = 0;
        oxlinForgetLength(v);
    }
    v->size = (int32_t)count;
    v->changed = 1;
    return oxlinSetIntResult(interp, count);
}

static int memset_command(OxlinInterp* interp, char** argv) {
    int64_t count = oxlinLeadingWide(argv[3]);
    if (count < 1) return invalid_arguments(interp, argv);
    // The fill is the first character of argv[2]; an empty word fills with byte 0.
    char fill = argv[2][0];
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    // An existing variable of that name is filled in preference to reading argv[1] as an address.
    if (v) return fill_variable(interp, argv, v, fill, count);
    int64_t address = oxlinLeadingWide(argv[1]);
    OxlinSpan span;
    if (address <= 0 || !oxlinBlockResolve(address, count, &span) || !span.bytes) {
        oxlinSetResult(interp, "0", 0);
        oxlinReportError(interp, "%s: Address %s not found\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    memset(span.bytes, fill, (size_t)count);
    return oxlinSetIntResult(interp, count);
}

static int memop_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4137);
    const char* op = argv[0];
    // Each operation checks its own word count: malloc and memcpy accept extra words, free and
    // memset need exactly two and four.
    if (strcmp(op, "malloc") == 0 && argc >= 2) return malloc_command(interp, argv);
    if (strcmp(op, "free") == 0 && argc == 2) return free_command(interp, argv);
    if (strcmp(op, "memcpy") == 0 && argc >= 4) return memcpy_command(interp, argc, argv);
    if (strcmp(op, "memset") == 0 && argc == 4) return memset_command(interp, argv);
    return invalid_arguments(interp, argv);
}

int oxlinCommandMemOp(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("Heap or pointer exception", [&] { return memop_command(interp, argc, argv); });
}
