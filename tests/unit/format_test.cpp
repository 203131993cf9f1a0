/*
 * Checks how length-prefixed conversions are translated and how formatstr and formatbuf print,
 * grow and truncate.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "incw/format.h"

TEST(Format, DialectTranslation) {
    EXPECT_EQ(format_translate("%li %lu %lx %I64i %I64u %5.2f %%"), "%i %u %x %lli %llu %5.2f %%");
    EXPECT_EQ(format_translate("%-10.50s"), "%-10.50s");
    EXPECT_EQ(formatstr("%li:%I64i", (int32_t)-5, (int64_t)INT64_MIN), "-5:-9223372036854775808");
    EXPECT_EQ(formatstr("%I64u", (uint64_t)UINT64_MAX), "18446744073709551615");
    std::string big(2000, 'x');
    EXPECT_EQ(formatstr("%s", big.c_str()).size(), 2000u);
    char buf[4];
    // The answer is the full length, six, though buf keeps only three characters and its
    // terminator.
    EXPECT_EQ(formatbuf(buf, sizeof buf, "%s", "abcdef"), 6);
    EXPECT_STREQ(buf, "abc");
}
