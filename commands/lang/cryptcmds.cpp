// encrypt and decrypt: the program's own text scrambler under base64.
//
// The scrambler hides a text from a casual look; it keeps nothing secret
// from anyone who has the program. Its keystream is the run-time generator
// seeded with the password's checksum right before each use, the same road
// the encrypted scripts take.
#include <cstring>
#include <string>

#include "commands/lang/conversions.h"
#include "incw/encodings.h"
#include "incw/random.h"
#include "incw/strings.h"
#include "interp/interp.h"

namespace {

// The input and password of encrypt and decrypt: TEXT, or with "-var" the
// value of the variable TEXT names; every other word from word 2 on is the
// password, the last one winning. Answers false after a message.
bool read_words(OxlinInterp* interp, int argc, char** argv, const char* kind_message,
                const char** input, const char** password) {
    bool byvar = false;
    *password = "";
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-var") == 0)
            byvar = true;
        else
            *password = argv[i];
    }
    *input = argv[1];
    if (!byvar) return true;
    OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    if (!v) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", argv[0], argv[1]);
        return false;
    }
    if (v->type != OXLIN_VAR_AUTO) {
        oxlinReportError(interp, kind_message, argv[0], oxlinVarKindName(v->type));
        return false;
    }
    *input = v->val ? v->val : "";
    return true;
}

void scramble(char* bytes, size_t n, const char* password) {
    seedrand(PhraseChecksum(password));
    ScrambleText(bytes, (int32_t)n, password);
}

}  // namespace

int oxlinCommandEncrypt(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char *input, *password;
    if (!read_words(interp, argc, argv, "%s: Can't encrypt type '%s'\r\n", &input, &password))
        return OXLIN_ERROR;
    std::string bytes(input);
    if (bytes.size() > INT32_MAX / 2) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    scramble(bytes.data(), bytes.size(), password);
    char* text = nullptr;
    if (!EncodeString64(bytes.data(), &text, (int)bytes.size(), 0, 1)) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    oxlinSetResult(interp, text, 0);
    strfree(&text);
    return OXLIN_OK;
}

int oxlinCommandDecrypt(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char *input, *password;
    if (!read_words(interp, argc, argv, "%s: Can't decrypt type '%s'\r\n", &input, &password))
        return OXLIN_ERROR;
    char* bytes = nullptr;
    int n = DecodeString64(input, &bytes);
    if (n > 0) {
        scramble(bytes, (size_t)n, password);
        oxlinSetResult(interp, bytes, 0);  // up to the first NUL
    } else {
        oxlinSetResult(interp, "", 0);
    }
    strfree(&bytes);
    return OXLIN_OK;
}
