/*
 * Checks two global random generators and randomstring against fixed outputs and alphabets. mtseed
 * and mtnext must reproduce the reference twister sequence, and mtrange reduces one tempered word
 * modulo the span and adds it to the lower bound. seedrand and crtrand follow a fixed sequence for
 * seed 1, which randmod and randrange reduce the same way. randomstring fills a buffer from a
 * per-kind alphabet with either generator. Because generator state is global, each test reseeds
 * first, and the expected values account for which calls draw a word and which do not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "incw/random.h"

namespace {

// The first outputs of MT19937 for its reference seed 5489.
const uint32_t kMt5489[] = {3499211612u, 581869302u,  3890346734u, 3586334585u, 545404204u,
                            4161255391u, 3922919429u, 949333985u,  2715962298u, 1323567403u};

}  // namespace

TEST(Twister, ReferenceSequence) {
    mtseed(5489);
    for (uint32_t want : kMt5489) EXPECT_EQ(mtnext(), want);
    // The 10000th output for the reference seed, as published with the generator.
    mtseed(5489);
    uint32_t w = 0;
    // After the loop w holds the 10000th output.
    for (int i = 0; i < 10000; i++) w = mtnext();
    EXPECT_EQ(w, 4123659995u);
    mtseed(1);
    EXPECT_EQ(mtnext(), 1791095845u);
}

TEST(Twister, ClockSeedWithExplicitSeedIsPlainSeed) {
    // A nonzero argument makes mtseedclock behave as mtseed, so the first word matches the
    // reference.
    mtseedclock(5489);
    EXPECT_EQ(mtnext(), kMt5489[0]);
    mtseedclock(0);  // from the clock: any sequence, but one that draws
    int32_t v = mtrange(1, 6);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
}

TEST(Twister, RangeReducesTemperedWord) {
    mtseed(5489);
    // The span 0..999 has 1000 values, so the result is the first word modulo 1000.
    EXPECT_EQ(mtrange(0, 999), (int32_t)(kMt5489[0] % 1000));
    // -10..10 has 21 values, so the result is -10 plus the second word modulo 21.
    EXPECT_EQ(mtrange(-10, 10), -10 + (int32_t)(kMt5489[1] % 21));
    // Reversed bounds are swapped.
    EXPECT_EQ(mtrange(10, -10), -10 + (int32_t)(kMt5489[2] % 21));
    // Wide spans are taken as unsigned values.
    EXPECT_EQ(mtrange(INT_MIN, -1), (int32_t)(0x80000000u + kMt5489[3] % 0x80000000u));
    // This span covers every value but one, 0xFFFFFFFF, with the base INT_MIN + 1 written as
    // 0x80000001.
    EXPECT_EQ(mtrange(INT_MIN + 1, INT_MAX), (int32_t)(0x80000001u + kMt5489[4] % 0xFFFFFFFFu));
}

TEST(Twister, EqualBoundsDrawNothingFullRangeAnswersZero) {
    mtseed(5489);
    // Equal bounds return the bound without drawing, so the next mtnext is still the first
    // reference word.
    EXPECT_EQ(mtrange(5, 5), 5);
    EXPECT_EQ(mtrange(-7, -7), -7);
    EXPECT_EQ(mtnext(), kMt5489[0]);
    // The full 32-bit range answers 0 but still uses a word.
    EXPECT_EQ(mtrange(INT_MIN, INT_MAX), 0);
    // The full-range call consumed word two, so the next draw is word three.
    EXPECT_EQ(mtnext(), kMt5489[2]);
}

TEST(Twister, ReversedRangeStaysInside) {
    mtseed(42);
    bool seen_lo = false, seen_hi = false;
    // 2000 draws over ten values must reach both 1 and 10, which shows reversed bounds are swapped
    // and not clipped.
    for (int i = 0; i < 2000; i++) {
        int32_t v = mtrange(10, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        seen_lo |= v == 1;
        seen_hi |= v == 10;
    }
    EXPECT_TRUE(seen_lo && seen_hi);
}

TEST(RunTimeGenerator, KnownSequenceForSeedOne) {
    seedrand(1);
    const int32_t want[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t w : want) EXPECT_EQ(crtrand(), w);
    crtsrand(1);
    EXPECT_EQ(crtrand(), 41);
}

TEST(RunTimeGenerator, RangeAndModulo) {
    seedrand(1);
    // randmod(0) hands back the raw draw unreduced.
    EXPECT_EQ(randmod(0), 41);
    EXPECT_EQ(randmod(100), 18467 % 100);
    // 6334 % 11 is 9, so the draw lands on 19.
    EXPECT_EQ(randrange(10, 20), 10 + 6334 % 11);
    // With the bounds swapped, 26500 % 11 is 1, giving 11.
    EXPECT_EQ(randrange(20, 10), 10 + 26500 % 11);
    // 19169 % 5 is 4, so -5 + 4 gives -1.
    EXPECT_EQ(randrange(-5, -1), -5 + 19169 % 5);
    // Equal bounds draw nothing.
    EXPECT_EQ(randrange(3, 3), 3);
    // 15724 is the sixth value, showing randrange(3, 3) drew nothing.
    EXPECT_EQ(crtrand(), 15724);
    // The widest range neither divides by zero nor leaves its bounds.
    EXPECT_EQ(randrange(INT_MIN, INT_MAX), INT_MIN + 11478);
    EXPECT_EQ(randrange(INT_MAX, INT_MIN), INT_MIN + 29358);
    seedrand(0);  // from the clock
    int32_t raw = randmod(0);
    EXPECT_GE(raw, 0);
    // A clock seed gives some raw draw within 0..32767.
    EXPECT_LE(raw, 32767);
}

namespace {

struct KindCase {
    int32_t kind;
    // Kinds 5 and 11 are left out here and tested on their own below.
    const char* alphabet;  // every character must be one of these
};

// Kinds 7, 8 and 9 share "01" but differ in weighting; kind 15 leaves out l, B, O and Q.
const KindCase kKinds[] = {
    {0, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
    {1, "abcdefghijklmnopqrstuvwxyz"},
    {2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {3, "0123456789"},
    {4, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
    {6, "0123456789ABCDEF"},
    {7, "01"},
    {8, "01"},
    {9, "01"},
    {10, "0123456789abcdef"},
    {12, "0123456789abcdefABCDEF"},
    {13, "01234567"},
    {14, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:#"},
    {15, "abcdefghijkmnopqrstuvwxyzACDEFGHIJKLMNPRSTUVWXYZ0123456789"},
    {16, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
};

std::string draw_text(int32_t kind, int generator, int32_t n) {
    // The buffer is filled with 'z' one past n, which proves randomstring writes the terminating
    // NUL at position n.
    std::string buf((size_t)n + 1, 'z');
    randomstring(buf.data(), n, kind, generator);
    EXPECT_EQ(buf[(size_t)n], 0);
    buf.resize((size_t)n);
    return buf;
}

}  // namespace

TEST(RandomString, EveryKindUsesItsAlphabetAndReachesAllOfIt) {
    mtseed(7);
    seedrand(7);
    for (int generator = 0; generator <= 1; generator++) {
        for (const KindCase& k : kKinds) {
            // 4000 characters give every letter of even the largest alphabet many chances to show
            // up.
            std::string s = draw_text(k.kind, generator, 4000);
            for (char c : s)
                ASSERT_NE(strchr(k.alphabet, c), nullptr)
                    << "kind " << k.kind << " gen " << generator << " char " << (int)c;
            for (const char* a = k.alphabet; *a; a++)
                EXPECT_NE(s.find(*a), std::string::npos)
                    << "kind " << k.kind << " gen " << generator << " never gave " << *a;
        }
    }
}

TEST(RandomString, PrintableKindDiffersByGenerator) {
    mtseed(11);
    // With generator 1, kind 11 stays within 33..126 and never gives a backtick.
    std::string t = draw_text(11, 1, 20000);
    for (char c : t) {
        ASSERT_GE(c, 33);
        ASSERT_LE(c, 126);
        ASSERT_NE(c, '`');
    }
    seedrand(11);
    std::string r = draw_text(11, 0, 20000);
    for (char c : r) {
        ASSERT_GE(c, 33);
        ASSERT_LE(c, 127);
    }
    // With generator 0, kind 11 reaches 127 and does give a backtick.
    EXPECT_NE(r.find('`'), std::string::npos);
    EXPECT_NE(r.find('\x7f'), std::string::npos);
}

TEST(RandomString, WeightedBinaryKinds) {
    mtseed(3);
    std::string zeros = draw_text(8, 1, 20000);
    std::string ones = draw_text(9, 1, 20000);
    double z = (double)std::count(zeros.begin(), zeros.end(), '0') / 20000;
    double o = (double)std::count(ones.begin(), ones.end(), '1') / 20000;
    // Kind 8 leans 3:1 toward '0' and kind 9 3:1 toward '1'; 20000 draws hold each ratio within
    // 0.03.
    EXPECT_NEAR(z, 0.75, 0.03);
    EXPECT_NEAR(o, 0.75, 0.03);
    std::string even = draw_text(7, 1, 20000);
    EXPECT_NEAR((double)std::count(even.begin(), even.end(), '0') / 20000, 0.5, 0.03);
}

TEST(RandomString, OutOfRangeKindsActAsKindFour) {
    for (int32_t kind : {-1, 17, 1000}) {
        mtseed(99);
        std::string four = draw_text(4, 1, 200);
        mtseed(99);
        // Reseeding before each draw makes an out-of-range kind give exactly kind 4's text.
        EXPECT_EQ(draw_text(kind, 1, 200), four) << kind;
    }
}

TEST(RandomString, AnyByteIncludingNul) {
    seedrand(5);
    // draw_text cuts the text by length, not at a NUL, so an embedded NUL from kind 5 stays
    // visible.
    std::string s = draw_text(5, 0, 5000);
    EXPECT_NE(s.find('\0'), std::string::npos);
    EXPECT_NE(s.find('\xff'), std::string::npos);
}

TEST(RandomString, EmptyLengthsEmptyDestination) {
    char buf[4] = "abc";
    // Zero length writes only the terminator and returns the buffer.
    EXPECT_EQ(randomstring(buf, 0, 1, 1), buf);
    EXPECT_STREQ(buf, "");
    strcpy(buf, "abc");
    // A negative length is handled as empty.
    EXPECT_STREQ(randomstring(buf, -5, 1, 0), "");
    // A null destination gives back null.
    EXPECT_EQ(randomstring(nullptr, 3, 1, 1), nullptr);
}
