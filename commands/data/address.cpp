// Addresses of variables and of their values, and reading through them:
// addressof, addressofb (strptr), ofaddress, ofaddressb; sizeof and sysfree.
#include <strings.h>

#include <cstring>

#include "commands/data/data.h"
#include "commands/data/memory.h"
#include "incw/format.h"
#include "interp/blocks.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/members.h"
#include "interp/numread.h"

// Kinds whose value is no address to read through.
static bool aggregate(const OxlinVar* v) {
    return v->type == OXLIN_VAR_ARRAY || v->type == OXLIN_VAR_STRUCT || v->type == OXLIN_VAR_VARIANT;
}

// A null text gives 0, which every caller rejects as an invalid or NULL address.
static int64_t address_of_text(const char* text) { return text ? oxlinLeadingWide(text) : 0; }

static int invalid_address(OxlinInterp* interp, const char* word, int64_t address) {
    oxlinReportError(interp, "%s: %s address '%I64i'\r\n", word, "Invalid", address);
    return OXLIN_ERROR;
}

// The text at an address, up to its first zero byte inside the block.
static bool text_at(int64_t address, const char** text, size_t* length) {
    OxlinSpan span;
    // Only span.room bytes are searched. A block with no zero byte inside it fails instead of
    // being read past its end.
    if (!oxlinBlockResolve(address, 0, &span) || !span.bytes) return false;
    const void* end = memchr(span.bytes, 0, span.room);
    if (!end) return false;
    *text = (const char*)span.bytes;
    *length = (size_t)((const unsigned char*)end - span.bytes);
    return true;
}

static int address_result(OxlinInterp* interp, const char* word, uint32_t address) {
    // An address of 0 sets error code 5 with the command word instead of giving an integer result.
    if (!address) {
        oxlinSetErrorCode(interp, 5, word);
        return OXLIN_ERROR;
    }
    oxlinSetIntResult(interp, address);
    return OXLIN_OK;
}

// The variable whose address is asked for, or NULL when it is missing
// (reported with the message given) or a constant.
static OxlinVar* addressable(OxlinInterp* interp, char** argv, const char* missing) {
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (!v) oxlinReportError(interp, missing, argv[0], argv[1]);
    else if (v->is_constant)
        oxlinReportError(interp, "%s: Can't return the address of const '%s'\r\n", argv[0], argv[1]);
    // The function reports both failures itself. The result is non-null only for a variable that
    // exists and is not constant.
    return v && !v->is_constant ? v : nullptr;
}

static int addressof_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4131);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = addressable(interp, argv, "%s: '%s' not found\r\n");
    if (!v) return OXLIN_ERROR;
    return address_result(interp, argv[0], oxlinAddressOfVar(v));
}

static int addressofb_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4132);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = addressable(interp, argv, "%s: '%s' not found or not handled\r\n");
    if (!v) return OXLIN_ERROR;
    // A struct's and a member's bytes already have their address.
    if (v->type == OXLIN_VAR_STRUCT || v->type == OXLIN_VAR_FIELD) return oxlinSetIntResult(interp, oxlinVarAddress(v));
    // Other kinds go through oxlinAddressOfValue, where a 0 address becomes error code 5. The
    // struct and field path above returns its address without that check.
    return address_result(interp, argv[0], oxlinAddressOfValue(v));
}

static int ofaddress_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4133);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int64_t address;
    bool string_form = false;
    int32_t length = 0;
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    // A word that names a variable is used as one. Only when no variable matches is the word read
    // as a number.
    if (v) {
        if (aggregate(v)) {
            oxlinReportError(interp, "%s: Can't dereference struct or array '%s'\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        address = oxlinVarAddress(v);
        // Only a pointer variable takes the text paths. A numeric address always goes to the
        // record lookup below.
        string_form = v->is_pointer;
        length = v->size;
    } else {
        address = address_of_text(argv[1]);
    }
    if (address <= 0) return invalid_address(interp, argv[0], address);
    OxlinSpan span;
    // A pointer with a size returns exactly that many bytes, zero bytes included. Size 4 gives 4
    // bytes whatever they hold.
    if (string_form && length >= 1) {
        if (!oxlinBlockResolve(address, length, &span) || !span.bytes)
            return invalid_address(interp, argv[0], address);
        return oxlinSetResult(interp, (const char*)span.bytes, length);
    }
    if (string_form) {
        const char* text;
        size_t n;
        if (!text_at(address, &text, &n)) return invalid_address(interp, argv[0], address);
        return oxlinSetResult(interp, n ? text : "", (int)n);
    }
    // A non-pointer address must resolve to a record block. The result is the value text of that
    // record's variable.
    if (!oxlinBlockResolve(address, 0, &span) || span.kind != OXLIN_BLOCK_RECORD)
        return invalid_address(interp, argv[0], address);
    return oxlinSetResult(interp, span.var->val ? span.var->val : "", 0);
}

// The bytes of an integer read with a size word.
static int integer_bytes(int32_t size) {
    // The size is rounded down to an integer width: 3 gives 2, 5 gives 4, and 100 gives 8.
    if (size <= 1) return 1;
    if (size <= 3) return 2;
    if (size <= 7) return 4;
    return 8;
}

static int ofaddressb_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4134);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t size = 4;
    if (argc > 2) {
        // The third word sets the width. Anything below 1, unreadable text included when it parses
        // to 0 or less, is clamped to 1.
        size = oxlinLeadingInteger(argv[2]);
        if (size < 1) size = 1;
    }
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (v) {
        // Unlike ofaddress, a constant is refused here.
        if (v->is_constant) {
            oxlinReportError(interp, "%s: Can't dereference const '%s'\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        if (aggregate(v)) {
            oxlinReportError(interp, "%s: Can't dereference '%s' as struct member, variant or array element\r\n",
                             argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        int64_t address = oxlinVarAddress(v);
        // A variable whose address is 0 gives an empty result, not an error. The text path below
        // reports an error for a NULL address instead.
        if (address == 0) return oxlinSetResult(interp, "", 0);
        int n = integer_bytes(size);
        OxlinSpan span;
        if (!oxlinBlockResolve(address, n, &span) || !span.bytes) return invalid_address(interp, argv[0], address);
        // The n resolved bytes are read into one integer result.
        return oxlinSetIntResult(interp, oxlinReadLittle(span.bytes, n));
    }
    // A word that names no variable is taken as an address and read as zero-ended text. The size
    // word plays no part there.
    int64_t address = address_of_text(argv[1]);
    if (address == 0) {
        oxlinReportError(interp, "%s: '%s' resolves to NULL address\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    const char* text;
    size_t n;
    if (!text_at(address, &text, &n)) return invalid_address(interp, argv[0], address);
    return oxlinSetResult(interp, n ? text : "", (int)n);
}

static int sizeof_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    const char* t = argv[1];
    // Any word not listed, unknown ones included, gives "4". The match ignores case, so "DOUBLE"
    // gives "8".
    const char* size = "4";
    if (strcasecmp(t, "char") == 0 || strcasecmp(t, "byte") == 0) size = "1";
    else if (strcasecmp(t, "short") == 0) size = "2";
    else if (strcasecmp(t, "float") == 0 || strcasecmp(t, "double") == 0 || strcasecmp(t, "int64") == 0)
        size = "8";
    return oxlinSetResult(interp, size, 0);
}

static int sysfree_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4135);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (!v || v->is_constant) {
        // The result "0" is set before the error is reported.
        oxlinSetResult(interp, "0", 0);
        oxlinReportError(interp, "%s: Invalid variable name '%s'\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    if (oxlinSetValue(v, "") != 0) return OXLIN_ERROR;
    // The changed flag is set only after the value was emptied without failure.
    v->changed = 1;
    return oxlinSetResult(interp, "1", 0);
}

int oxlinCommandAddressOf(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandAddressOf", [&] { return addressof_command(interp, argc, argv); });
}

int oxlinCommandAddressOfb(OxlinInterp* interp, int argc, char** argv, void*) {
    // Only this wrapper passes a third callable, which empties the result.
    return oxlinGuarded(
        oxlinGuardName("oxlinCommandAddressOfb"), [&] { return addressofb_command(interp, argc, argv); },
        [&] { oxlinSetResult(interp, "", 0); });
}

int oxlinCommandOfAddress(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded(oxlinGuardNote(argv[0], "dereferencing"),
                        [&] { return ofaddress_command(interp, argc, argv); });
}

int oxlinCommandOfAddressb(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("bad pointer?", [&] { return ofaddressb_command(interp, argc, argv); });
}

int oxlinCommandSizeOf(OxlinInterp* interp, int argc, char** argv, void*) {
    // The call is not wrapped in oxlinGuarded, because sizeof reads no memory.
    return sizeof_command(interp, argc, argv);
}

int oxlinCommandSysFree(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("Invalid address", [&] { return sysfree_command(interp, argc, argv); });
}
