// urlencode and urldecode.
#include "commands/system/system.h"

#include <cstdlib>
#include <cstring>

#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/interp.h"

namespace {

// Letters, digits and the listed marks pass through unchanged. The c != 0 test is needed because
// strchr also finds the string's closing NUL.
bool kept_as_is(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != 0 && strchr("$-_.!*'(),", c) != nullptr);
}

// Takes ownership of a heap string from UrlEncode or UrlDecode. A NULL from bad input or a failed
// allocation gives an empty result, and the string is freed either way.
int set_coded(OxlinInterp* interp, char* text) {
    oxlinSetResult(interp, text && *text ? text : "", 0);
    free(text);
    return OXLIN_OK;
}

}  // namespace

char* UrlEncode(const char* text) {
    if (!text) return nullptr;
    static const char hex[] = "0123456789ABCDEF";
    size_t len = strlen(text);
    // Each byte grows to at most three characters ("%XX"), plus the terminator. For example "a b&"
    // becomes "a+b%26", six characters against a room of 13.
    char* out = (char*)malloc(len * 3 + 1);
    if (!out) return nullptr;
    char* q = out;
    // The bytes are read as unsigned, so that for a high byte the shifts give hex indexes from 0
    // to 15.
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        if (kept_as_is(*p)) {
            *q++ = (char)*p;
        } else if (*p == ' ') {
            *q++ = '+';
        } else {
            *q++ = '%';
            *q++ = hex[*p >> 4];
            *q++ = hex[*p & 15];
        }
    }
    *q = 0;
    return out;
}

char* UrlDecode(const char* text) {
    if (!text) return nullptr;
    // The output never outgrows the input: "%XX" shrinks to one byte and '+' stays one. A '%' with
    // fewer than two characters after it is copied literally by the last branch.
    char* out = (char*)malloc(strlen(text) + 1);
    if (!out) return nullptr;
    char* q = out;
    const char* p = text;
    while (*p) {
        if (*p == '+') {
            *q++ = ' ';
            p++;
        } else if (*p == '%' && p[1] && p[2]) {
            // Two characters follow: they are the byte's hex digits, taken as
            // far as they are digits, and all three are used up.
            char pair[3] = {p[1], p[2], 0};
            *q++ = (char)parsehexbyte(pair, nullptr);
            p += 3;
        } else {
            *q++ = *p++;
        }
    }
    *q = 0;
    return out;
}

int oxlinCommandUrlEncode(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6131);
    // Exactly one text is taken; any other count is reported as wrong arguments.
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    return set_coded(interp, UrlEncode(argv[1]));
}

int oxlinCommandUrlDecode(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6132);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    return set_coded(interp, UrlDecode(argv[1]));
}
