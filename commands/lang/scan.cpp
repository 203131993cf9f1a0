// scan: values read out of a text by a scan-style format into variables.
//
// Each specifier is taken apart here (suppression, width, size, conversion)
// and read by the routines below, never by the C scanner: a value always
// lands in a slot of its own type and is stored in full as text.
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "commands/lang/formatting.h"
#include "commands/lang/textutil.h"
#include "incw/chars.h"
#include "incw/fixedtext.h"
#include "incw/format.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/numwrite.h"
#include "interp/varaccess.h"

namespace {

// What scan holds while it walks the text and the format.
struct ScanRun {
    OxlinInterp* interp;  // where values and messages go
    int argc;             // word count
    char** argv;          // the words: scan TEXT FORMAT VARNAME ...
    const char* text;     // the text read (argv[1])
    size_t len;           // its length
    size_t tp;            // the text position
    int32_t count;        // values assigned, plus one for every %n and %c met
    int32_t position;     // the position counter that %n gives
    int varindex;         // the word of the last variable written
};

// One specifier as scan reads it.
struct ScanField {
    bool suppressed = false;  // "*" after the "%": read, store nothing
    int32_t width = 0;        // at most that many characters; 0 for no limit
    bool zero = false;        // the width was written with a leading "0"
    int bits = 32;            // the integer slot of d, i, o, x and X: 8, 16, 32 or 64
    bool dbl = false;         // f and g read a double ("l" or a 64-bit size), else a float
    bool clean = false;       // nothing unknown stands between the size and the conversion
    char conv = 0;            // the specifier's last character
};

// A value text longer than any format may build.
struct ScanFault : std::runtime_error {
    ScanFault() : std::runtime_error("value too long") {}
};

bool isspacec(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

ScanField read_scan_field(const std::string& text) {
    ScanField s;
    std::string t = text;
    s.suppressed = t.size() > 1 && t[1] == '*';
    oxlinDropStar(&t[0]);
    t.resize(strlen(t.c_str()));
    s.conv = t.back();
    size_t i = 1;
    s.zero = i < t.size() && t[i] == '0';
    for (; i < t.size() && is_digit(t[i]); i++) {
        int64_t w = (int64_t)s.width * 10 + (t[i] - '0');
        s.width = w > INT32_MAX ? INT32_MAX : (int32_t)w;
    }
    const char* p = t.c_str() + i;
    size_t skip = 0;
    if (p[0] == 'h' && p[1] == 'h') {
        s.bits = 8, skip = 2;
    } else if (p[0] == 'h') {
        s.bits = 16, skip = 1;
    } else if (p[0] == 'l' && p[1] == 'l') {
        s.bits = 64, s.dbl = true, skip = 2;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
        s.bits = 64, s.dbl = true, skip = 3;
    } else if (p[0] == 'L' || p[0] == 'q' || p[0] == 'j') {
        s.bits = 64, s.dbl = true, skip = 1;
    } else if (p[0] == 'l') {
        s.dbl = true, skip = 1;  // a long is 32 bits
    }
    s.clean = i + skip == t.size() - 1;
    return s;
}

int digit_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// An integer at s as the C scanner reads one: white space, a sign, digits of
// the base (0: "0x" hexadecimal, "0" octal, else decimal), at most max
// characters after the white space, wrapping around past 64 bits. Answers
// false when no digit is there.
bool read_integer(const char* s, size_t max, int base, int64_t* value) {
    while (isspacec(*s)) s++;
    size_t i = 0;
    bool negative = false;
    if (i < max && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool hexprefix = i + 2 < max && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
                     digit_value(s[i + 2]) < 16;
    if (base == 0) base = hexprefix ? 16 : s[i] == '0' ? 8 : 10;
    if (base == 16 && hexprefix) i += 2;
    uint64_t v = 0;
    size_t first = i;
    for (; i < max && digit_value(s[i]) < base; i++) v = v * (uint64_t)base + (uint64_t)digit_value(s[i]);
    if (i == first) return false;
    *value = (int64_t)(negative ? 0 - v : v);
    return true;
}

// The value reduced to the slot the specifier names.
int64_t to_slot(int64_t v, int bits) {
    switch (bits) {
    case 8: return (int8_t)v;
    case 16: return (int16_t)v;
    case 32: return (int32_t)v;
    default: return v;
    }
}

// The decimal text of v, padded on the left to width characters with
// blanks, or with zeros after the sign when zero (as "%*lld" and "%0*lld"
// print it).
std::string decimal(int64_t v, int32_t width = 0, bool zero = false) {
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    const char* p = oxlinSignedText(end, v);
    size_t n = (size_t)(end - p);
    size_t pad = width > 0 && (size_t)width > n ? (size_t)width - n : 0;
    std::string text;
    text.reserve(n + pad);
    if (!zero) text.append(pad, ' ');
    if (*p == '-' && zero) {
        text += '-';
        p++;
        n--;
    }
    if (zero) text.append(pad, '0');
    text.append(p, n);
    return text;
}

void check_width(int32_t width) {
    if ((size_t)width > OXLIN_FORMAT_LIMIT) throw ScanFault();
}

// The longest value kept as the variable's integer too.
constexpr size_t kLongestKeptNumber = 18;

// Gives the value to the variable the word of r.varindex names when it is a
// plain one (no link, pointer, table or other kind), found through the
// word's remembered lookup, as oxlinSetVar would give it; a plain decimal is
// kept as the integer too. 0 given; 1 when memory ran out; -1, nothing
// done, for any other variable or name (the caller sets it by name).
int give_plain(ScanRun& r, const std::string& value) {
    const char* name = r.argv[r.varindex];
    if (!*name || !r.interp->callframe) return -1;
    for (const char* p = name; *p; p++)
        if (*p == ':' || *p == '(') return -1;
    OxlinVar* v = oxlinGetWordVar(r.interp, r.argv, r.varindex);
    if (!v || v->type != OXLIN_VAR_AUTO || v->parent || v->is_pointer) return -1;
    if (oxlinSetValueOf(v, value.c_str(), value.size()) != 0) return 1;
    v->changed = 1;
    v->size = 0;
    int64_t number;
    if (value.size() - 1 < kLongestKeptNumber && oxlinPlainDecimalOf(value.c_str(), value.size(), &number))
        oxlinKnowNumber(v, number);
    return 0;
}

// Gives the next variable the value; with no variable left the value is the
// result and scan is done. 0, or 1 when the variable cannot take it.
int deliver(ScanRun& r, const std::string& value, bool* done) {
    if (r.varindex + 1 >= r.argc) {
        oxlinSetResult(r.interp, value.c_str(), (int)value.size());
        *done = true;
        return 0;
    }
    r.varindex++;
    if (give_plain(r, value) != 0 && oxlinSetVar(r.interp, r.argv[r.varindex], value.c_str(), -1) != 0) return 1;
    r.count++;
    return 0;
}

// "d": the run of signs, then digits, read into 64 bits, reduced to the
// specifier's slot and printed with the width.
bool scan_decimal(ScanRun& r, const ScanField& s, std::string* v) {
    const char* at = r.text + r.tp;
    size_t n = 0;
    while (n < 64 && (at[n] == '+' || at[n] == '-')) n++;
    while (n < 64 && is_digit(at[n])) n++;
    r.tp += n;
    size_t limit = s.width > 0 && (size_t)s.width < n ? (size_t)s.width : n;
    int64_t value;
    if (!s.clean || !read_integer(at, limit, 10, &value)) return false;
    check_width(s.width);
    *v = decimal(to_slot(value, s.bits), s.width, s.zero);
    return true;
}

// "i", "o", "x", "X": the value in its slot, printed as a decimal.
bool scan_radix(ScanRun& r, const ScanField& s, int32_t width, std::string* v) {
    const char* at = r.text + r.tp;
    size_t rest = r.len - r.tp;
    int base = s.conv == 'i' ? 0 : s.conv == 'o' ? 8 : 16;
    size_t limit = width >= 1 && (size_t)width < rest ? (size_t)width : rest;
    int64_t value;
    if (!s.clean || !read_integer(at, limit, base, &value)) return false;
    size_t step = width >= 1 ? (size_t)width : (size_t)oxlinTokenLength(at);
    r.tp += step < rest ? step : rest;
    *v = decimal(to_slot(value, s.bits));
    return true;
}

// "f", "g": a float (a double with "l"), printed with the specifier.
bool scan_real(ScanRun& r, const ScanField& s, std::string* v) {
    const char* at = r.text + r.tp;
    size_t rest = r.len - r.tp;
    std::string field(at, s.width >= 1 && (size_t)s.width < rest ? (size_t)s.width : rest);
    r.tp += (size_t)oxlinTokenLength(at);
    double value;
    if (!fixedread(field.c_str(), &value)) {
        char* end = nullptr;
        value = strtod(field.c_str(), &end);
        if (end == field.c_str()) return false;
    }
    if (!s.clean) return false;
    if (!s.dbl) value = (float)value;
    if (s.width < 1) {
        char text[FIXED_TEXT_ROOM];
        int n = s.conv == 'f' ? fixedtext(text, value, 6) : -1;
        if (n >= 0)
            v->assign(text, (size_t)n);
        else
            *v = formatstr(s.conv == 'f' ? "%f" : "%g", value);
        return true;
    }
    check_width(s.width);
    *v = formatstr("%*.*f", (int)s.width, (int)s.width, value);
    size_t point = v->find('.');
    if (point == std::string::npos || point < (size_t)s.width) v->resize((size_t)s.width);
    return true;
}

// "s": the next word of non-space characters, at most the width.
bool scan_word(ScanRun& r, const ScanField& s, std::string* v) {
    const char* at = r.text + r.tp;
    size_t i = 0;
    while (isspacec(at[i])) i++;
    size_t first = i;
    while (at[i] && !isspacec(at[i]) && (s.width < 1 || i - first < (size_t)s.width)) i++;
    size_t read = i - first;
    int32_t token = oxlinTokenLength(at);
    r.tp += token ? (size_t)token : read;
    if (!read || !s.clean) return false;
    v->assign(at + first, read);
    return true;
}

// "b": up to 64 binary digits, unsigned.
std::string scan_binary(ScanRun& r) {
    uint64_t value = 0;
    for (int n = 0; n < 64 && (r.text[r.tp] == '0' || r.text[r.tp] == '1'); n++, r.tp++)
        value = value << 1 | (uint64_t)(r.text[r.tp] - '0');
    char digits[OXLIN_DECIMAL_ROOM + 1];
    char* end = digits + OXLIN_DECIMAL_ROOM;
    const char* p = oxlinDecimalText(end, value, false);
    return std::string(p, (size_t)(end - p));
}

// Whether the conversion reads a value of the text (and so first needs one).
bool reads_value(char conv) {
    switch (conv) {
    case 'b': case 'c': case 'd': case 'f': case 'g': case 'i': case 'o': case 'x': case 'X':
        return true;
    default:
        return false;
    }
}

// One specifier. 0 go on, 1 failed (reported); *done when scan has its result.
int scan_one(ScanRun& r, const std::string& field, bool* done) {
    ScanField s = read_scan_field(field);
    if (s.conv == 'q') return 0;  // reads nothing; the format moves past it
    int32_t width = oxlinFormatFieldWidth(field.c_str());
    if (width < 0 || (s.conv == 'c' && width >= 1)) {
        oxlinReportError(r.interp, "%s: Invalid format specifier '%s'\r\n", r.argv[0], field.c_str());
        return 1;
    }
    if (reads_value(s.conv)) {
        while (is_blank(r.text[r.tp])) r.tp++, r.position++;
        if (r.tp >= r.len) {
            oxlinReportError(r.interp, "%s: String exhausted at '%s'\r\n", r.argv[0], field.c_str());
            return 1;
        }
    }
    std::string v;
    bool got = false;
    switch (s.conv) {
    case '%':
        return 0;
    case 'd':
        got = scan_decimal(r, s, &v);
        break;
    case 'i': case 'o': case 'x': case 'X':
        got = scan_radix(r, s, width, &v);
        break;
    case 'c':
        v = decimal((unsigned char)r.text[r.tp++]);
        r.count++;
        got = true;
        break;
    case 'f': case 'g':
        got = scan_real(r, s, &v);
        break;
    case 's':
        got = scan_word(r, s, &v);
        break;
    case 'b':
        v = scan_binary(r);
        got = true;
        break;
    case 'n':
        r.count++;
        if (s.suppressed) return 0;
        if (r.varindex + 1 >= r.argc) {
            oxlinSetIntResult(r.interp, r.count);
            *done = true;
            return 0;
        }
        v = decimal(r.position);
        got = true;
        break;
    default:
        oxlinReportError(r.interp, "scan: Unhandled specifier %%%c \r\n", s.conv);
        return 1;
    }
    if (!got || s.suppressed) return 0;
    return deliver(r, v, done);
}

int scan(ScanRun& r, const char* fmt) {
    while (is_blank(r.text[r.tp])) r.tp++, r.position++;
    for (const char* f = fmt; *f;) {
        if (*f != '%') {
            if (r.tp < r.len && *f == r.text[r.tp]) r.tp++;
            f++;
            r.position++;
            continue;
        }
        int32_t n = oxlinFormatFieldLength(f);
        std::string field(f, (size_t)n);
        f += n;
        bool done = false;
        if (scan_one(r, field, &done) != 0) return OXLIN_ERROR;
        if (done) return OXLIN_OK;
    }
    oxlinSetIntResult(r.interp, r.count);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandScan(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5117);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    ScanRun r{interp, argc, argv, argv[1], strlen(argv[1]), 0, 0, 0, 2};
    return oxlinGuarded("oxlinCommandScan", [&] { return scan(r, argv[2]); });
}
