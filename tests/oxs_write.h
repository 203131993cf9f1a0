// Writing encrypted scripts, as a tool outside the program would: the header
// and the body scrambled with the program's scrambler and pass phrase.
#pragma once
#include <cstdio>
#include <string>

#include "incw/encodings.h"
#include "incw/random.h"
#include "interp/loading.h"

// The file image of body encrypted with the method's number; key keys the
// body (the pass phrase when NULL).
inline std::string oxs_encrypt(std::string body, unsigned method, const char* key = nullptr) {
    const char* phrase = oxlinScriptPhrase();
    char header[21];
    snprintf(header, sizeof header, "Oxlin-----%02u--------", method % 100u);
    seedrand(PhraseChecksum(phrase) + (int32_t)body.size());
    ScrambleText(header, 20, phrase);
    seedrand(PhraseChecksum(key ? key : phrase));
    ScrambleText(&body[0], (int32_t)body.size(), phrase);
    return std::string(header, 20) + body;
}
