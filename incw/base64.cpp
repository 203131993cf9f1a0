// Base64 encoding and decoding with the standard alphabet.
#include <cstdlib>
#include <cstring>

#include "incw/encodings.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// kPad marks '=' with a value outside 0..63. kSkip marks bytes the decoder ignores.
constexpr unsigned char kPad = 64;
constexpr unsigned char kSkip = 255;

// Each alphabet character's value, 64 for "=", 255 for every other byte.
struct DecodeTable {
    unsigned char value[256];
    DecodeTable() {
        memset(value, kSkip, sizeof value);
        for (int i = 0; i < 64; i++) value[(unsigned char)kAlphabet[i]] = (unsigned char)i;
        value[(unsigned char)'='] = kPad;
    }
};

const DecodeTable kDecode;

}  // namespace

// Turns the three bytes in area[0..2] into four alphabet characters in place; the byte in area[3]
// is not read. For example "Man" becomes "TWFu".
void EncodeQuantum64(unsigned char area[4]) {
    unsigned char a = area[0], b = area[1], c = area[2];
    area[0] = (unsigned char)kAlphabet[a >> 2];
    area[1] = (unsigned char)kAlphabet[((a & 3) << 4) | (b >> 4)];
    area[2] = (unsigned char)kAlphabet[((b & 15) << 2) | (c >> 6)];
    area[3] = (unsigned char)kAlphabet[c & 63];
}

char* EncodeString64(const char* data, char** holder, int length, int wrap, int16_t crlf) {
    // *holder must be NULL on entry; the new string is stored there and the caller owns it. NULL
    // comes back for bad arguments or a failed allocation.
    if (!holder || *holder || !data) return nullptr;
    if (length < 0) length = 0;
    // The wrap width is rounded up to a multiple of four, and below 4 there are no breaks. A width
    // of 10 becomes 12, and 76 stays 76.
    int64_t line = wrap < 4 ? 0 : ((int64_t)wrap + 3) / 4 * 4;

    int64_t groups = length / 3;
    int64_t chars = ((int64_t)length + 2) / 3 * 4;
    // Breaks are counted only over full groups, and each gets two bytes even without crlf. With 9
    // bytes and a line of 12: 3 groups, 12 characters and 1 break make a buffer of 15.
    int64_t breaks = line ? groups * 4 / line : 0;
    char* out = (char*)malloc((size_t)(chars + breaks * 2 + 1));
    if (!out) return nullptr;

    const unsigned char* in = (const unsigned char*)data;
    char* p = out;
    int64_t written = 0;
    for (int64_t g = 0; g < groups; g++, in += 3) {
        unsigned char area[4] = {in[0], in[1], in[2], 0};
        EncodeQuantum64(area);
        memcpy(p, area, 4);
        p += 4;
        written += 4;
        if (line && written % line == 0) {
            if (crlf) *p++ = '\r';
            *p++ = '\n';
        }
    }
    int rest = length % 3;
    if (rest) {
        // A tail of one or two bytes is zero-padded. '=' then fills the unused places, giving
        // "xx==" or "xxx=".
        unsigned char area[4] = {in[0], (unsigned char)(rest == 2 ? in[1] : 0), 0, 0};
        EncodeQuantum64(area);
        if (rest == 1) area[2] = '=';
        area[3] = '=';
        memcpy(p, area, 4);
        p += 4;
    }
    *p = 0;
    *holder = out;
    return out;
}

int DecodeString64(const char* text, char** holder) {
    // Returns the byte count. It returns 0 for bad arguments, a text of three characters or fewer,
    // or a failed allocation, and *holder must be NULL on entry.
    if (!holder || *holder || !text) return 0;
    size_t len = strlen(text);
    if (len <= 3) return 0;
    unsigned char* out = (unsigned char*)malloc(len + 2);
    if (!out) return 0;

    // Every four significant characters give at most three bytes, so the
    // bytes never reach the end of a buffer of the text's length.
    size_t n = 0;
    unsigned char v[4];
    int have = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        unsigned char value = kDecode.value[*p];
        if (value == kSkip) continue;
        v[have++] = value;
        if (have < 4) continue;
        have = 0;
        out[n++] = (unsigned char)((v[0] << 2) | (v[1] >> 4));
        // "xx==" yields one byte and "xxx=" two. A last group of fewer than four significant
        // characters is dropped.
        if (v[2] == kPad && v[3] == kPad) continue;
        out[n++] = (unsigned char)(((v[1] & 15) << 4) | (v[2] >> 2));
        if (v[3] == kPad) continue;
        out[n++] = (unsigned char)(((v[2] & 3) << 6) | v[3]);
    }
    // The bytes may contain zeros, so n rather than the terminator gives their length.
    out[n] = 0;
    *holder = (char*)out;
    return (int)n;
}
