// Digests and base64: md5 and base64.
#include <cstdlib>
#include <cstring>

#include "commands/common/bytevar.h"
#include "commands/lang/conversions.h"
#include "commands/lang/textutil.h"
#include "incw/encodings.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/numread.h"

int oxlinCommandMd5(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool byvar = false;
    // -var may stand anywhere from word 2 on; with it, word 1 is the name of a variable rather
    // than the text to hash.
    for (int i = 2; i < argc; i++)
        if (strcmp(argv[i], "-var") == 0) byvar = true;
    const char* data = argv[1];
    size_t len = strlen(data);
    if (byvar) {
        OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
        if (!v) {
            oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        data = v->val ? v->val : "";
        // The length comes from the variable's byte count, not from strlen of its value.
        len = oxlinVarByteCount(v);
    }
    // Room for the 32 hex characters plus the terminator; the result is set with an explicit
    // length of 32.
    char digest[33];
    MD5String(digest, data, (uint32_t)len);
    oxlinSetResult(interp, digest, 32);
    return OXLIN_OK;
}

int oxlinCommandBase64(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool decode = false;
    int32_t wrap = 0;
    // -decode switches direction, and -format or -wrap take the next word as the wrap width. A
    // wrap word with nothing after it is ignored, and a negative width becomes 0.
    for (int i = 2; i < argc; i++) {
        if (text_eqi(argv[i], "-decode")) {
            decode = true;
        } else if ((text_eqi(argv[i], "-format") || text_eqi(argv[i], "-wrap")) && i + 1 < argc) {
            wrap = oxlinLeadingInteger(argv[++i]);
            if (wrap < 0) wrap = 0;
        }
    }
    const char* data = argv[1];
    size_t len = strlen(data);
    // Unlike md5, base64 always tries word 1 as a variable name: an existing variable's value
    // replaces the literal text, and a variable of any kind other than auto is refused.
    if (OxlinVar* v = oxlinGetVar(interp, argv[1], -1)) {
        if (v->type != OXLIN_VAR_AUTO) {
            oxlinReportError(interp, "%s: Can't encode type '%s'\r\n", argv[0], oxlinVarKindName(v->type));
            return OXLIN_ERROR;
        }
        data = v->val ? v->val : "";
        len = oxlinVarByteCount(v);
    }
    // Empty input gives an empty result in both directions without calling the codec.
    if (len == 0) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    char* out = nullptr;
    if (decode) {
        int n = DecodeString64(data, &out);
        // A failed decode (n <= 0) leaves an empty result but still answers OK.
        oxlinSetResult(interp, n > 0 ? out : "", 0);  // up to the first NUL
        strfree(&out);
        return OXLIN_OK;
    }
    // Lengths above INT32_MAX / 2 are refused before the cast to int and reported like an encoder
    // failure.
    if (len > INT32_MAX / 2 || !EncodeString64(data, &out, (int)len, wrap, 1)) {
        oxlinReportError(interp, "%s: Unexpected error\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, out, 0);
    strfree(&out);
    return OXLIN_OK;
}
