// format and printf: a text built from a print-style format and argument
// words. Every specifier is read and rebuilt here; the C library only ever
// sees a specifier this file wrote, with a value of the matching type.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "commands/lang/formatting.h"
#include "incw/chars.h"
#include "incw/fixedtext.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/numread.h"
#include "interp/options.h"

namespace {

// One specifier as format reads it.
struct FormatField {
    bool minus = false;      // "-": left-justified
    bool zero = false;       // "0": padded with zeros
    bool has_width = false;  // a width was given
    int32_t width = 0;       // the width (never negative)
    bool has_prec = false;   // a precision was given
    int32_t prec = 0;        // the precision (never negative)
    bool wide = false;       // "ll" or "I64": 64-bit integers
    char conv = 0;           // the conversion character; 0 at the end of the format
};

// The argument words not yet consumed.
struct FormatArgs {
    int next;     // index of the next word
    int argc;     // word count
    char** argv;  // the words
    bool left() const { return next < argc; }
    char* take() { return argv[next++]; }
};

// A conversion that would pass the size bound or that the C library refuses.
struct FormatFault : std::runtime_error {
    FormatFault() : std::runtime_error("format string") {}
};


// Digits at p as a count, stopping at INT32_MAX; p moves past them.
int32_t read_count(const char*& p) {
    int64_t n = 0;
    for (; is_digit(*p); p++) {
        n = n * 10 + (*p - '0');
        if (n > INT32_MAX) n = INT32_MAX;
    }
    return (int32_t)n;
}

// A width or precision: digits, or "*" for the next word's leading integer.
// Answers false when a "*" finds no word left: the "*" then ends the specifier.
bool read_measure(const char*& p, FormatArgs& args, int32_t* value, bool* negative) {
    *negative = false;
    if (*p != '*') {
        *value = read_count(p);
        return true;
    }
    if (!args.left()) return false;
    p++;
    int64_t v = oxlinLeadingInteger(args.take());
    *negative = v < 0;
    int64_t size = v < 0 ? -v : v;
    *value = size > INT32_MAX ? INT32_MAX : (int32_t)size;
    return true;
}

// Reads the specifier after its "%" into s; answers the position after it.
const char* read_field(const char* p, FormatField* s, FormatArgs& args) {
    if (*p == '-') {
        s->minus = true;
        p++;
    } else if (*p == '+') {
        p++;  // taken and dropped
    }
    if (*p == '0') {
        s->zero = true;
        p++;
    }
    bool negative;
    if (*p == '*' || is_digit(*p)) {
        if (!read_measure(p, args, &s->width, &negative)) {
            s->conv = '*';
            return p + 1;
        }
        s->has_width = true;
        if (negative) s->minus = true;  // a negative width from a word justifies left
    }
    if (*p == '.') {
        p++;
        if (!read_measure(p, args, &s->prec, &negative)) {
            s->conv = '*';
            return p + 1;
        }
        s->has_prec = !negative;  // a negative precision from a word is none
    }
    if ((p[0] == 'l' || p[0] == 'L') && (p[1] == 'l' || p[1] == 'L')) {
        s->wide = true;
        p += 2;
    } else if ((p[0] == 'I' || p[0] == 'i') && p[1] == '6' && p[2] == '4') {
        s->wide = true;
        p += 3;
    } else if (p[0] == 'l') {
        p++;  // a long is 32 bits: the plain conversion
    }
    s->conv = *p;
    return *p ? p + 1 : p;
}

// Appends one conversion printed by the C library with a specifier built here.
void append_printed(std::string& out, const char* cfmt, ...) {
    va_list ap, again;
    va_start(ap, cfmt);
    va_copy(again, ap);
    char small[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = vsnprintf(small, sizeof small, cfmt, ap);
    va_end(ap);
    if (n < 0 || (size_t)n > OXLIN_FORMAT_LIMIT - out.size()) {
        va_end(again);
        throw FormatFault();
    }
    if ((size_t)n < sizeof small) {
        out.append(small, (size_t)n);
    } else {
        size_t at = out.size();
        out.resize(at + (size_t)n + 1);
        vsnprintf(&out[at], (size_t)n + 1, cfmt, again);
        out.resize(at + (size_t)n);
    }
#pragma GCC diagnostic pop
    va_end(again);
}

// A specifier for the C library: "%", the flags, "*" for the width and ".*"
// for the precision as given, the size and the conversion.
struct CFormat {
    char text[16];  // NUL-ended
};

CFormat c_format(const FormatField& s, const char* size, char conv) {
    if ((s.has_width && (size_t)s.width > OXLIN_FORMAT_LIMIT) ||
        (s.has_prec && (size_t)s.prec > OXLIN_FORMAT_LIMIT))
        throw FormatFault();
    CFormat f;
    char* q = f.text;
    *q++ = '%';
    if (s.minus) *q++ = '-';
    if (s.zero) *q++ = '0';
    if (s.has_width) *q++ = '*';
    if (s.has_prec) {
        *q++ = '.';
        *q++ = '*';
    }
    while (*size) *q++ = *size++;
    *q++ = conv;
    *q = 0;
    return f;
}

// Calls the C library with the width and precision the specifier holds.
template <typename T>
void append_value(std::string& out, const FormatField& s, const CFormat& f, T value) {
    if (s.has_width && s.has_prec)
        append_printed(out, f.text, (int)s.width, (int)s.prec, value);
    else if (s.has_width)
        append_printed(out, f.text, (int)s.width, value);
    else if (s.has_prec)
        append_printed(out, f.text, (int)s.prec, value);
    else
        append_printed(out, f.text, value);
}

// An integer conversion as the C library prints it under the flags format
// keeps ("-", "0", a width, a precision; no "#", "+" or blank): the digits
// of magnitude in base (8, 10 or 16, upper for "X"), after a "-" when
// negative. A precision is the fewest digits (none for 0 under precision 0)
// and turns the "0" flag off; "-" pads on the right.
void append_digits(std::string& out, const FormatField& s, uint64_t magnitude, bool negative, unsigned base,
                   bool upper) {
    if ((s.has_width && (size_t)s.width > OXLIN_FORMAT_LIMIT) ||
        (s.has_prec && (size_t)s.prec > OXLIN_FORMAT_LIMIT))
        throw FormatFault();
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    if (base == 10) {
        do {
            *--p = (char)('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
    } else {
        unsigned shift = base == 16 ? 4 : 3;
        do {
            *--p = set[magnitude & (base - 1)];
            magnitude >>= shift;
        } while (magnitude);
    }
    size_t n = (size_t)(end - p);
    if (s.has_prec && s.prec == 0 && n == 1 && *p == '0') n = 0;
    size_t zeros = s.has_prec && (size_t)s.prec > n ? (size_t)s.prec - n : 0;
    size_t body = (negative ? 1 : 0) + zeros + n;
    size_t pad = s.has_width && (size_t)s.width > body ? (size_t)s.width - body : 0;
    if (body + pad > OXLIN_FORMAT_LIMIT - out.size()) throw FormatFault();
    bool zero_pad = s.zero && !s.minus && !s.has_prec;
    if (!s.minus && !zero_pad) out.append(pad, ' ');
    if (negative) out += '-';
    if (zero_pad) out.append(pad, '0');
    out.append(zeros, '0');
    out.append(p, n);
    if (s.minus) out.append(pad, ' ');
}

void append_integer(std::string& out, const FormatField& s, const char* word) {
    bool is_signed = s.conv == 'd' || s.conv == 'i';
    unsigned base = s.conv == 'o' ? 8 : s.conv == 'x' || s.conv == 'X' ? 16 : 10;
    if (s.conv == 'c') {
        int32_t code = s.wide ? (int32_t)oxlinLeadingWide(word) : oxlinLeadingLow32(word);
        append_value(out, s, c_format(s, "", 'c'), (int)code);
    } else if (s.wide) {
        int64_t v = oxlinLeadingWide(word);
        if (is_signed && v < 0) append_digits(out, s, 0 - (uint64_t)v, true, base, false);
        else append_digits(out, s, (uint64_t)v, false, base, s.conv == 'X');
    } else {
        int32_t v = oxlinLeadingLow32(word);
        if (is_signed && v < 0) append_digits(out, s, 0 - (uint64_t)(int64_t)v, true, base, false);
        else append_digits(out, s, (uint64_t)(uint32_t)v, false, base, s.conv == 'X');
    }
}

// A text with the width, precision and "-" of the specifier.
void append_text(std::string& out, const FormatField& s, const char* word) {
    size_t len = strlen(word);
    if (s.has_prec && (size_t)s.prec < len) len = (size_t)s.prec;
    size_t pad = s.has_width && (size_t)s.width > len ? (size_t)s.width - len : 0;
    if (len + pad > OXLIN_FORMAT_LIMIT - out.size()) throw FormatFault();
    if (!s.minus) out.append(pad, ' ');
    out.append(word, len);
    if (s.minus) out.append(pad, ' ');
}

// The binary digits of the leading 64-bit integer, none for 0.
void append_binary(std::string& out, const char* word) {
    uint64_t v = (uint64_t)oxlinLeadingWide(word);
    char digits[64];
    int n = 0;
    for (; v; v >>= 1) digits[n++] = (char)('0' + (v & 1));
    while (n) out += digits[--n];
}

// An "f" conversion of a value the fixed-point writer takes, padded as the C
// library pads it under the flags format keeps ("-", "0", a width, a
// precision, 6 when none is given). False, nothing appended, for another value.
bool append_fixed(std::string& out, const FormatField& s, double value) {
    int digits = s.has_prec ? s.prec : 6;
    if (digits > FIXED_TEXT_MAX_DIGITS) return false;
    if (s.has_width && (size_t)s.width > OXLIN_FORMAT_LIMIT) throw FormatFault();
    char text[FIXED_TEXT_ROOM];
    int n = fixedtext(text, value, digits);
    if (n < 0) return false;
    size_t len = (size_t)n;
    size_t pad = s.has_width && (size_t)s.width > len ? (size_t)s.width - len : 0;
    if (len + pad > OXLIN_FORMAT_LIMIT - out.size()) throw FormatFault();
    const char* p = text;
    if (s.minus) {
        out.append(p, len);
        out.append(pad, ' ');
    } else if (s.zero) {
        if (*p == '-') {
            out += '-';
            p++;
            len--;
        }
        out.append(pad, '0');
        out.append(p, len);
    } else {
        out.append(pad, ' ');
        out.append(p, len);
    }
    return true;
}

void convert(std::string& out, const FormatField& s, char* word) {
    switch (s.conv) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'c':
        append_integer(out, s, word);
        break;
    case 'f': {
        double value = oxlinLeadingNumber(word);
        if (!append_fixed(out, s, value)) append_value(out, s, c_format(s, "", 'f'), value);
        break;
    }
    case 'e': case 'g':
        append_value(out, s, c_format(s, "", s.conv), oxlinLeadingNumber(word));
        break;
    case 's':
        if (_opt_escape) UnescapeString(word);
        append_text(out, s, word);
        break;
    case 'b':
        append_binary(out, word);
        break;
    case '%':
        break;  // the word is taken and nothing shows
    default:
        if (*word) out += *word;
        break;
    }
}

void build(std::string& out, const char* fmt, FormatArgs& args) {
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            // The text up to the next specifier goes in at once.
            const char* to = strchr(p, '%');
            size_t n = to ? (size_t)(to - p) : strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        FormatField s;
        p = read_field(p + 1, &s, args);
        if (s.conv == 0 || s.conv == ' ' || s.conv == '\t') return;  // the rest is not copied
        if (!args.left()) continue;                                // dropped
        convert(out, s, args.take());
        if (out.size() > OXLIN_FORMAT_LIMIT) throw FormatFault();
    }
}

// The most room the kept buffer of format holds on to between two formats.
constexpr size_t kKeptFormatRoom = 4096;

}  // namespace

int oxlinCommandFormat(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5107);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    if (_opt_escape) UnescapeString(argv[1]);
    // A lone format word is its own argument: its first "%s" unescapes it in
    // place, so the walk goes over a copy of it.
    FormatArgs args{argc > 2 ? 2 : 1, argc, argv};
    // The text is built in a buffer kept from one format to the next (format
    // runs no script, so no other format runs meanwhile); a large one goes.
    thread_local std::string kept;
    std::string& out = kept;
    out.clear();
    struct Trim {
        std::string& out;  // the kept buffer
        ~Trim() {
            if (out.capacity() > kKeptFormatRoom) std::string().swap(out);
        }
    } trim{out};
    int code = oxlinGuarded(
        oxlinGuardNote(argv[0], "format string"),
        [&] {
            if (argc == 2) {
                std::string fmt(argv[1]);
                build(out, fmt.c_str(), args);
            } else {
                build(out, argv[1], args);
            }
            return OXLIN_OK;
        },
        [&] { oxlinSetResult(interp, "", 0); });
    if (code != OXLIN_OK) return code;
    if (out.empty())
        oxlinSetResult(interp, "", 0);
    else
        oxlinSetResult(interp, out.data(), (int)out.size());
    return OXLIN_OK;
}

int oxlinCommandPrintf(OxlinInterp* interp, int argc, char** argv, void* privdata) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinCommandFormat(interp, argc, argv, privdata);
    uint32_t n = interp->result ? interp->result_len : 0;
    if (n) out_write(interp->result, n);
    oxlinSetIntResult(interp, n);
    return OXLIN_OK;
}
