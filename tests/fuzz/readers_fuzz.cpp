// Fuzz target: the readers of outside data. The first byte chooses the
// reader, the rest is its input: settings files, WAV images, HTTP replies in
// blocks cut at fuzzed points, URL coding, date and time texts, date formats,
// terminal key sequences, base64 text, the round trips of base64 and the
// text scrambler, and encrypted script files.
#include <strings.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <string>

#include "commands/system/httpreply.h"
#include "commands/system/system.h"
#include "incw/dates.h"
#include "incw/encodings.h"
#include "incw/files.h"
#include "incw/product.h"
#include "incw/random.h"
#include "interp/loading.h"
#include "platform/keyseq.h"
#include "platform/wavfile.h"
#include "tests/fuzz/harness.h"

namespace {

[[noreturn]] void fail(const char* what) {
    fprintf(stderr, "fuzz: %s\n", what);
    abort();
}

// The first line of the bytes, and the bytes after it.
std::string first_line(const uint8_t*& p, size_t& n) {
    const void* lf = memchr(p, '\n', n);
    size_t len = lf ? (size_t)((const uint8_t*)lf - p) : n;
    std::string line = fuzz_text(p, len);
    size_t used = lf ? len + 1 : len;
    p += used;
    n -= used;
    return line;
}

void settings(const uint8_t* p, size_t n) {
    std::string section = first_line(p, n);
    std::string key = first_line(p, n);
    std::string path = fuzz_scratch() + "/fuzz.ini";
    std::ofstream(path, std::ios::binary).write((const char*)p, (std::streamsize)n);
    iniget(path.c_str(), section.c_str(), key.c_str());  // a static buffer
    int16_t value = 0;
    inigetbool(path.c_str(), section.c_str(), key.c_str(), &value);
}

void http_reply(const uint8_t* p, size_t n) {
    if (n == 0) return;
    HttpReply reply;
    http_reply_begin(&reply, p[0] & 1, p[0] & 2);
    p++;
    n--;
    // Each block is a length byte and as many bytes as it says (or what is left).
    while (n > 0) {
        size_t len = p[0];
        p++;
        n--;
        if (len > n) len = n;
        http_reply_take(&reply, (const char*)p, (int32_t)len);
        p += len;
        n -= len;
        http_reply_complete(&reply);
    }
}

void date_texts(const std::string& text) {
    istimetext(text.c_str());
    parsetime(text.c_str());
    parsedate(text.c_str());
    free(builddatetext(text.c_str()));
}

void date_format(const uint8_t* p, size_t n) {
    if (n == 0) return;
    static const time_t moments[] = {0, 951782400, 1700000000, 2147483647, 4102444799};
    time_t at = moments[p[0] % (sizeof moments / sizeof moments[0])];
    std::string format = fuzz_text(p + 1, n - 1);
    struct tm t;
    gmtime_r(&at, &t);
    char buffer[FORMATDATE_SIZE];
    formatdate(format.c_str(), buffer, &t);
    if (!memchr(buffer, 0, sizeof buffer)) fail("formatdate left no terminator");
}

void key_sequences(const uint8_t* p, size_t n) {
    std::deque<int> keys;
    while (n > 0) {
        size_t used = keyseq_decode(p, n, false, keys);
        // A sequence that may still go on is settled once no more bytes come.
        if (used == 0) used = keyseq_decode(p, n, true, keys);
        if (used == 0) fail("keyseq_decode settled nothing");
        if (used > n) fail("keyseq_decode used more bytes than it had");
        p += used;
        n -= used;
    }
}

void base64_text(const std::string& text) {
    char* out = nullptr;
    DecodeString64(text.c_str(), &out);
    free(out);
}

void base64_round_trip(const uint8_t* p, size_t n) {
    if (n == 0) return;
    int wrap = p[0] & 0x7f;
    int16_t crlf = (p[0] & 0x80) != 0;
    p++;
    n--;
    char* text = nullptr;
    if (!EncodeString64((const char*)p, &text, (int)n, wrap, crlf)) {
        if (n > 0) fail("EncodeString64 refused its bytes");
        return;
    }
    char* back = nullptr;
    int got = DecodeString64(text, &back);
    bool same = got == (int)n && (n == 0 || memcmp(back, p, n) == 0);
    free(text);
    free(back);
    if (!same) fail("base64 did not give its bytes back");
}

void scrambler_round_trip(const uint8_t* p, size_t n) {
    std::string phrase = first_line(p, n);
    std::string bytes((const char*)p, n);
    seedrand(PhraseChecksum(phrase.c_str()));
    ScrambleText(bytes.data(), (int32_t)bytes.size(), phrase.c_str());
    seedrand(PhraseChecksum(phrase.c_str()));
    ScrambleText(bytes.data(), (int32_t)bytes.size(), phrase.c_str());
    if (bytes.size() != n || (n > 0 && memcmp(bytes.data(), p, n) != 0))
        fail("the scrambler did not give its bytes back");
}

// An encrypted script file. The first byte's bits: 1 seals the rest first
// (the fuzzer writes the plain header and body, which are scrambled as the
// writer of such files does, so the decryption is reached and must give the
// body back), 2 only probes the header, 4 takes the first line as password.
void script_file(const uint8_t* p, size_t n) {
    if (n == 0) return;
    int flags = p[0];
    p++;
    n--;
    std::string password = flags & 4 ? first_line(p, n) : std::string();
    std::string bytes((const char*)p, n);
    const size_t header = 20;
    int method = 0;
    if ((flags & 1) && bytes.size() >= header) {
        const char* phrase = oxlinScriptPhrase();
        int32_t body = (int32_t)(bytes.size() - header);
        if (isdigit((unsigned char)bytes[10]) && isdigit((unsigned char)bytes[11]))
            method = (bytes[10] - '0') * 10 + (bytes[11] - '0');
        std::string key = method == 2 ? std::string(k_product_version) : method == 7 ? password : phrase;
        seedrand(PhraseChecksum(phrase) + body);
        ScrambleText(bytes.data(), (int32_t)header, phrase);
        seedrand(PhraseChecksum(key.c_str()));
        ScrambleText(bytes.data() + header, body, phrase);
    }
    std::string plain_body = n >= header ? std::string((const char*)p + header, n - header) : std::string();
    OxlinScriptFile file;
    file.text = (char*)malloc(bytes.size() + 1);
    memcpy(file.text, bytes.data(), bytes.size());
    file.text[bytes.size()] = 0;
    file.length = (int32_t)bytes.size();
    int got = oxlinDecryptScript(&file, "fuzz.oxs", file.length, password.empty() ? nullptr : password.c_str(),
                                 (int16_t)((flags & 2) != 0), 1);
    // A sealed body without zero bytes, under a method with its key, comes back as it was.
    bool readable = (method == 1 || method == 2 || (method == 7 && !password.empty())) &&
                    plain_body.find('\0') == std::string::npos &&
                    strncasecmp((const char*)p, "Oxlin", 5) == 0 && !(flags & 2);
    if ((flags & 1) && readable && (got != method || plain_body != file.text))
        fail("a sealed script did not decrypt to its body");
    free(file.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* p = data + 1;
    size_t n = size - 1;
    fuzz_input_begin();
    switch (data[0] % 11) {
    case 0: settings(p, n); break;
    case 1: {
        WavSound sound;
        wav_parse(p, n, &sound);
        break;
    }
    case 2: http_reply(p, n); break;
    case 3: free(UrlDecode(fuzz_text(p, n).c_str())); break;
    case 4: date_texts(fuzz_text(p, n)); break;
    case 5: date_format(p, n); break;
    case 6: key_sequences(p, n); break;
    case 7: base64_text(fuzz_text(p, n)); break;
    case 8: base64_round_trip(p, n); break;
    case 9: scrambler_round_trip(p, n); break;
    case 10: script_file(p, n); break;
    }
    fuzz_input_end();
    return 0;
}
