// setb: writing a number's bytes, or a member's text, through a pointer
// variable; or pointing it at another variable's value and writing there.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "commands/data/memory.h"
#include "interp/blocks.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/members.h"
#include "interp/numread.h"

namespace {

// One setb call.
struct SetbRun {
    OxlinInterp* interp;
    char** argv;
    OxlinVar* pointer;  // the pointer variable
    std::string text;   // the value text
};

int refuse(SetbRun& run) {
    oxlinSetResult(run.interp, "0", 0);
    oxlinReportError(run.interp, "%s: Failed to dereference address '%s' (%s) for var '%s'\r\n", run.argv[0],
                     run.argv[2], run.text.c_str(), run.argv[1]);
    return OXLIN_ERROR;
}

int done(SetbRun& run) {
    oxlinSetResult(run.interp, run.text.c_str(), (int)run.text.size());
    return OXLIN_OK;
}

// Writes n bytes through the pointer's own address; a member's stay within
// its width.
int write_bytes(SetbRun& run, const void* bytes, int64_t n) {
    OxlinSpan span;
    OxlinVar* p = run.pointer;
    if (p->type == OXLIN_VAR_FIELD && n > p->size) return refuse(run);
    int64_t address = oxlinVarAddress(p);
    if (!oxlinBlockResolve(address, n, &span) || !span.bytes) return refuse(run);
    memcpy(span.bytes, bytes, (size_t)n);
    return done(run);
}

// The value form: the value text is written where the pointer points.
int write_value(SetbRun& run, int kind, int64_t number, int32_t size) {
    OxlinVar* p = run.pointer;
    if (kind == OXLIN_LITERAL_NONE) {
        // Only a member takes a text: its bytes, the terminator when it fits.
        if (p->type != OXLIN_VAR_FIELD) return refuse(run);
        int64_t n = (int64_t)run.text.size() + 1;
        if (p->size >= 1 && n > p->size) n = p->size;
        return write_bytes(run, run.text.c_str(), n);
    }
    int n = size;
    if (size != 1 && size != 2 && size != 4) {
        if (p->size < size) return refuse(run);
        n = 8;
    }
    unsigned char bytes[8];
    oxlinWriteLittle(bytes, n, number);
    return write_bytes(run, bytes, n);
}

// The address form: the pointer comes to hold the address of source's value
// buffer, and the number is written there.
int write_into(SetbRun& run, OxlinVar* source, int64_t number, int32_t size) {
    int n = size == 1 ? 1 : size == 2 ? 2 : size == 4 ? 4 : 8;
    if (n == 1) number = oxlinLeadingWide(run.text.c_str());
    // A pointer's new value would end the very buffer it is to point at.
    if (source == run.pointer) return refuse(run);
    uint32_t address = oxlinAddressOfValue(source);
    OxlinSpan span;
    if (!address || !oxlinBlockResolve(address, n, &span)) return refuse(run);
    if (oxlinSetValue(run.pointer, std::to_string(address).c_str()) != 0) return OXLIN_ERROR;
    run.pointer->changed = 1;
    unsigned char bytes[8];
    oxlinWriteLittle(bytes, n, number);
    memcpy(span.bytes, bytes, (size_t)n);
    return done(run);
}

int setb_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4136);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool value_form = false;
    for (int i = 3; i < argc; i++)
        if (strcasecmp(argv[i], "-value") == 0) value_form = true;
    bool size_given = argc > 3 && strcasecmp(argv[3], "-value") != 0;
    int32_t size = 4;
    if (size_given) {
        size = oxlinLeadingInteger(argv[3]);
        if (size < 1) size = 1;
    }

    OxlinVar* p = oxlinGetVar(interp, argv[1], -1);
    if (!p) {
        if (oxlinSetVar(interp, argv[1], "", -1) == 0) p = oxlinGetVar(interp, argv[1], -1);
        if (!p) {
            oxlinReportError(interp, "%s: Can't create new pointer variable '%s'\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        p->is_pointer = 1;
    } else if (p->is_constant) {
        oxlinReportError(interp, "%s: Can't set value to const '%s'\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    if (!p->is_pointer) {
        oxlinReportError(interp, "%s: Lvalue argument '%s' is not a pointer or member\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }

    OxlinVar* source = value_form ? nullptr : oxlinGetVar(interp, argv[2], -1);
    SetbRun run{interp, argv, p, source ? (source->val ? source->val : "") : argv[2]};
    int64_t number;
    int32_t width;
    int kind = oxlinParseSizedLiteral(run.text.c_str(), &number, &width);
    // A member's own width when no size is given; a literal's digits may
    // narrow the size, never a decimal number (whose width is 0).
    bool member = p->type == OXLIN_VAR_FIELD;
    if (!size_given && member && p->size >= 1) size = p->size;
    if (kind != OXLIN_LITERAL_NONE && width > 0 && width < size) size = width;
    if (member && p->size >= 1 && size > p->size) size = p->size;
    if (source) return write_into(run, source, number, size);
    return write_value(run, kind, number, size);
}

}  // namespace

int oxlinCommandSetb(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("Invalid pointer value", [&] { return setb_command(interp, argc, argv); });
}
