// Conversions between texts in bases 2 to 16 and 64-bit integers. Reading
// allocates nothing; the routines that write a new heap string say so.
#include <cstdlib>
#include <cstring>

#include "incw/chars.h"
#include "incw/numbers.h"
#include "incw/strings.h"

// Upper-case digit characters for int64tobase, indexed by digit value.
static const char outdigits[] = "0123456789ABCDEF";
// Parsing looks characters up here after upper-casing; X (index 16) is in the
// table but is a digit of no base.
static const char parsedigits[] = "0123456789ABCDEFX";


static const char* skipblanks(const char* p) {
    while (is_blank(*p)) p++;
    return p;
}

// Blanks, then one "0x" or "&h" prefix in any case.
static const char* skiphexprefix(const char* text) {
    const char* p = skipblanks(text);
    if ((p[0] == '0' && upperchar(p[1]) == 'X') || (p[0] == '&' && upperchar(p[1]) == 'H')) p += 2;
    return p;
}

// At most eight characters after the prefix are read, and any non-hex character among them answers
// 0. "0x7FFFFFFF" gives 2147483647, while "&h80000000" and above answer 0 instead of going
// negative.
int32_t hextoint32(const char* text) {
    if (!text) return 0;
    const char* p = skiphexprefix(text);
    uint32_t value = 0;
    for (int i = 0; i < 8 && p[i]; i++) {
        int d = hexdigitvalue(p[i]);
        if (d < 0) return 0;
        value = value * 16 + (uint32_t)d;
    }
    if (value >= 0x80000000u) return 0;
    return (int32_t)value;
}

// The digits end at the first non-hex character, so "1Fz" reads as 31. A seventeenth digit answers
// 0, and sixteen digits with the top bit set come out negative: "FFFFFFFFFFFFFFFF" gives -1.
int64_t hextoint64(const char* text) {
    if (!text) return 0;
    const char* p = skiphexprefix(text);
    uint64_t value = 0;
    int n = 0;
    for (; hexdigitvalue(*p) >= 0; p++, n++) {
        if (n == 16) return 0;
        value = value * 16 + (uint64_t)hexdigitvalue(*p);
    }
    return (int64_t)value;
}

// Unlike the hex readers, no blanks are skipped. Any character other than 0 or 1 after the
// optional "0b" or "&b", or a 65th digit, answers 0.
int64_t bintoint64(const char* text) {
    if (!text) return 0;
    const char* p = text;
    if ((p[0] == '0' || p[0] == '&') && upperchar(p[1]) == 'B') p += 2;
    uint64_t value = 0;
    int n = 0;
    for (; *p; p++, n++) {
        if (*p != '0' && *p != '1') return 0;
        if (n == 64) return 0;
        value = value << 1 | (uint64_t)(*p - '0');
    }
    return (int64_t)value;
}

// Writes the n most significant of the 64 bits, bit 63 first, so value 1 with n 8 gives
// "00000000". buffer needs n + 1 bytes.
char* int64tobin(int64_t value, char* buffer, int n) {
    if (!buffer) return buffer;
    if (n < 0) n = 0;
    if (n > 64) n = 64;
    uint64_t v = (uint64_t)value;
    for (int i = 0; i < n; i++) buffer[i] = (v >> (63 - i)) & 1 ? '1' : '0';
    buffer[n] = 0;
    return buffer;
}

int64_t octtoint64(const char* text) {
    if (!text) return 0;
    const char* p = skipblanks(text);
    if (p[0] == '0' && upperchar(p[1]) == 'O') p += 2;
    uint64_t value = 0;  // wraps modulo 2^64
    // Reading stops quietly at the first non-octal character, so "0o17x" gives 15.
    for (; *p >= '0' && *p <= '7'; p++) value = value * 8 + (uint64_t)(*p - '0');
    return (int64_t)value;
}

// Digits are gathered lowest first and written back reversed. At most 22 digits for 64 bits, plus
// "0o", a newline and the NUL, hence n + 4 bytes: 8 with prefix gives "0o10\n". The caller frees
// the text.
char* int64tooct(int64_t value, int16_t prefix) {
    char digits[24];
    int n = 0;
    uint64_t v = (uint64_t)value;
    do {
        digits[n++] = (char)('0' + (v & 7));
        v >>= 3;
    } while (v);
    char* s = (char*)malloc((size_t)n + 4);
    if (!s) return nullptr;
    char* q = s;
    if (prefix) {
        *q++ = '0';
        *q++ = 'o';
    }
    while (n) *q++ = digits[--n];
    *q++ = '\n';
    *q = 0;
    return s;
}

// Answers the digit's index in parsedigits, or -1. "X" answers 16, which every base rejects.
static int parsedigit(char c) {
    const char* p = c ? strchr(parsedigits, upperchar(c)) : nullptr;
    return p ? (int)(p - parsedigits) : -1;
}

// Reads from the right: trailing characters outside the table are skipped, then digits are added
// until one is invalid for the base. "FF h" in base 16 gives 255, and "1z10" in base 2 gives 2,
// stopping at "z".
int64_t basetoint64(const char* text, int base) {
    if (!text || !*text || base < 2 || base > 16) return 0;
    const char* end = text + strlen(text);
    while (end > text && parsedigit(end[-1]) < 0) end--;
    uint64_t value = 0, weight = 1;
    for (; end > text; end--) {
        int d = parsedigit(end[-1]);
        if (d < 0 || d >= base) break;
        value += (uint64_t)d * weight;
        weight *= (uint64_t)base;
    }
    return (int64_t)value;
}

// Digits are built lowest first and then copied reversed after the zero padding: 5 in base 2 with
// minwidth 8 gives "00000101" on the heap.
char* int64tobase(uint64_t value, int base, int minwidth) {
    if (base < 2 || base > 16) return nullptr;
    if (minwidth > 65) minwidth = 65;
    char digits[65];
    int n = 0;
    do {
        digits[n++] = outdigits[value % (uint64_t)base];
        value /= (uint64_t)base;
    } while (value);
    int pad = minwidth > n ? minwidth - n : 0;
    char* s = (char*)malloc((size_t)(pad + n) + 1);
    if (!s) return nullptr;
    memset(s, '0', (size_t)pad);
    for (int i = 0; i < n; i++) s[pad + i] = digits[n - 1 - i];
    s[pad + n] = 0;
    return s;
}

// Takes up to three octal digits after any blanks. used counts only the digits, not the blanks,
// and the value is masked to a byte: "777" gives 511 & 255 = 255.
int octalescape(const char* text, int* used) {
    int n = 0, value = 0;
    if (text) {
        const char* p = skipblanks(text);
        for (; n < 3 && p[n] >= '0' && p[n] <= '7'; n++) value = value * 8 + (p[n] - '0');
    }
    if (used) *used = n;
    return value & 0xFF;
}
