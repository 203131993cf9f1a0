/*
 * Checks the MD5, Base64 and phrase-scrambling helpers from incw/encodings.h against fixed vectors
 * and hand-traced outputs. Small helpers wrap each C call: md5_of gives the hex digest of a
 * string, while encode and decode own and free the malloc'd buffers the Base64 calls hand back and
 * turn a refusal into "<null>". The scrambler tests call seedrand before every ScrambleText call.
 * The keystream comes from that shared generator, so a second pass from the same seed undoes the
 * first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/encodings.h"
#include "incw/random.h"

namespace {

// Prefilling with 'Z' means any of the 32 hex places that MD5String leaves unwritten shows up as
// 'Z' in the compared string.
std::string md5_of(const std::string& s) {
    char out[33];
    memset(out, 'Z', sizeof out);
    MD5String(out, s.data(), (uint32_t)s.size());
    return std::string(out);
}

// The holder must start null, and EncodeString64 mallocs the text, which is freed here. A crlf of
// 1 ends lines with "\r\n", while 0 ends them with "\n" alone.
std::string encode(const std::string& s, int wrap = 0, int16_t crlf = 1) {
    char* out = nullptr;
    EXPECT_NE(EncodeString64(s.data(), &out, (int)s.size(), wrap, crlf), nullptr);
    std::string r = out ? out : "<null>";
    free(out);
    return r;
}

std::string decode(const char* text, int* count = nullptr) {
    char* out = nullptr;
    int n = DecodeString64(text, &out);
    if (count) *count = n;
    // The string is built from the returned count rather than strlen, because decoded bytes may
    // contain NUL, as in the all-byte-values test.
    std::string r = out ? std::string(out, (size_t)n) : "<null>";
    if (out) {
        // The decoder must leave a terminator one past the last decoded byte.
        EXPECT_EQ(out[n], 0);
    }
    free(out);
    return r;
}

std::string temp_path(const char* name) { return testing::TempDir() + name; }

}  // namespace

TEST(Md5, Rfc1321Vectors) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5_of(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5, PiecewiseUpdatesMatchOneUpdate) {
    std::string data;
    for (int i = 0; i < 1000; i++) data += (char)(i * 7 + 3);
    std::string whole = md5_of(data);
    // Splits that land before, on and across the 64-byte block edges and the padding limit.
    for (uint32_t first : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 128u, 999u, 1000u}) {
        MD5Context ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, (const unsigned char*)data.data(), first);
        MD5Update(&ctx, (const unsigned char*)data.data() + first, (uint32_t)data.size() - first);
        unsigned char digest[16];
        MD5Final(digest, &ctx);
        char hex[33];
        MD5Hex(digest, hex);
        EXPECT_EQ(std::string(hex), whole) << first;
        // MD5Final must wipe the whole context, so each byte is checked after every split.
        const unsigned char* raw = (const unsigned char*)&ctx;
        for (size_t i = 0; i < sizeof ctx; i++) ASSERT_EQ(raw[i], 0) << "context not cleared";
    }
    // Messages whose padding spills into a second block.
    EXPECT_EQ(md5_of(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(md5_of(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(Md5, HexIgnoresNullOutAndStringHandlesNullData) {
    // Only the first two bytes are set and the other fourteen are zero, which gives "abcd"
    // followed by 28 zeros.
    unsigned char digest[16] = {0xAB, 0xCD};
    // A null output buffer must be ignored without any write.
    MD5Hex(digest, nullptr);
    char out[33];
    MD5Hex(digest, out);
    EXPECT_STREQ(out, "abcd0000000000000000000000000000");
    // Null data with length 0 hashes as the empty string, and the call returns the out buffer.
    EXPECT_STREQ(MD5String(out, nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, FileDigestAndFailures) {
    std::string path = temp_path("md5_file_test.bin");
    // The 21 bytes include an embedded NUL and a 0xff. A match with md5_of therefore shows the
    // file is read as binary and not cut short at the NUL.
    std::string data("message digest\0\xff tail", 21);
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
    char out[33];
    EXPECT_EQ(MD5File(path.c_str(), out), 1);
    EXPECT_EQ(std::string(out), md5_of(data));

    // Reopening with "wb" truncates the file to zero length. An empty file is a failure that
    // zeroes all 32 hex places.
    f = fopen(path.c_str(), "wb");
    fclose(f);
    memset(out, 'x', sizeof out);
    EXPECT_EQ(MD5File(path.c_str(), out), 0);
    for (int i = 0; i < 32; i++) EXPECT_EQ(out[i], 0);
    remove(path.c_str());

    // After remove the file is missing, and the failure still writes a terminator at out[0].
    memset(out, 'x', sizeof out);
    EXPECT_EQ(MD5File(path.c_str(), out), 0);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(MD5File(testing::TempDir().c_str(), out), 0);  // a directory
    EXPECT_EQ(MD5File(path.c_str(), nullptr), 0);
}

TEST(Base64, Rfc4648Vectors) {
    const struct {
        const char* plain;
        const char* coded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.plain), c.coded) << c.plain;
        // Empty text is skipped because DecodeString64 refuses "" with 0 and a null holder, as
        // RefusalsLeaveHolderAlone shows.
        if (strlen(c.coded) > 3) {
            EXPECT_EQ(decode(c.coded), c.plain) << c.coded;
        }
    }
}

TEST(Base64, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; i++) bytes += (char)i;
    for (size_t len : {1u, 2u, 3u, 100u, 256u}) {
        // Takes the last len byte values, so every slice includes 0xff. Lengths 1, 2 and 3 cover
        // each remainder of the 3-byte grouping.
        std::string part = bytes.substr(256 - len);
        EXPECT_EQ(decode(encode(part, 76).c_str()), part) << len;
    }
}

TEST(Base64, LineBreaks) {
    std::string b57(57, 'x');
    std::string e = encode(b57, 76);
    // 57 bytes make 19 groups of exactly 76 characters, followed by one line end.
    EXPECT_EQ(e.size(), 78u);
    EXPECT_EQ(e.substr(76), "\r\n");

    // Wrap 70 rounds up to 72; the remainder group gets no line end.
    std::string b120(120, 'y');  // 160 characters
    // 120 bytes give 160 characters. These split into two 72-character lines, each ending with
    // "\r\n" at offsets 72 and 146, then a 16-character remainder, for 164 in all.
    e = encode(b120, 70);
    ASSERT_EQ(e.size(), 164u);
    EXPECT_EQ(e.substr(72, 2), "\r\n");
    EXPECT_EQ(e.substr(146, 2), "\r\n");
    EXPECT_EQ(e.find('\r', 148), std::string::npos);

    // A wrap below one 4-character group and a wrap of 0 both give a single unbroken line.
    EXPECT_EQ(encode(b57, 3).find('\n'), std::string::npos);
    EXPECT_EQ(encode(b57, 0).find('\n'), std::string::npos);
    EXPECT_EQ(encode(b57, 76, 0).substr(76), "\n");

    // A trailing partial group never receives a line end.
    e = encode(std::string(58, 'x'), 76);
    // 58 bytes make 19 full groups plus "eA==" for the last byte. The line end sits right after
    // the 76 full characters.
    EXPECT_EQ(e.substr(76), "\r\neA==");
    // Full groups that reach the wrap get a line end even when they finish the text.
    EXPECT_EQ(encode("abcdef", 4), "YWJj\r\nZGVm\r\n");
}

TEST(Base64, DecodeSkipsForeignBytesAndHandlesPadding) {
    // Bytes outside the alphabet are skipped rather than refused, including line ends, spaces,
    // tabs and '*'.
    EXPECT_EQ(decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(decode(" Zm 9v\tYm*Fy "), "foobar");
    // Each group stands alone: two padded groups each yield their bytes.
    EXPECT_EQ(decode("Zg==Zg=="), "ff");
    EXPECT_EQ(decode("Zm8=Zg=="), "fof");
    // Left-over characters at the end are dropped.
    EXPECT_EQ(decode("Zm9vYmF"), "foo");
    int n = -1;
    EXPECT_EQ(decode("\r\n\r\n", &n), "");
    EXPECT_EQ(n, 0);
}

TEST(Base64, MalformedInputStaysInsideItsBuffer) {
    // Padding in odd places gives the group's bytes from the values as they stand.
    int n;
    // Only the counts are checked here, and decode still confirms the terminator at out[n] for
    // each one.
    decode("====", &n);
    EXPECT_EQ(n, 1);
    decode("AB=C", &n);
    EXPECT_EQ(n, 3);
    decode("A=B=", &n);
    EXPECT_EQ(n, 2);
    // Random mixes of alphabet, padding and foreign bytes: the count stays below
    // the text's length (the sanitizer build checks every write).
    const char pool[] = "AZaz09+/===\r\n \x01\xff";
    // A fixed seed makes the 2000 random texts the same on every run.
    mtseed(2024);
    for (int t = 0; t < 2000; t++) {
        std::string text;
        int len = mtrange(4, 40);
        // sizeof pool counts the terminating NUL, so sizeof pool - 2 is the index of the pool's
        // last real character.
        for (int i = 0; i < len; i++) text += pool[mtrange(0, (int)sizeof pool - 2)];
        char* out = nullptr;
        int got = DecodeString64(text.c_str(), &out);
        ASSERT_NE(out, nullptr);
        // Four text characters decode to at most three bytes, so a 40-character text may give no
        // more than 30.
        ASSERT_LE(got, (int)text.size() * 3 / 4);
        ASSERT_EQ(out[got], 0);
        free(out);
    }
}

TEST(Base64, RefusalsLeaveHolderAlone) {
    char keep[] = "mine";
    char* holder = keep;
    // A holder that already points somewhere makes both calls refuse. EncodeString64 returns
    // nullptr, DecodeString64 returns 0, and neither touches the holder or its text.
    EXPECT_EQ(EncodeString64("abc", &holder, 3, 0, 1), nullptr);
    EXPECT_EQ(holder, keep);
    EXPECT_EQ(DecodeString64("Zm9vYmFy", &holder), 0);
    EXPECT_EQ(holder, keep);
    EXPECT_STREQ(keep, "mine");

    char* empty = nullptr;
    EXPECT_EQ(EncodeString64(nullptr, &empty, 3, 0, 1), nullptr);
    EXPECT_EQ(DecodeString64(nullptr, &empty), 0);
    // Three characters make no full group, so the decode refuses just as it does for null or empty
    // text, and the holder stays null.
    EXPECT_EQ(DecodeString64("Zm9", &empty), 0);
    EXPECT_EQ(DecodeString64("", &empty), 0);
    EXPECT_EQ(empty, nullptr);

    char* zero = nullptr;
    // Zero-length input is not a refusal: it yields an allocated empty string that must be freed.
    ASSERT_NE(EncodeString64("", &zero, 0, 76, 1), nullptr);
    EXPECT_STREQ(zero, "");
    free(zero);
}

TEST(Scrambler, PhraseChecksum) {
    EXPECT_EQ(PhraseChecksum(""), 0);
    EXPECT_EQ(PhraseChecksum(nullptr), 0);
    // Each code is weighted by its 1-based position, so 'a' 97 times 1 plus 'b' 98 times 2 gives
    // 293.
    EXPECT_EQ(PhraseChecksum("ab"), 97 * 1 + 98 * 2);
    EXPECT_EQ(PhraseChecksum("\x80"), -128);  // codes count as signed bytes
    // 2 * 1 + (-1) * 2 = 0: the first character's code answers instead.
    EXPECT_EQ(PhraseChecksum("\x02\xff"), 2);
    EXPECT_NE(PhraseChecksum("ab"), PhraseChecksum("ba"));
}

TEST(Scrambler, FixedVector) {
    // Phrase "ab" (n = 2), text "xyz". Checksum 97 * 1 + 98 * 2 = 293.
    // Run-time generator from state 293, draw = (state >> 16) & 0x7FFF:
    //   state 293 * 214013 + 2531011 = 65236820; >> 16 = 995;
    //     key 995 % 255 + 1 = 231; phrase[2 % 1] = 'a' (97);
    //     'x' 120 ^ 231 ^ 97 = 254
    //   state 65236820 * 214013 + 2531011 mod 2^32 = 2886377671; >> 16 = 44042,
    //     & 0x7FFF = 11274; key 11274 % 255 + 1 = 55; phrase[2 % 2] = 'a';
    //     'y' 121 ^ 55 ^ 97 = 47
    //   state 2886377671 * 214013 + 2531011 mod 2^32 = 2970654830; >> 16 = 45328,
    //     & 0x7FFF = 12560; key 12560 % 255 + 1 = 66; phrase[2 % 3] = NUL;
    //     'z' 122 ^ 66 = 56
    char buf[] = "xyz";
    // Seeding from the phrase's checksum fixes the keystream, because ScrambleText itself does not
    // reseed.
    seedrand(PhraseChecksum("ab"));
    ScrambleText(buf, 3, "ab");
    EXPECT_EQ((unsigned char)buf[0], 254);
    EXPECT_EQ((unsigned char)buf[1], 47);
    EXPECT_EQ((unsigned char)buf[2], 56);
    // XOR with the same keystream restores the text, and ScrambleText returns the buffer it was
    // given.
    seedrand(PhraseChecksum("ab"));
    EXPECT_STREQ(ScrambleText(buf, 3, "ab"), "xyz");
}

TEST(Scrambler, RoundTrips) {
    std::string bytes;
    for (int i = 0; i < 600; i++) bytes += (char)(i * 31);
    for (const char* phrase : {"k", "abc", "a much longer pass phrase \xe4\xf6", "\xff\x01"}) {
        std::string buf = bytes;
        seedrand(PhraseChecksum(phrase));
        ScrambleText(buf.data(), (int32_t)buf.size(), phrase);
        EXPECT_NE(buf, bytes) << phrase;
        seedrand(PhraseChecksum(phrase));
        ScrambleText(buf.data(), (int32_t)buf.size(), phrase);
        EXPECT_EQ(buf, bytes) << phrase;
    }
}

TEST(Scrambler, ShortPhraseContributesOnlyToItsPositions) {
    // From position 3 on, a phrase of 3 characters adds nothing: two phrases of
    // the same checksum and length differ only in the first three bytes.
    std::string a(20, 'q'), b(20, 'q');
    // Both runs use seed 500 rather than each phrase's own checksum. The generator's keys are
    // therefore identical, and only the phrase can make the outputs differ.
    seedrand(500);
    ScrambleText(a.data(), 20, "abc");
    seedrand(500);
    ScrambleText(b.data(), 20, "xyz");
    EXPECT_NE(a.substr(0, 3), b.substr(0, 3));
    EXPECT_EQ(a.substr(3), b.substr(3));
}

TEST(Scrambler, NoPhraseOrNoBuffer) {
    char buf[] = "plain";
    // An empty or null phrase leaves the buffer untouched and returns it, while a null buffer
    // returns nullptr.
    EXPECT_EQ(ScrambleText(buf, 5, ""), buf);
    EXPECT_EQ(ScrambleText(buf, 5, nullptr), buf);
    EXPECT_STREQ(buf, "plain");
    EXPECT_EQ(ScrambleText(nullptr, 5, "abc"), nullptr);
}
