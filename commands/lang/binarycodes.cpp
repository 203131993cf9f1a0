// binary tohex, fromhex and base64: byte strings as hex and base64 texts.
#include <cstring>
#include <string>

#include "commands/common/bytevar.h"
#include "commands/lang/binarysubs.h"
#include "commands/lang/textutil.h"
#include "incw/encodings.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/interp.h"

namespace {

// Sets a variable (created as needed) to n bytes; false when it cannot be set.
bool set_bytes(OxlinInterp* interp, const char* name, const char* bytes, size_t n) {
    // Setting the empty text first creates the variable when it is missing; the bytes then go in
    // through their count, so NUL bytes are kept.
    if (oxlinSetVar(interp, name, "", -1) != 0) return false;
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    return v && oxlinStoreVarBytes(v, bytes, n) == 0;
}

// The variable argv[2] names, for "-var"; NULL after the message.
OxlinVar* named_var(OxlinInterp* interp, char** argv) {
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v) oxlinReportError(interp, "%s %s: Variable '%s' not found\r\n", argv[0], argv[1], argv[2]);
    return v;
}

}  // namespace

// By default the text of argv[2] is encoded up to its first NUL byte; with -var as the fourth
// word, argv[2] names a variable instead and its byte count is used.
int oxlinBinaryTohex(OxlinInterp* interp, int argc, char** argv) {
    const char* data = argv[2];
    size_t n = strlen(data);
    if (argc >= 4 && text_eqi(argv[3], "-var")) {
        OxlinVar* v = named_var(interp, argv);
        if (!v) return OXLIN_ERROR;
        n = oxlinVarByteCount(v);
        // A variable that is not plain, or that holds no bytes, is reported as a failure and not
        // encoded as empty.
        if (v->type != OXLIN_VAR_AUTO || n == 0) {
            oxlinReportError(interp, "%s %s: Failed to encode\r\n", argv[0], argv[1]);
            return OXLIN_ERROR;
        }
        data = v->val;
    }
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(n * 2);
    // Each byte becomes two lowercase digits, high nibble first: 0xA7 gives "a7", so the output is
    // exactly 2n characters long.
    for (size_t i = 0; i < n; i++) {
        uint8_t b = (uint8_t)data[i];
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    oxlinSetResult(interp, hex.c_str(), (int)hex.size());
    return OXLIN_OK;
}

int oxlinBinaryFromhex(OxlinInterp* interp, int argc, char** argv) {
    const char* hex = argv[2];
    size_t len = strlen(hex);
    // A target variable word and an even length of at least 2 are required, so "abc" and "" both
    // fail.
    bool ok = argc >= 4 && len >= 2 && len % 2 == 0;
    if (ok) {
        std::string bytes(len / 2, '\0');
        for (size_t i = 0; i < bytes.size(); i++) {
            char pair[3] = {hex[2 * i], hex[2 * i + 1], 0};
            bytes[i] = (char)parsehexbyte(pair, nullptr);
        }
        ok = set_bytes(interp, argv[3], bytes.data(), bytes.size());
    }
    // Every failure leaves "0" as the result, together with the message.
    if (!ok) {
        oxlinSetResult(interp, "0", 0);
        oxlinReportError(interp, "%s %s: Failed to encode\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, "1", 0);
    return OXLIN_OK;
}

int oxlinBinaryBase64(OxlinInterp* interp, int argc, char** argv) {
    const char* data = argv[2];
    size_t n = strlen(data);
    if (argc >= 4 && text_eqi(argv[3], "-var")) {
        OxlinVar* v = named_var(interp, argv);
        if (!v) return OXLIN_ERROR;
        if (v->type != OXLIN_VAR_AUTO || !v->val) {
            oxlinReportError(interp, "%s %s: Invalid variable '%s'\r\n", argv[0], argv[1], argv[2]);
            return OXLIN_ERROR;
        }
        data = v->val;
        n = oxlinVarByteCount(v);
    }
    // The first -encode NAME or -decode NAME names the output and the way.
    const char* target = nullptr;
    bool decode = false;
    // The scan starts at the fourth word and needs a word after the flag; a "-var" there is not
    // matched, so it is passed over.
    for (int i = 3; i + 1 < argc && !target; i++) {
        if (strcmp(argv[i], "-encode") == 0 || strcmp(argv[i], "-decode") == 0) {
            decode = argv[i][1] == 'd';
            target = argv[i + 1];
        }
    }
    // Empty input gives an empty result before any target is looked at, even with -decode.
    if (n == 0) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    char* out = nullptr;
    if (decode) {
        int got = DecodeString64(data, &out);
        // A decode that gives no bytes counts as a failure; "1" or "0" is left as the result in
        // either case.
        bool ok = got > 0 && set_bytes(interp, target, out, (size_t)got);
        strfree(&out);
        oxlinSetResult(interp, ok ? "1" : "0", 0);
        if (ok) return OXLIN_OK;
        oxlinReportError(interp, "%s %s: Failed to decode\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    // The length check keeps n within the int handed to the encoder; an encoding that fails or
    // comes out empty gives an empty result with OXLIN_OK.
    if (n > INT32_MAX / 2 || !EncodeString64(data, &out, (int)n, 0, 1) || !*out) {
        strfree(&out);
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    }
    // Without a target the encoded text is the result; with one it is stored and the result is
    // "1", while a failed store leaves an empty result but still answers OXLIN_OK.
    if (!target) {
        oxlinSetResult(interp, out, 0);
    } else if (set_bytes(interp, target, out, strlen(out))) {
        oxlinSetResult(interp, "1", 0);
    } else {
        oxlinSetResult(interp, "", 0);
    }
    strfree(&out);
    return OXLIN_OK;
}
