// The binary ensemble: byte strings (NUL bytes included) kept in plain
// variables by their size field. This file holds the subcommand table and
// the subcommands that work on a variable of their own: set, length, update,
// memcpy and readfile.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/common/bytevar.h"
#include "commands/lang/binarysubs.h"
#include "commands/lang/conversions.h"
#include "commands/lang/textutil.h"
#include "incw/fileopen.h"
#include "incw/files.h"
#include "incw/numbers.h"
#include "interp/blocks.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/subcommands.h"

namespace {

int exception_message(OxlinInterp* interp, char** argv) {
    oxlinReportError(interp, "Exception in %s %s %s\r\n", argv[0], argv[1], argv[2]);
    return OXLIN_ERROR;
}

// The plain variable a subcommand works on, created with the empty text when
// it is missing; NULL after a message.
OxlinVar* subject(OxlinInterp* interp, char** argv, const char* name) {
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) {
        if (oxlinSetVar(interp, name, "", -1) != 0 || !(v = oxlinGetVar(interp, name, -1))) {
            oxlinReportError(interp, "%s %s: Can't create new variable '%s'\r\n", argv[0], argv[1], name);
            return nullptr;
        }
    }
    if (v->type != OXLIN_VAR_AUTO) {
        oxlinReportError(interp, "%s %s: Requires a simple variable, Found %li (%s)\r\n", argv[0], argv[1],
                         v->type, oxlinVarKindName(v->type));
        return nullptr;
    }
    return v;
}

// The bytes that DATA stands for: "\x" and two characters a byte of those
// hex digits, "\\" a backslash, any other backslash pair nothing.
std::string decode_data(const char* data) {
    std::string bytes;
    for (const char* p = data; *p;) {
        if (*p != '\\') {
            bytes += *p++;
        } else if (p[1] == '\\') {
            bytes += '\\';
            p += 2;
        } else if (p[1] == 'x' || p[1] == 'X') {
            if (!p[2] || !p[3]) break;  // an incomplete "\x" at the end
            char pair[3] = {p[2], p[3], 0};
            bytes += (char)parsehexbyte(pair, nullptr);
            p += 4;
        } else {
            p += p[1] ? 2 : 1;
        }
    }
    return bytes;
}

// The rows below run with the whole command; argv[2] is the NAME or TEXT
// word, and the ensemble has checked the count of words.

// binary update NAME: a byte count of 0 becomes the text's length.
int binary_update(OxlinInterp* interp, int, char** argv, void*) {
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v) {
        oxlinSetResult(interp, "0", 0);
        oxlinReportError(interp, "%s %s: Variable '%s' not found\r\n", argv[0], argv[1], argv[2]);
        return OXLIN_ERROR;
    }
    if (!v->val || v->type != OXLIN_VAR_AUTO) {
        oxlinSetResult(interp, "0", 0);
        return OXLIN_OK;
    }
    if (v->size == 0) v->size = (int32_t)strlen(v->val);
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

// binary length NAME: the byte count of the variable, or the length of the
// word itself when no variable has that name.
int binary_length(OxlinInterp* interp, int, char** argv, void*) {
    if (!oxlinGetVar(interp, argv[2], -1)) return oxlinSetIntResult(interp, (int64_t)strlen(argv[2]));
    OxlinVar* v = subject(interp, argv, argv[2]);
    if (!v) return OXLIN_ERROR;
    if (!v->val) return exception_message(interp, argv);
    return oxlinSetIntResult(interp, (int64_t)oxlinVarByteCount(v));
}

// binary set NAME DATA ?-length N?
int binary_set(OxlinInterp* interp, int argc, char** argv, void*) {
    OxlinVar* v = subject(interp, argv, argv[2]);
    if (!v) return OXLIN_ERROR;
    std::string bytes = decode_data(argv[3]);
    for (int i = 4; i + 1 < argc; i++) {
        if (!text_eqi(argv[i], "-length")) continue;
        int32_t n = oxlinLeadingInteger(argv[i + 1]);
        if (n >= 1 && (size_t)n < bytes.size()) bytes.resize((size_t)n);
        break;
    }
    if (oxlinStoreVarBytes(v, bytes.data(), bytes.size()) != 0) return exception_message(interp, argv);
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

// binary memcpy NAME ADDRESS LENGTH: LENGTH bytes from a script-visible
// address, the whole range checked against its block before a byte is read.
int binary_memcpy(OxlinInterp* interp, int, char** argv, void*) {
    OxlinVar* v = subject(interp, argv, argv[2]);
    if (!v) return OXLIN_ERROR;
    int64_t length = oxlinLeadingWide(argv[4]);
    if (length < 0) length = 0;
    int64_t address = oxlinLeadingWide(argv[3]);
    OxlinSpan span;
    if (length == 0 || !oxlinBlockResolve(address, length, &span) || !span.bytes)
        return exception_message(interp, argv);
    // The copy is made before the old value goes: the bytes may be its own.
    if (oxlinStoreVarBytes(v, (const char*)span.bytes, (size_t)length) != 0) return exception_message(interp, argv);
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

// binary readfile FILENAME NAME: the variable is the fourth word.
int binary_readfile(OxlinInterp* interp, int, char** argv, void*) {
    const char* path = argv[2];
    int32_t size = filesizebyseek(path);
    // The size comes from outside: a failed allocation answers, never ends the run.
    char* bytes = size > 0 ? (char*)malloc((size_t)size + 1) : nullptr;
    OxlinVar* v = nullptr;
    if (bytes && !(v = subject(interp, argv, argv[3]))) {
        free(bytes);
        return OXLIN_ERROR;
    }
    FILE* f = bytes ? openfile(path, "rb") : nullptr;
    if (!f) {
        free(bytes);
        oxlinReportError(interp, "%s %s: Unexpected error\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    size_t got = fread(bytes, 1, (size_t)size, f);
    fclose(f);
    int stored = got ? oxlinStoreVarBytes(v, bytes, got) : 0;
    free(bytes);
    if (stored != 0) {
        oxlinReportError(interp, "%s %s: Unexpected error\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

// Any other subcommand works on the variable NAME too: it is made when
// missing and must be a plain one before the word is refused.
int unknown_subcommand(OxlinInterp* interp, int, char** argv, void*) {
    if (!subject(interp, argv, argv[2])) return OXLIN_ERROR;
    return exception_message(interp, argv);
}

// The fewest words count the command word: set and readfile take two words
// after the subcommand, memcpy three.
const OxlinSubcommand k_binary_subcommands[] = {
    {"tohex", oxlinSubProc<oxlinBinaryTohex>, 3, 0, false},
    {"fromhex", oxlinSubProc<oxlinBinaryFromhex>, 3, 0, false},
    {"base64", oxlinSubProc<oxlinBinaryBase64>, 3, 0, false},
    {"update", binary_update, 3, 0, false},
    {"length", binary_length, 3, 0, false},
    {"set", binary_set, 4, 0, false},
    {"memcpy", binary_memcpy, 5, 0, false},
    {"readfile", binary_readfile, 4, 0, false},
};

// Words compared byte for byte; too few words is the wrong-args message.
const OxlinEnsemble k_binary = {OXLIN_SUBCOMMANDS(k_binary_subcommands), OXLIN_SUB_EXACT, unknown_subcommand, nullptr,
                                nullptr};

}  // namespace

int oxlinCommandBinary(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5108);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded("oxlinCommandBinary",
                        [&] { return oxlinRunSubcommand(interp, &k_binary, argc, argv, nullptr); });
}
