// Classifying a text: array references, digit sets, scientific notation and
// the value-type names shown by type and vars.
#include <cstdint>
#include <cstring>

#include "incw/chars.h"
#include "incw/numbers.h"
#include "incw/strings.h"
#include "interp/subst.h"

namespace {


// Every character passes the test; the empty text counts.
template <typename Test>
int all_chars(const char* text, Test test) {
    if (!text) return 0;
    for (const char* p = text; *p; p++)
        if (!test(*p)) return 0;
    return 1;
}

// Two-character prefix compared without regard to case.
bool has_prefix(const char* text, char a, char b) {
    // The text[1] test keeps a one-character text from reading past its end; only the second
    // character ignores case, so "0X" and "&H" match but the first character must be exact.
    return text[0] == a && text[1] && lowerchar(text[1]) == b;
}

// An isinteger text whose value fits a signed 32-bit integer.
bool fits_32(const char* text) {
    const char* p = text;
    while (*p == ' ' || *p == '\t') p++;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+') p++;
    // A negative value may reach one more than a positive: "-2147483648" fits, "2147483648" does
    // not; stopping as soon as v passes the limit keeps long digit runs from overflowing v.
    int64_t limit = neg ? (int64_t)2147483648LL : (int64_t)2147483647LL;
    int64_t v = 0;
    for (; is_digit(*p); p++) {
        v = v * 10 + (*p - '0');
        if (v > limit) return false;
    }
    return true;
}

}  // namespace

int oxlinIsArrayRef(const char* text) {
    if (!text) return 0;
    if (*text == '$') text++;
    char c = text[0];
    if (!(is_letter(c) || c == '&' || c == '.' || c == '_')) return 0;
    const char* open = strchr(text + 1, '(');
    if (!open || !open[1]) return 0;
    // The ")" search starts one past the "(", after at least one key character: "a(b)" gives 1,
    // "a()" gives 0.
    return strchr(open + 2, ')') ? 1 : 0;
}

int oxlinIsOctal(const char* text) {
    return all_chars(text, [](char c) { return c >= '0' && c <= '7'; });
}

int oxlinIsBinary(const char* text) {
    return all_chars(text, [](char c) { return c == '0' || c == '1'; });
}

int oxlinIsHex(const char* text) {
    return all_chars(text, [](char c) { return ishexdigit(c) != 0; });
}

int oxlinIsScientific(const char* text) {
    if (!text) return 0;
    auto mantissa = [](char c) { return is_digit(c) || c == '+' || c == '-' || c == '.'; };
    const char* p = text;
    while (mantissa(*p)) p++;
    // Needs at least one mantissa character before the "e" and a non-empty tail of digits, signs
    // or dots: "1e5" gives 1, "e5" and "1e" give 0.
    if (p == text || (*p != 'e' && *p != 'E')) return 0;
    p++;
    if (!*p) return 0;
    return all_chars(p, mantissa);
}

int oxlinValueType(const char* text, char* buffer, size_t size) {
    if (!text || !buffer || size < 256) return 0;
    const char* name = "string";
    size_t len = strlen(text);
    // The first test that matches names the type, so the order settles overlaps; a text none
    // matches stays "string", and a list needs only its first and last characters to be braces.
    if (len == 0)
        name = "empty";
    else if (isfloat(text))
        name = "float";
    else if ((has_prefix(text, '0', 'x') || has_prefix(text, '&', 'h')) && oxlinIsHex(text + 2))
        name = "hexint";
    else if ((has_prefix(text, '0', 'b') || has_prefix(text, '&', 'b')) && oxlinIsBinary(text + 2))
        name = "binary";
    else if (has_prefix(text, '0', 'o') && oxlinIsOctal(text + 2))
        name = "octal";
    else if (isinteger(text))
        name = fits_32(text) ? "integer" : "int64";
    else if (text[0] == '{' && text[len - 1] == '}')
        name = "list";
    else if (oxlinIsScientific(text))
        name = "sci";
    strncpyz(buffer, name, size - 1);
    return 1;
}
