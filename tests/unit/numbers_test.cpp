/*
 * Checks the C number helpers in incw/numbers.h against fixed expectations: text classification,
 * hex digits and bytes, radix parsing and printing, grouped number formatting, IPv4 text, packed
 * digit strings, bit reversal, Fibonacci values and float splitting. Each TEST stands alone, and
 * most push a table of rows through one or two functions. A SCOPED_TRACE or a streamed message
 * makes a failing row name its input. Output buffers are pre-filled with a marker so a refused
 * call can be shown to have written nothing, and heap strings handed back are released with free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/numbers.h"

namespace {

// One input text and the answer each classifier must give for it. The first four fields are 0 or
// 1, while numberkind uses 0, 1 and 2 in the table.
struct TestRow {
    const char* text;
    int isnumber, isinteger, isfloat, isnumericchars, numberkind;
};

// What each test answers for the same text.
const TestRow kTests[] = {
    //  text        num int flt chars kind
    {"12",          1,  1,  0,  1,    1},
    {"-12",         1,  1,  0,  1,    1},
    {"+12",         1,  1,  0,  1,    1},
    {"  12",        1,  1,  0,  0,    1},
    {"\t-7",        1,  1,  0,  0,    1},
    {"12 ",         0,  0,  0,  0,    0},
    {"1.5",         1,  0,  1,  1,    2},
    {"-.5",         1,  0,  1,  1,    2},
    {".5",          1,  0,  1,  1,    2},
    {"5.",          1,  0,  1,  1,    2},
    {"+5.",         1,  0,  1,  1,    2},
    {" 1.5",        1,  0,  0,  0,    2},
    {".",           0,  0,  0,  1,    0},
    {"+",           0,  0,  0,  1,    0},
    {"-",           0,  0,  0,  1,    0},
    {"",            0,  0,  0,  1,    0},
    {"+ 5",         0,  0,  0,  0,    0},
    {"1-2",         0,  0,  0,  1,    0},
    {"-+1",         0,  0,  0,  1,    0},
    {"1.2.3",       0,  0,  0,  0,    0},
    {".1.2",        0,  0,  0,  0,    0},
    {"1e5",         0,  0,  0,  0,    0},
    {"abc",         0,  0,  0,  0,    0},
    {"0x1F",        0,  0,  0,  0,    1},
    {"0xFF",        0,  0,  0,  0,    0},
    {"0b101",       0,  0,  0,  0,    1},
    {"0o17",        0,  0,  0,  0,    1},
    {"2r1",         0,  0,  0,  0,    1},
    {"1X2junk",     0,  0,  0,  0,    1},
    {"-1.5",        1,  0,  1,  1,    2},
    {"12a",         0,  0,  0,  0,    0},
};

// Every row goes through all five classifiers, so a failure names both the function and the text.
// The rows show that leading whitespace passes isnumber but not isnumericchars, and that trailing
// whitespace fails everywhere.
TEST(NumberTests, Table) {
    for (const TestRow& r : kTests) {
        SCOPED_TRACE(std::string("text '") + r.text + "'");
        EXPECT_EQ(isnumber(r.text), r.isnumber);
        EXPECT_EQ(isinteger(r.text), r.isinteger);
        EXPECT_EQ(isfloat(r.text), r.isfloat);
        EXPECT_EQ(isnumericchars(r.text), r.isnumericchars);
        EXPECT_EQ(numberkind(r.text), r.numberkind);
    }
}

TEST(NumberTests, NullAndCharacterSets) {
    // Null must give 0 from every classifier, although the empty string passes isnumericchars in
    // the table.
    EXPECT_EQ(isnumber(nullptr), 0);
    EXPECT_EQ(isinteger(nullptr), 0);
    EXPECT_EQ(isfloat(nullptr), 0);
    EXPECT_EQ(isnumericchars(nullptr), 0);
    EXPECT_EQ(numberkind(nullptr), 0);
    // Two points are refused wherever they stand.
    EXPECT_EQ(isnumericchars(".1.2"), 0);
    EXPECT_EQ(isnumericchars("1.."), 0);
    // isnumericchars judges only which characters appear, so signs in any position pass.
    EXPECT_EQ(isnumericchars("-+1"), 1);
    EXPECT_EQ(ishexstring(""), 1);
    EXPECT_EQ(ishexstring("09afAF"), 1);
    EXPECT_EQ(ishexstring("0x1"), 0);
    EXPECT_EQ(ishexstring(nullptr), 0);
    // Tries every nonzero char and compares against a reference built from ranges and strtol. The
    // loop starts at 1 because NUL would give strtol an empty string. Values above 127 are cast to
    // char, so negative chars are covered where char is signed.
    for (int c = 1; c < 256; c++) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        EXPECT_EQ(ishexdigit((char)c), hex ? 1 : 0) << c;
        EXPECT_EQ(hexdigitvalue((char)c), hex ? (int)strtol(std::string(1, (char)c).c_str(), nullptr, 16) : -1) << c;
    }
}

TEST(HexBytes, PairsAndSingleBytes) {
    EXPECT_EQ(hexpairtobyte('4', '1'), 0x41);
    EXPECT_EQ(hexpairtobyte('f', 'F'), 0xFF);
    EXPECT_EQ(hexpairtobyte('g', '1'), 0x01);  // no digit counts as 0
    // A NUL second digit zeroes the whole pair, unlike 'g' above, which zeroes only its own digit.
    EXPECT_EQ(hexpairtobyte('1', 0), 0);
    EXPECT_EQ(hexpairtobyte((char)200, '1'), 0);
    EXPECT_STREQ(bytetohex(0xAB), "AB");
    EXPECT_STREQ(bytetohex(0x05), "05");
    // used starts at -1 so each check proves parsehexbyte wrote it. At most two hex digits are
    // read: "7fz" stops after two (0x7F, used 2) and "az" stops at z (0xA, used 1).
    int used = -1;
    EXPECT_EQ(parsehexbyte("7fz", &used), 0x7F);
    EXPECT_EQ(used, 2);
    EXPECT_EQ(parsehexbyte("az", &used), 0xA);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(parsehexbyte("z1", &used), 0);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(parsehexbyte(nullptr, &used), 0);
    EXPECT_EQ(used, 0);
}

TEST(HexBytes, Buffers) {
    char buf[8];
    memset(buf, 'q', sizeof buf);
    // The returned pointer is the buffer itself; "4142" fills two bytes and the third must be 0.
    EXPECT_EQ(hextobytes("4142", buf, 3), buf);
    EXPECT_EQ(memcmp(buf, "AB\0", 3), 0);
    // Odd length: the last byte comes from one digit and NUL, so it is 0.
    memset(buf, 'q', sizeof buf);
    hextobytes("414", buf, 3);
    EXPECT_EQ(memcmp(buf, "A\0\0", 3), 0);
    // Too short a text, or too small a buffer, leaves it untouched.
    memset(buf, 'q', sizeof buf);
    // All three calls are refused, and the check of buf[0] below shows that none of them wrote.
    hextobytes("4", buf, 8);
    hextobytes("414243", buf, 3);
    hextobytes(nullptr, buf, 8);
    EXPECT_EQ(buf[0], 'q');

    // The last argument caps how many bytes are converted: 10 covers all four bytes and 2 gives
    // only four digits.
    const uint8_t bytes[] = {0x00, 0x7F, 0xAB, 0xFF};
    char hex[16];
    EXPECT_STREQ(bytestohex(bytes, 4, hex, 10), "007FABFF");
    EXPECT_STREQ(bytestohex(bytes, 4, hex, 2), "007F");
    // A zero count, a negative cap and a null source must each leave "keep" in place.
    strcpy(hex, "keep");
    bytestohex(bytes, 0, hex, 4);
    bytestohex(bytes, 4, hex, -1);
    bytestohex(nullptr, 4, hex, 4);
    EXPECT_STREQ(hex, "keep");
}

TEST(Radix, Hexadecimal32) {
    struct { const char* text; int32_t value; } rows[] = {
        {"0x7FFFFFFF", 2147483647}, {"7fffffff", 2147483647}, {"  &hFF", 255},
        {"0XfF", 255}, {"80000000", 0}, {"FFFFFFFF", 0}, {"123456789", 0x12345678},
        {"12G45678", 0}, {"12345678G", 0x12345678}, {"", 0}, {"0x", 0}, {"zz", 0},
        {"0x 1", 0},
    };
    // An optional 0x, 0X or &h prefix and leading spaces are allowed. Only the first 8 digits are
    // read, so "123456789" is 0x12345678 and a bad ninth digit is ignored, while a bad digit among
    // the first 8 gives 0. Values above 0x7FFFFFFF give 0.
    for (auto& r : rows) EXPECT_EQ(hextoint32(r.text), r.value) << r.text;
    EXPECT_EQ(hextoint32(nullptr), 0);
}

TEST(Radix, Hexadecimal64) {
    struct { const char* text; int64_t value; } rows[] = {
        {"0xFF", 255}, {"&hff", 255}, {"  0X10zz", 16}, {"z", 0}, {"0x", 0},
        {"FFFFFFFFFFFFFFFF", -1}, {"0x7FFFFFFFFFFFFFFF", INT64_MAX},
        {"10000000000000000", 0},  // 17 digits
        {"0001", 1},
    };
    // Unlike the 32-bit reader, junk after the digits ends the number ("0X10zz" is 16), sixteen F
    // digits wrap to -1, and 17 digits give 0.
    for (auto& r : rows) EXPECT_EQ(hextoint64(r.text), r.value) << r.text;
    EXPECT_EQ(hextoint64(nullptr), 0);
}

TEST(Radix, BinaryAndOctal) {
    struct { const char* text; int64_t value; } bin[] = {
        {"0b101", 5}, {"&B101", 5}, {"101", 5}, {"0b12", 0}, {"102", 0}, {"", 0}, {"0b", 0},
        {" 101", 0},
    };
    // Binary needs 0b, &B or no prefix, and allows no leading space. Any other digit gives 0.
    // Sixty-four ones give -1 and sixty-five give 0.
    for (auto& r : bin) EXPECT_EQ(bintoint64(r.text), r.value) << r.text;
    std::string ones(64, '1');
    EXPECT_EQ(bintoint64(ones.c_str()), -1);
    EXPECT_EQ(bintoint64((ones + "1").c_str()), 0);
    EXPECT_EQ(bintoint64(nullptr), 0);

    char buf[65];
    EXPECT_STREQ(int64tobin(5, buf, 64), (std::string(61, '0') + "101").c_str());
    // A width below 64 keeps the leading bits of the 64-bit pattern: INT64_MIN, a 1 followed by 63
    // zeros, gives "100" at width 3.
    EXPECT_STREQ(int64tobin(INT64_MIN, buf, 3), "100");

    struct { const char* text; int64_t value; } oct[] = {
        {"0o17", 15}, {"  0O17", 15}, {"17", 15}, {"178", 15}, {"8", 0}, {"", 0},
        {"1777777777777777777777", -1}, {"2000000000000000000000", 0},  // modulo 2^64
    };
    // A non-octal digit after some digits ends the number ("178" is 15), but as the first digit it
    // gives 0.
    for (auto& r : oct) EXPECT_EQ(octtoint64(r.text), r.value) << r.text;
    EXPECT_EQ(octtoint64(nullptr), 0);

    // Second argument 1 adds the 0o prefix. The text ends in a newline, and -1 prints as its
    // 64-bit pattern.
    char* s = int64tooct(15, 1);
    EXPECT_STREQ(s, "0o17\n");
    free(s);
    s = int64tooct(0, 0);
    EXPECT_STREQ(s, "0\n");
    free(s);
    s = int64tooct(-1, 0);
    EXPECT_STREQ(s, "1777777777777777777777\n");
    free(s);

    int used = -1;
    // At most three octal digits are read: "1015" uses 101, which is 65, and leaves the 5. "777"
    // is 511, and only its low 8 bits are kept.
    EXPECT_EQ(octalescape("1015", &used), 65);
    EXPECT_EQ(used, 3);
    EXPECT_EQ(octalescape(" 7x", &used), 7);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(octalescape("777", &used), 0xFF);  // low 8 bits
    EXPECT_EQ(octalescape("9", &used), 0);
    EXPECT_EQ(used, 0);
}

TEST(Radix, AnyBase) {
    struct { const char* text; int base; int64_t value; } rows[] = {
        {"0x1F", 16, 31},   // the x ends the digits
        {"ff", 16, 255},  {"101", 2, 5},   {"12  ", 10, 12},  // trailing non-digits skipped
        {"12G", 16, 18},  {"19", 8, 0},    {"a19", 10, 19},
        {"1FX", 16, 0},   // X is in the parse table, a digit of no base
        {"", 10, 0},      {"12", 1, 0},    {"12", 17, 0},     {"12", 36, 0},
        {"12", -5, 0},
        // a character outside the table ends the digits as well
        {"zz1", 2, 1},    {"-101", 2, 5},  {"1 2", 10, 2},    {"7.25", 10, 25},
    };
    // Bases 1, 17, 36 and -5 give 0. In "1 2" and "7.25" the answer is the digit run after the
    // break, and a leading minus is dropped.
    for (auto& r : rows) EXPECT_EQ(basetoint64(r.text, r.base), r.value) << r.text << " " << r.base;
    EXPECT_EQ(basetoint64(nullptr, 10), 0);

    struct { uint64_t value; int base; int width; const char* text; } out[] = {
        {255, 2, 12, "000011111111"}, {255, 16, 0, "FF"}, {0, 10, 0, "0"},
        {UINT64_MAX, 16, 0, "FFFFFFFFFFFFFFFF"}, {UINT64_MAX, 2, 0, nullptr},
        {35, 8, 1, "43"},
    };
    for (auto& r : out) {
        // Zero padding is added up to width, but a width below the digit count is ignored (35 in
        // base 8 is "43" at width 1).
        char* s = int64tobase(r.value, r.base, r.width);
        if (r.text) EXPECT_STREQ(s, r.text);
        else EXPECT_EQ(strlen(s), 64u);
        free(s);
    }
    char* wide = int64tobase(1, 10, 100);
    EXPECT_EQ(strlen(wide), 65u);  // the width stops at 65
    free(wide);
    // Every base tried outside 2 to 16 returns null.
    for (int base : {0, 1, 17, 36, 37, -2}) EXPECT_EQ(int64tobase(5, base, 0), nullptr) << base;
}

TEST(CommaFormat, Groups) {
    struct { const char* text; int decimals; char sep; int group; int16_t plus; const char* out; } rows[] = {
        {"1234567.891", 2, ',', 3, 0, "1,234,567.89"},
        {"-123456", 2, ',', 3, 0, "-123,456"},
        {"123.456", 2, ',', 3, 0, "123.45"},
        {"123.456", 0, ',', 3, 0, "123."},
        {"1234567", 2, '.', 3, 0, "1.234.567"},
        {"1234567", 0, ',', 3, 0, "1,234,567"},
        {"1234.5", 2, ',', 3, 0, "1,234.5"},
        {"123456", 2, ',', 2, 0, "12,34,56"},
        {"123456", 2, ',', 3, 1, "+123,456"},
        {"  -123456", 2, ',', 3, 1, "-123,456"},
        {"12", 2, ',', 3, 1, "+12"},
        {" 1234567 ", 2, ',', 3, 0, "1,234,567"},
        {"", 2, ',', 3, 0, ""},
        {"   ", 2, ',', 3, 0, ""},
        {"1234", 2, ',', 0, 0, ""},
    };
    char buf[256];
    // Decimals are cut, not rounded ("123.456" keeps "123.45"), and zero decimals still keep the
    // point. plus adds "+" to non-negative values, surrounding spaces are trimmed, and group 0
    // gives empty text.
    for (auto& r : rows) EXPECT_STREQ(commaformat(r.text, buf, r.decimals, r.sep, r.group, r.plus), r.out) << r.text;
    EXPECT_STREQ(commaformat(nullptr, buf, 2, ',', 3, 0), "");
    // An integer part that needs more than 100 characters.
    std::string big(80, '9');
    EXPECT_EQ(commaformat(big.c_str(), buf, 2, ',', 3, 0), nullptr);
    std::string fits(75, '9');
    // 75 nines make 25 groups with 24 separators, so the text is 99 characters.
    EXPECT_EQ(strlen(commaformat(fits.c_str(), buf, 2, ',', 3, 0)), 99u);
    EXPECT_STREQ(commaformatint(1234567, 2, ',', 3, 0), "1,234,567");
    // INT32_MIN keeps its sign and all ten digits.
    EXPECT_STREQ(commaformatint(-2147483647 - 1, 2, ',', 3, 0), "-2,147,483,648");
    EXPECT_STREQ(commaformatstatic("999", 2, ',', 3, 0), "999");
}

TEST(IpAddress, BothWays) {
    char buf[16];
    EXPECT_STREQ(longtoip(buf, 0), "0.0.0.0");
    // The high byte prints first: 0xC0 is 192.
    EXPECT_STREQ(longtoip(buf, 0xC0A80101u), "192.168.1.1");
    EXPECT_STREQ(longtoipstatic(0xFFFFFFFFu), "255.255.255.255");
    EXPECT_EQ(countdots("1.2..3"), 3);
    EXPECT_EQ(countdots(nullptr), 0);

    struct { const char* text; int32_t value; } oct[] = {
        {"010", 8}, {"0", 0}, {"08", 8}, {"019", 17}, {"0377", 255}, {"01234", 668},
        {"012345", 0}, {"01a", 0}, {"10", 0},
    };
    // Text must start with 0 to be read here, and 8 and 9 still count with octal weight ("019" is
    // 1*8+9=17). Six characters give 0.
    for (auto& r : oct) EXPECT_EQ(octaloctet(r.text), r.value) << r.text;

    struct { const char* text; uint32_t value; } ip[] = {
        {"192.168.1.1", 0xC0A80101u}, {"192.168.1.1.", 0}, {"1.2.3.4.5", 0},
        {"010.0.0.1", 0x08000001u}, {"0377.1.1.1", 0xFF010101u}, {"256.1.1.1", 0},
        {"1234.1.1.1", 0}, {"00001.1.1.1", 0}, {"10.1", 0x0A010000u}, {"10", 0x0A000000u},
        {"1..3", 0x01000300u}, {"1.2.3.4 ", 0x01020304u}, {"1.2.3.4 5", 0},
        {" 1.2.3.4", 0x01020304u}, {"1.2.3.4\r\n", 0x01020304u}, {"", 0},
        {"255.255.255.255", 0xFFFFFFFFu},
    };
    // Missing trailing parts read as 0 ("10.1" is 0x0A010000), and so does an empty part ("1..3").
    // Leading and trailing whitespace is allowed. A fifth part, a trailing dot, an octet over 255
    // and a five-character octet all give 0.
    for (auto& r : ip) EXPECT_EQ(iptolong(r.text), r.value) << r.text;
    EXPECT_EQ(iptolong(nullptr), 0u);
}

TEST(PackedDigits, RoundTrip) {
    // packdigits returns heap memory, and unpackdigits must restore the exact text.
    char* p = packdigits("12.5", 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memcmp(p, "\x23\xE6\0", 3), 0);
    char* u = unpackdigits(p, 0);
    EXPECT_STREQ(u, "12.5");
    free(u);
    free(p);

    p = packdigits("-1,0 +9", 0);
    EXPECT_EQ(memcmp(p, "\xD2\xC1\xFB\xA0", 5), 0);  // odd count: low nibble 0
    u = unpackdigits(p, 0);
    EXPECT_STREQ(u, "-1,0 +9");
    free(u);
    // A limit of 2 stops after two packed bytes, which is four characters.
    u = unpackdigits(p, 2);
    EXPECT_STREQ(u, "-1,0");
    free(u);
    free(p);

    p = packdigits("12x34", 0);  // x has no code and ends the packing
    EXPECT_STREQ(p, "\x23");
    free(p);
    // The limit of 2 packs only "12", giving the same byte as above.
    p = packdigits("12345", 2);
    EXPECT_STREQ(p, "\x23");
    free(p);
    EXPECT_EQ(packdigits("", 0), nullptr);
    EXPECT_EQ(packdigits(nullptr, 0), nullptr);
    EXPECT_EQ(unpackdigits(nullptr, 0), nullptr);
}

TEST(BitsAndFibonacci, Values) {
    EXPECT_EQ(reversebits8(0x01), 0x80);
    EXPECT_EQ(reversebits8(0xF0), 0x0F);
    EXPECT_EQ(reversebits16(0x0001), 0x8000);
    EXPECT_EQ(reversebits32(0x00000001u), 0x80000000u);
    EXPECT_EQ(reversebits32(0x12345678u), 0x1E6A2C48u);
    EXPECT_EQ(reversebits64(1), 0x8000000000000000ull);
    EXPECT_EQ(reversebits64(0x8000000000000003ull), 0xC000000000000001ull);

    // fibtable and fibiter must agree. F(93) is the largest Fibonacci number that fits in 64
    // unsigned bits, so fibiter(94) and negative input give 0, as does a far out-of-range fibtable
    // index.
    EXPECT_EQ(fibtable(80), 23416728348467685ull);
    EXPECT_EQ(fibtable(0), 0u);
    EXPECT_EQ(fibtable(1), 1u);
    EXPECT_EQ(fibiter(94), 0u);
    EXPECT_EQ(fibiter(0), 0u);
    EXPECT_EQ(fibiter(-3), 0u);
    EXPECT_EQ(fibiter(93), 12200160415121876738ull);
    EXPECT_EQ(fibiter(80), fibtable(80));
    EXPECT_EQ(fibrec(0), 0u);
    EXPECT_EQ(fibrec(2), 1u);
    EXPECT_EQ(fibrec(10), 55u);
    EXPECT_EQ(fibtable(81), fibtable(80) + fibtable(79));
    EXPECT_EQ(fibtable(90), fibiter(90));
    EXPECT_EQ(fibtable(0x80000000u), 0u);
}

TEST(FloatParts, Values) {
    EXPECT_EQ(square(-3), 9);
    EXPECT_EQ(absval(-2.5), 2.5);
    EXPECT_DOUBLE_EQ(fracpart(-2.25), -0.25);
    EXPECT_DOUBLE_EQ(fracpart(3.75), 0.75);
    EXPECT_EQ(intpart(-2.75), -2);
    EXPECT_EQ(signof(-0.1), -1);
    EXPECT_EQ(signof(0), 0);
    EXPECT_EQ(signof(7), 1);
    // Conversion truncates toward zero. Values outside the int64 range and NaN give INT64_MIN.
    EXPECT_EQ(truncint64(-2.9), -2);
    EXPECT_EQ(truncint64(9.2e18), 9200000000000000000ll);
    EXPECT_EQ(truncint64(1e19), INT64_MIN);
    EXPECT_EQ(truncint64(-1e19), INT64_MIN);
    EXPECT_EQ(truncint64(NAN), INT64_MIN);

    struct { double x; int16_t n; double out; } rows[] = {
        {2.5, 0, 3}, {-2.5, 0, -3}, {2.4, 0, 2}, {-2.4, 0, -2}, {1.005, 2, 1},
        {1.25, 1, 1.3}, {-1.25, 1, -1.3}, {0, 3, 0}, {2.5, -2, 3}, {1.2345, 3, 1.235},
    };
    // Halves round away from zero, and a negative digit count acts as 0. 1.005 is stored just
    // below 1.005, so it rounds down to 1.
    for (auto& r : rows) EXPECT_DOUBLE_EQ(roundto(r.x, r.n), r.out) << r.x << " " << r.n;

    EXPECT_EQ(sigdigits(0.25), 15);    // 250000000000000
    EXPECT_EQ(sigdigits(1.5), 17);     // 1.500000000000000
    EXPECT_EQ(sigdigits(0), 0);
    EXPECT_EQ(sigdigits(1e300), 317);
}

TEST(FloatParts, LargeProduct) {
    // Both fields start at 7 so the first call proves it writes each one.
    LargeProduct r{7, 7};
    mullarge(3000000000.5, 3000000000.0, &r);
    EXPECT_EQ(r.integer, 9000000001500000000ll);
    EXPECT_EQ(r.fraction, 0);
    mullarge(3000000000.25, 4.0, &r);
    EXPECT_EQ(r.integer, 12000000001ll);
    EXPECT_EQ(r.fraction, 0);
    // The fraction is scaled by 10^15: 2.5*0.5 = 1.25 gives integer 1 and fraction 0.25*10^15.
    mullarge(2.5, 0.5, &r);
    EXPECT_EQ(r.integer, 1);
    EXPECT_EQ(r.fraction, 250000000000000ll);
    // Past 2^63 the integer part overflows and the result is cleared.
    mullarge(4e9, 4e9, &r);
    EXPECT_EQ(r.integer, 0);
    EXPECT_EQ(r.fraction, 0);
}

}  // namespace
