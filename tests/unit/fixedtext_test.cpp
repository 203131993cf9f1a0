/*
 * Checks two number routines against the C library. fixedtext writes a double with a given count
 * of decimals and must match snprintf "%.*f" byte for byte, or return a negative count to refuse a
 * value it leaves to the library. fixedread parses plain decimal text and must give the same bits
 * as strtod, or return false and leave its output alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "incw/fixedtext.h"

namespace {

// What the C library writes for "%.*f".
std::string library_fixed(double v, int digits) {
    char buf[400];
    snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string ours(double v, int digits) {
    char buf[FIXED_TEXT_ROOM];
    // A negative return means refused; otherwise it is the count of characters written before the
    // NUL, which the next check holds to.
    int n = fixedtext(buf, v, digits);
    if (n < 0) return "(refused)";
    EXPECT_EQ((size_t)n, strlen(buf));
    return buf;
}

}  // namespace

// Ties, carries into the integer part, signs of zero and of values that
// round to zero, the smallest and largest values taken.
TEST(FixedText, EdgesAgreeWithTheLibrary) {
    // 0.125 and 0.375 are exact binary ties at two decimals, while 2.675 and 0.005 are stored
    // slightly off their text, so rounding must follow the stored value. 9.995 and 99.5 carry into
    // the integer part, and -1e-300 must keep its minus sign when it prints as zero.
    const double values[] = {0.0,  -0.0, 0.5,    1.5,     2.5,    -2.5,   0.125, 0.375, 0.005, 9.995,
                             0.95, 99.5, 1e-300, -1e-300, 4.9e-324, 2.5e-8, 1.25,  3.75,  1e15,  123456.789,
                             9007199254740991.0, -9007199254740991.0, 0.1, 0.7, 2.675, 1.0 / 3, 2.0 / 3};
    for (double v : values)
        for (int d = 0; d <= FIXED_TEXT_MAX_DIGITS; d++)
            EXPECT_EQ(ours(v, d), library_fixed(v, d)) << v << " with " << d << " digits";
}

TEST(FixedText, RandomValuesAgreeWithTheLibrary) {
    std::mt19937_64 gen(12345);
    for (int i = 0; i < 20000; i++) {
        // Random bit patterns reach NaN, infinity, subnormals and huge exponents, and many of them
        // fall into the refused branch below.
        uint64_t bits = gen();
        double v;
        memcpy(&v, &bits, sizeof v);
        int d = (int)(gen() % (FIXED_TEXT_MAX_DIGITS + 1));
        // 9007199254740992 is 2 to the 53rd, the first magnitude refused.
        if (!std::isfinite(v) || std::fabs(v) >= 9007199254740992.0) {
            EXPECT_EQ(ours(v, d), "(refused)");
            continue;
        }
        EXPECT_EQ(ours(v, d), library_fixed(v, d)) << v;
        // Values of everyday sizes: products of small integers and decimals.
        double w = (double)(int64_t)(gen() % 2000001 - 1000000) * (double)(gen() % 10000) / 100.0;
        EXPECT_EQ(ours(w, d), library_fixed(w, d)) << w;
        // The top 53 bits stay below 2 to the 53rd, and scaling down by up to 2 to the 79th keeps
        // the value exact with many binary fraction digits, so none of these is refused.
        double x = std::ldexp((double)(gen() >> 11), -(int)(gen() % 80));
        EXPECT_EQ(ours(x, d), library_fixed(x, d)) << x;
    }
}

TEST(FixedText, RefusesWhatItLeavesToTheLibrary) {
    EXPECT_EQ(ours(INFINITY, 2), "(refused)");
    EXPECT_EQ(ours(NAN, 2), "(refused)");
    EXPECT_EQ(ours(9007199254740992.0, 2), "(refused)");
    EXPECT_EQ(ours(1.5, -1), "(refused)");
    EXPECT_EQ(ours(1.5, FIXED_TEXT_MAX_DIGITS + 1), "(refused)");
}

TEST(FixedRead, AgreesWithStrtod) {
    const char* texts[] = {"0",     "-0",    "+0.0",  "1.25",  "-1.25", ".5",     "5.",      "007.50", "0.1",
                           "0.3",   "123456789012345", "1234567890.12345", "0.00000000000001", "9.99999999999999",
                           "1.5x",  "2.5 ",  "1.5.5", "-.75",  "+3"};
    for (const char* t : texts) {
        double v = -123;
        ASSERT_TRUE(fixedread(t, &v)) << t;
        double want = strtod(t, nullptr);
        // memcmp compares bits, so "-0" must yield negative zero, not plain zero.
        EXPECT_EQ(memcmp(&v, &want, sizeof v), 0) << t << ": " << v << " against " << want;
    }
    std::mt19937_64 gen(777);
    for (int i = 0; i < 50000; i++) {
        int count = 1 + (int)(gen() % 15);
        // A point equal to count puts no point in the text: count 3 with point 3 gives three bare
        // digits.
        int point = (int)(gen() % (count + 1));
        std::string t = gen() % 2 ? "-" : "";
        for (int k = 0; k < count; k++) {
            if (k == point) t += '.';
            t += (char)('0' + gen() % 10);
        }
        double v;
        ASSERT_TRUE(fixedread(t.c_str(), &v)) << t;
        double want = strtod(t.c_str(), nullptr);
        EXPECT_EQ(memcmp(&v, &want, sizeof v), 0) << t;
    }
}

TEST(FixedRead, LeavesOtherTextsToStrtod) {
    // Exponents, hex, inf, nan, a leading space and 16 digits are refused; the random texts above
    // use at most 15.
    const char* texts[] = {"", "-", ".", " 1.5", "1e5", "1.5E-3", "0x1A", "0X1p3", "inf", "nan", "-infinity",
                           "1234567890123456", "0.1234567890123456", "abc", "+-1"};
    for (const char* t : texts) {
        double v = -123;
        EXPECT_FALSE(fixedread(t, &v)) << t;
        EXPECT_EQ(v, -123) << t;
    }
}
