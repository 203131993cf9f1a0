// range: the characters of character ranges (a-z) and code ranges (65-90).
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/search.h"
#include "interp/interp.h"
#include "interp/numread.h"

namespace {

// A code range's end: its leading integer held to 0 to 255.
int32_t code_bound(const char* text) {
    int32_t v = oxlinLeadingInteger(text);
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// The characters from one code to another, either way, both included. Codes
// are those of signed characters: a negative one stands for its byte + 256;
// code 0 adds nothing.
void add_codes(std::string& out, int32_t from, int32_t to, const char* sep) {
    int32_t step = from <= to ? 1 : -1;
    for (int32_t c = from;; c += step) {
        if (c != 0) {
            out += (char)(c < 0 ? c + 256 : c);
            if (sep) out += sep;
        }
        if (c == to) break;
    }
}

void add_part(std::string& out, const char* part, const char* sep) {
    if (part[0] && part[1] == '-') {
        int32_t from = (int8_t)part[0];
        int32_t to = part[2] ? (int32_t)(int8_t)part[2] : 255;
        add_codes(out, from, to, sep);
        return;
    }
    const char* dash = strchr(part, '-');
    if (!dash) return;
    std::string before(part, (size_t)(dash - part));
    add_codes(out, code_bound(before.c_str()), code_bound(dash + 1), sep);
}

}  // namespace

int oxlinCommandRange(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41150);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* sep = nullptr;
    int ranges_end = argc;
    if (argc >= 4 && strcasecmp(argv[argc - 2], "-separator") == 0) {
        sep = argv[argc - 1];
        ranges_end = argc - 2;
    }
    std::string out;
    for (int i = 1; i < ranges_end; i++) {
        ListItems parts;
        parts.count = splitbystr(argv[i], &parts.items, " ", 0);
        for (int k = 0; k < parts.count; k++) add_part(out, parts.at(k), sep);
    }
    oxlinSetResult(interp, out.c_str(), (int)out.size());
    return OXLIN_OK;
}
