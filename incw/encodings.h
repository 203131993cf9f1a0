// Byte-level encodings: the MD5 digest, base64 and the program's text scrambler.
#pragma once
#include <cstdint>

// MD5 (RFC 1321). The digest is 16 bytes; its text form is 32 lower-case
// hexadecimal characters and a NUL, so text buffers hold 33 bytes.
struct MD5Context {
    uint32_t state[4];
    uint32_t count[2];  // message length in bits, low word first
    unsigned char buffer[64];
};

void MD5Init(MD5Context* ctx);
void MD5Update(MD5Context* ctx, const unsigned char* data, uint32_t length);
// Writes the digest and zeroes the whole context.
void MD5Final(unsigned char digest[16], MD5Context* ctx);
void MD5Transform(uint32_t state[4], const unsigned char block[64]);
// MD5Transform of four blocks at once, each given as its sixteen words (the
// block's bytes read four at a time, lowest first): words[w][j] is word w of
// block j, and state[r][j] register r of its state. Both arrays are aligned
// to 16 bytes.
void MD5TransformFour(uint32_t state[4][4], const uint32_t words[16][4]);
void MD5Encode(unsigned char* out, const uint32_t* in, uint32_t length);
void MD5Decode(uint32_t* out, const unsigned char* in, uint32_t length);

// Writes the digest as text into out (33 bytes); nothing for a NULL out.
void MD5Hex(const unsigned char digest[16], char* out);
// The digest text of length bytes of data, written into out (33 bytes); answers out.
char* MD5String(char* out, const char* data, uint32_t length);
// Clears the first 32 bytes of out, then writes the digest text of the whole
// file; answers 1, or 0 when the file cannot be read or is empty.
int MD5File(const char* path, char* out);

// Base64, standard alphabet with "=" padding.
// Encodes the three bytes at the start of the four-byte area into four
// characters, in place.
void EncodeQuantum64(unsigned char area[4]);
// Encodes length bytes into a new heap text stored in *holder, which must be
// NULL. wrap below 4 means one line; otherwise a line end ("\r\n" with crlf,
// else "\n") follows every wrap characters (rounded up to a multiple of 4) of
// complete groups. Answers the text, or NULL (holder full, data NULL, no memory).
char* EncodeString64(const char* data, char** holder, int length, int wrap, int16_t crlf);
// Decodes text into a new heap buffer stored in *holder, which must be NULL;
// bytes that are not base64 characters are skipped. The buffer holds the
// text's length + 2 bytes, the decoded bytes followed by a NUL, and belongs to
// the caller even when no byte was decoded. Answers the number of bytes; 0 and
// no buffer when the holder is full, the text is NULL or has 3 characters or fewer.
int DecodeString64(const char* text, char** holder);

// The text scrambler. Seed the run-time generator with seedrand
// (PhraseChecksum (phrase)) right before each ScrambleText; scrambling again
// after the same seeding gives the bytes back.
int32_t PhraseChecksum(const char* phrase);
// Scrambles or unscrambles length bytes in place and answers the buffer; a
// NULL or empty phrase leaves it unchanged.
char* ScrambleText(char* buffer, int32_t length, const char* phrase);
