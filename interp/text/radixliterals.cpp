// The radix-literal rewrite: 0x1F, &H1F, 0b101, &b101 and 0o17 outside
// double quotes become decimal text.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/chars.h"
#include "incw/format.h"
#include "incw/numbers.h"
#include "interp/text/preprocess.h"

namespace {

inline char lower_char(char c) { return c >= 'A' && c <= 'Z' ? (char)(c + 32) : c; }

// The decimal text of the literal, or the literal itself when its prefix
// and first digit make no number. Only the leading run of digits counts.
std::string convert(const std::string& literal) {
    char a = literal[0], b = lower_char(literal[1]);
    const char* digits = literal.c_str() + 2;
    auto run = [&](const char* set) { return std::string(digits, strspn(digits, set)); };
    if (((a == '0' && b == 'x') || (a == '&' && b == 'h')) && ishexdigit(*digits))
        return formatstr("%I64u", (uint64_t)hextoint64(run("0123456789abcdefABCDEF").c_str()));
    if ((b == 'b') && (*digits == '0' || *digits == '1'))
        return formatstr("%I64u", (uint64_t)bintoint64(run("01").c_str()));
    if (a == '0' && b == 'o' && *digits >= '0' && *digits <= '9')
        return formatstr("%I64i", octtoint64(run("01234567").c_str()));
    return literal;
}

}  // namespace

int oxlinConvertRadixLiterals(char** holder) {
    if (!holder || !*holder) return 0;
    const char* t = *holder;
    std::string out;
    out.reserve(strlen(t));
    bool quoted = false;
    for (const char* p = t; *p;) {
        if (p[0] == '\\' && (p[1] == '\\' || p[1] == '"')) {
            out.append(p, 2);
            p += 2;
            continue;
        }
        if (*p == '"') {
            quoted = !quoted;
            out += *p++;
            continue;
        }
        if (!quoted && (*p == '0' || *p == '&') && p[1] && strchr("xXhHbBoO", p[1])) {
            const char* q = p + 2;
            while (is_alnum(*q) || *q == '$' || *q == '&' || *q == '.') q++;
            out += convert(std::string(p, (size_t)(q - p)));
            p = q;
            continue;
        }
        out += *p++;
    }
    char* copy = strdup(out.c_str());
    if (!copy) return 1;
    free(*holder);
    *holder = copy;
    return 1;
}
