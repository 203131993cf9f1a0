// The MD5 message digest (RFC 1321) and its text form.
#include <bit>
#include <cstdlib>
#include <cstring>

#include "incw/encodings.h"
#include "incw/files.h"

namespace {

// floor(abs(sin(i + 1)) * 2^32) for i = 0 .. 63.
const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Padding source: one 0x80 byte, then zeros. MD5Final takes 1 to 64 bytes of it, so that the
// buffered length reaches 56 mod 64 and leaves room for the 8-byte bit count.
const unsigned char kPadding[64] = {0x80};

// Every shift count passed here lies between 4 and 23, so neither shift reaches 32.
inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

// count holds the message length in bits, low word first. Must run before the first MD5Update, and
// again after MD5Final, which wipes the context.
void MD5Init(MD5Context* ctx) {
    ctx->count[0] = ctx->count[1] = 0;
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xefcdab89;
    ctx->state[2] = 0x98badcfe;
    ctx->state[3] = 0x10325476;
}

// Writes each word as four bytes, lowest byte first; length counts bytes and is a multiple of 4.
// On a little-endian host the words already lie in that order, so one copy does it.
void MD5Encode(unsigned char* out, const uint32_t* in, uint32_t length) {
    if constexpr (std::endian::native == std::endian::little) {
        memcpy(out, in, length);
        return;
    }
    for (uint32_t i = 0, j = 0; j < length; i++, j += 4) {
        out[j] = (unsigned char)(in[i] & 0xff);
        out[j + 1] = (unsigned char)((in[i] >> 8) & 0xff);
        out[j + 2] = (unsigned char)((in[i] >> 16) & 0xff);
        out[j + 3] = (unsigned char)((in[i] >> 24) & 0xff);
    }
}

void MD5Decode(uint32_t* out, const unsigned char* in, uint32_t length) {
    if constexpr (std::endian::native == std::endian::little) {
        memcpy(out, in, length);
        return;
    }
    for (uint32_t i = 0, j = 0; j < length; i++, j += 4)
        out[i] = (uint32_t)in[j] | ((uint32_t)in[j + 1] << 8) | ((uint32_t)in[j + 2] << 16) |
                 ((uint32_t)in[j + 3] << 24);
}

// One step of a round: a becomes b + ((a + f + word + sine) rotated).
#define MD5_STEP(f, a, b, c, d, k, i, s) a = b + rotl(a + f(b, c, d) + x[k] + kSine[i], s)
#define MD5_F(b, c, d) ((b & c) | (~b & d))
#define MD5_G(b, c, d) ((b & d) | (c & ~d))
#define MD5_H(b, c, d) (b ^ c ^ d)
#define MD5_I(b, c, d) (c ^ (b | ~d))

// Folds one 64-byte block into the state: the block is read as sixteen little-endian words, the 64
// steps work on copies of the registers, and the results are added back.
void MD5Transform(uint32_t state[4], const unsigned char block[64]) {
    uint32_t x[16];
    MD5Decode(x, block, 64);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // Each round: sixteen steps, the four registers taking turns, with the
    // round's four rotations; the word order is i, 5i + 1, 3i + 5, 7i (mod 16).
#pragma GCC unroll 4
    for (int i = 0; i < 16; i += 4) {
        MD5_STEP(MD5_F, a, b, c, d, i, i, 7);
        MD5_STEP(MD5_F, d, a, b, c, i + 1, i + 1, 12);
        MD5_STEP(MD5_F, c, d, a, b, i + 2, i + 2, 17);
        MD5_STEP(MD5_F, b, c, d, a, i + 3, i + 3, 22);
    }
#pragma GCC unroll 4
    for (int i = 16; i < 32; i += 4) {
        // Word index traced: at i = 16, (5*16+1)&15 = 1, and the next step takes (5*16+6)&15 = 6,
        // which is 5i+1 mod 16 for steps 16 and 17.
        MD5_STEP(MD5_G, a, b, c, d, (5 * i + 1) & 15, i, 5);
        MD5_STEP(MD5_G, d, a, b, c, (5 * i + 6) & 15, i + 1, 9);
        MD5_STEP(MD5_G, c, d, a, b, (5 * i + 11) & 15, i + 2, 14);
        MD5_STEP(MD5_G, b, c, d, a, (5 * i + 16) & 15, i + 3, 20);
    }
#pragma GCC unroll 4
    for (int i = 32; i < 48; i += 4) {
        MD5_STEP(MD5_H, a, b, c, d, (3 * i + 5) & 15, i, 4);
        MD5_STEP(MD5_H, d, a, b, c, (3 * i + 8) & 15, i + 1, 11);
        MD5_STEP(MD5_H, c, d, a, b, (3 * i + 11) & 15, i + 2, 16);
        MD5_STEP(MD5_H, b, c, d, a, (3 * i + 14) & 15, i + 3, 23);
    }
#pragma GCC unroll 4
    for (int i = 48; i < 64; i += 4) {
        MD5_STEP(MD5_I, a, b, c, d, (7 * i) & 15, i, 6);
        MD5_STEP(MD5_I, d, a, b, c, (7 * i + 7) & 15, i + 1, 10);
        MD5_STEP(MD5_I, c, d, a, b, (7 * i + 14) & 15, i + 2, 15);
        MD5_STEP(MD5_I, b, c, d, a, (7 * i + 21) & 15, i + 3, 21);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    memset(x, 0, sizeof x);
}

// Four blocks side by side: each register holds the four blocks' words in
// its four lanes, and every step works on all of them at once.
typedef uint32_t MD5Lanes __attribute__((vector_size(16), may_alias));

// The rotation is written out because rotl takes a single word. On the vector type each shift acts
// lane by lane, and the scalar table entry is added to every lane.
#define MD5_LANES_STEP(f, a, b, c, d, k, i, s)                     \
    do {                                                          \
        MD5Lanes t = a + f(b, c, d) + x[k] + kSine[i];            \
        a = b + ((t << (s)) | (t >> (32 - (s))));                 \
    } while (0)

// Does what MD5Transform does, on four blocks at once. state[r][lane] is register r of that lane's
// hash, and words[k][lane] is that lane's k-th word, given as numbers because no MD5Decode runs
// here. Both arrays must be 16-byte aligned.
void MD5TransformFour(uint32_t state[4][4], const uint32_t words[16][4]) {
    // The words are read where they lie, each step taking its own.
    const MD5Lanes* x = (const MD5Lanes*)__builtin_assume_aligned(words, 16);
    MD5Lanes* s = (MD5Lanes*)__builtin_assume_aligned(state, 16);
    MD5Lanes a = s[0], b = s[1], c = s[2], d = s[3];
#pragma GCC unroll 4
    for (int i = 0; i < 16; i += 4) {
        MD5_LANES_STEP(MD5_F, a, b, c, d, i, i, 7);
        MD5_LANES_STEP(MD5_F, d, a, b, c, i + 1, i + 1, 12);
        MD5_LANES_STEP(MD5_F, c, d, a, b, i + 2, i + 2, 17);
        MD5_LANES_STEP(MD5_F, b, c, d, a, i + 3, i + 3, 22);
    }
#pragma GCC unroll 4
    for (int i = 16; i < 32; i += 4) {
        MD5_LANES_STEP(MD5_G, a, b, c, d, (5 * i + 1) & 15, i, 5);
        MD5_LANES_STEP(MD5_G, d, a, b, c, (5 * i + 6) & 15, i + 1, 9);
        MD5_LANES_STEP(MD5_G, c, d, a, b, (5 * i + 11) & 15, i + 2, 14);
        MD5_LANES_STEP(MD5_G, b, c, d, a, (5 * i + 16) & 15, i + 3, 20);
    }
#pragma GCC unroll 4
    for (int i = 32; i < 48; i += 4) {
        MD5_LANES_STEP(MD5_H, a, b, c, d, (3 * i + 5) & 15, i, 4);
        MD5_LANES_STEP(MD5_H, d, a, b, c, (3 * i + 8) & 15, i + 1, 11);
        MD5_LANES_STEP(MD5_H, c, d, a, b, (3 * i + 11) & 15, i + 2, 16);
        MD5_LANES_STEP(MD5_H, b, c, d, a, (3 * i + 14) & 15, i + 3, 23);
    }
#pragma GCC unroll 4
    for (int i = 48; i < 64; i += 4) {
        MD5_LANES_STEP(MD5_I, a, b, c, d, (7 * i) & 15, i, 6);
        MD5_LANES_STEP(MD5_I, d, a, b, c, (7 * i + 7) & 15, i + 1, 10);
        MD5_LANES_STEP(MD5_I, c, d, a, b, (7 * i + 14) & 15, i + 2, 15);
        MD5_LANES_STEP(MD5_I, b, c, d, a, (7 * i + 21) & 15, i + 3, 21);
    }
    s[0] += a;
    s[1] += b;
    s[2] += c;
    s[3] += d;
}

#undef MD5_LANES_STEP
#undef MD5_STEP
#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

void MD5Update(MD5Context* ctx, const unsigned char* data, uint32_t length) {
    // Bytes already waiting in the buffer: the bit count divided by 8, mod 64.
    uint32_t index = (ctx->count[0] >> 3) & 0x3F;
    uint32_t bits = length << 3;
    ctx->count[0] += bits;
    // When the low word wraps, the carry goes into the high word. The shift by 29 adds the bits of
    // length * 8 that the 32-bit shift lost: length 0x20000000 gives bits 0 and adds 1 to
    // count[1], that is 2^32 bits.
    if (ctx->count[0] < bits) ctx->count[1]++;
    ctx->count[1] += length >> 29;

    uint32_t part = 64 - index;
    uint32_t i = 0;
    // Traced for index 60 and length 100: part 4 completes the buffer, which is hashed; the loop
    // then hashes data[4..67] straight from the input; the last 32 bytes go to buffer[0].
    if (length >= part) {
        memcpy(&ctx->buffer[index], data, part);
        MD5Transform(ctx->state, ctx->buffer);
        for (i = part; i + 63 < length; i += 64) MD5Transform(ctx->state, &data[i]);
        index = 0;
    }
    if (length > i) memcpy(&ctx->buffer[index], &data[i], length - i);
}

void MD5Final(unsigned char digest[16], MD5Context* ctx) {
    unsigned char bits[8];
    // The length is encoded before padding because the MD5Update calls below raise the count.
    MD5Encode(bits, ctx->count, 8);
    uint32_t index = (ctx->count[0] >> 3) & 0x3F;
    // Index 55 pads 1 byte and index 56 pads 64. Either way the buffer ends 8 bytes short of a
    // block end, so the length fills it and the last transform runs inside the second call.
    MD5Update(ctx, kPadding, index < 56 ? 56 - index : 120 - index);
    MD5Update(ctx, bits, 8);
    MD5Encode(digest, ctx->state, 16);
    // The digest is already copied out, so clearing the context loses nothing; reusing the context
    // needs MD5Init first.
    memset(ctx, 0, sizeof *ctx);
}

// out needs 33 bytes: two lower-case hex digits per byte, high nibble first, then the terminator.
void MD5Hex(const unsigned char digest[16], char* out) {
    static const char hex[] = "0123456789abcdef";
    if (!out) return;
    for (int i = 0; i < 16; i++) {
        out[2 * i] = hex[digest[i] >> 4];
        out[2 * i + 1] = hex[digest[i] & 15];
    }
    out[32] = 0;
}

char* MD5String(char* out, const char* data, uint32_t length) {
    MD5Context ctx;
    unsigned char digest[16];
    MD5Init(&ctx);
    // NULL data or zero length hashes the empty message.
    if (data && length) MD5Update(&ctx, (const unsigned char*)data, length);
    MD5Final(digest, &ctx);
    MD5Hex(digest, out);
    return out;
}

// The whole file is read with the standard library's streams until the
// program's own file reader takes over.
int MD5File(const char* path, char* out) {
    if (!out) return 0;
    // On any failure the first 32 bytes of out are zero; the terminator byte is left as it was.
    memset(out, 0, 32);
    if (!path) return 0;
    char* bytes = nullptr;
    int32_t n = readfilebuf(path, &bytes, 0, "rb", 0);
    if (n <= 0 || !bytes) {
        free(bytes);
        return 0;
    }
    MD5String(out, bytes, (uint32_t)n);
    free(bytes);
    return 1;
}
