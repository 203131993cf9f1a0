// Encrypted scripts: a 20-byte header that names the method, then the body,
// both scrambled with the program's scrambler.
#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "incw/encodings.h"
#include "incw/product.h"
#include "incw/random.h"
#include "incw/stdout.h"
#include "interp/loading.h"
#include "platform/environment.h"

namespace {

// Both the header and the body are unscrambled in place over this many leading bytes, and n is
// counted from file_length minus this size.
const int32_t k_header_size = 20;
const char k_header_word[] = "Oxlin";
const char k_default_phrase[] = "quend";
const char k_phrase_setting[] = "KESMOOR_SCRIPT_PHRASE";

enum { METHOD_DEFAULT = 1, METHOD_VERSION = 2, METHOD_PASSWORD = 7 };
enum { NO_RECORD = 30, EMPTY_TEXT = 31, NO_PASSWORD = 36, NOT_DECRYPTED = 38 };

const char* method_name(int method) {
    return method == METHOD_DEFAULT ? "default" : method == METHOD_VERSION ? "version" : "password";
}

// The method the header's two digits name; 0 (an unknown method) when they
// are no digits.
int header_method(const char* header) {
    // Bytes 10 and 11 of the unscrambled header hold the method as two decimal digits, so "07"
    // gives 7, METHOD_PASSWORD.
    if (!isdigit((unsigned char)header[10]) || !isdigit((unsigned char)header[11])) return 0;
    return (header[10] - '0') * 10 + (header[11] - '0');
}

}  // namespace

// The phrase is read once, on the first call, from the KESMOOR_SCRIPT_PHRASE environment setting.
// An unset or empty setting gives the built-in default phrase, and the result stays fixed for the
// rest of the process.
const char* oxlinScriptPhrase() {
    static const std::string phrase = [] {
        const char* set = environment_get(k_phrase_setting);
        return std::string(set && *set ? set : k_default_phrase);
    }();
    return phrase.c_str();
}

// Returns 0 when the text is not encrypted, the method (1, 2 or 7) on success or when probe is
// set, and 30 or more on failure. The expected body length n comes from file_length, not
// file->length.
int16_t oxlinDecryptScript(OxlinScriptFile* file, const char* path, int32_t file_length, const char* password,
                           int16_t probe, int16_t verbose) {
    if (!file) return NO_RECORD;
    if (!file->text || !*file->text || file->length <= 0) return EMPTY_TEXT;
    // A text too short to hold a header counts as plain text, not as an error.
    if (file->length < k_header_size || file_length < k_header_size) return 0;
    const char* phrase = oxlinScriptPhrase();
    const int32_t n = file_length - k_header_size;
    char header[k_header_size];
    memcpy(header, file->text, sizeof header);
    // The generator is seeded before each ScrambleText call. For the header the seed is the phrase
    // checksum plus n, so a 120-byte file gives n = 100; for the body it is the key's checksum.
    seedrand(PhraseChecksum(phrase) + n);
    ScrambleText(header, k_header_size, phrase);
    bool encrypted = strncasecmp(header, k_header_word, strlen(k_header_word)) == 0;
    int method = header_method(header);
    // The unscrambled header is wiped before any return, including the return for plain text.
    explicit_bzero(header, sizeof header);
    if (!encrypted) return 0;
    // A probe reports the method without changing file->text.
    if (probe) return (int16_t)method;
    std::string key;
    if (method == METHOD_DEFAULT) {
        key = phrase;
    } else if (method == METHOD_VERSION) {
        key = k_product_version;
        for (char& c : key) c = (char)tolower((unsigned char)c);
    } else if (method == METHOD_PASSWORD) {
        if (!password || !*password) {
            if (verbose) out_puts("Error: Password encryption. Bad password\r\n");
            return NO_PASSWORD;
        }
        key = password;
    } else {
        // Without a key the body cannot be read: it is never taken for a script.
        if (verbose) out_puts("File encrypted by an unknown method. (May be corrupted)\r\n");
        return NOT_DECRYPTED;
    }
    char* body = file->text + k_header_size;
    // The body is the smaller of what was read past the header and n.
    int32_t body_length = file->length - k_header_size < n ? file->length - k_header_size : n;
    seedrand(PhraseChecksum(key.c_str()));
    // The key is wiped right after seeding, and the body is then unscrambled with the phrase, so
    // the key acts only through the seed.
    if (!key.empty()) explicit_bzero(&key[0], key.size());
    ScrambleText(body, body_length, phrase);
    // This shifts the body to the front and zeroes the 20 bytes it vacated, so the text ends at
    // body_length.
    memmove(file->text, body, (size_t)body_length);
    memset(file->text + body_length, 0, k_header_size);
    // Success needs exactly n characters before the first NUL. With n = 100, a 100-byte body with
    // no zero byte passes; a shorter read, or a wrong key that produces a zero byte, fails.
    if ((int32_t)strlen(file->text) == n) {
        file->length = n;
        return (int16_t)method;
    }
    if (verbose && path && *path) {
        out_printf("Error: File '%s'\r\n", path);
        out_puts("Was not successfully decrypted\r\n");
        out_printf("The file is locked using %s and the credentials weren't validated\r\n", method_name(method));
    }
    return NOT_DECRYPTED;
}
