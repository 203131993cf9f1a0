// The program's symmetric text scrambler and its pass-phrase checksum.
//
// The keystream comes from the classic run-time generator, which the caller
// seeds with the phrase's checksum right before each call; as every byte is
// combined by exclusive or, the same seeding and call restore the bytes.
#include <cstring>

#include "incw/encodings.h"
#include "incw/random.h"

namespace {
// Keystream bytes are draws modulo this, plus 1: never 0.
constexpr uint32_t kKeyModulus = 255;
}

// Each character's code, read as signed 8 bits, weighted by its position + 1.
int32_t PhraseChecksum(const char* phrase) {
    if (!phrase || !*phrase) return 0;
    uint32_t sum = 0;
    for (uint32_t i = 0; phrase[i]; i++) sum += (uint32_t)(int32_t)(int8_t)phrase[i] * (i + 1);
    if (sum == 0) return (int32_t)(int8_t)phrase[0];
    return (int32_t)sum;
}

char* ScrambleText(char* buffer, int32_t length, const char* phrase) {
    if (!buffer) return nullptr;
    if (!phrase || !*phrase) return buffer;
    uint32_t n = (uint32_t)strlen(phrase);
    for (int32_t i = 0; i < length; i++) {
        unsigned char key = (unsigned char)(randmod(kKeyModulus) + 1);
        // From position n on the index is n, the phrase's NUL.
        unsigned char p = (unsigned char)phrase[n % ((uint32_t)i + 1)];
        buffer[i] = (char)((unsigned char)buffer[i] ^ key ^ p);
    }
    return buffer;
}
