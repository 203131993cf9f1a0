// Formatted output, scan's specifier helpers, the text encryption and the
// byte strings of variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/common/bytevar.h"
#include "commands/lang/conversions.h"
#include "commands/lang/formatting.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

using Conversions = InterpTest;

TEST_F(Conversions, PrintfWritesEveryByteAndCountsThem) {
    std::string out = capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, "printf {%c%c|%c} 0 65 196"), 0); });
    EXPECT_EQ(out, std::string("\0A|\xC4", 4));
    EXPECT_EQ(result(), "4");
}

TEST(ScanField, Helpers) {
    struct {
        const char* field;
        int32_t length;
        int32_t width;
    } cases[] = {
        {"%d", 2, 0},      {"%5d rest", 3, 5}, {"%*12s", 5, 12}, {"%%", 2, 0},
        {"%lld", 4, 0},    {"%b %d", 2, 0},    {"%q", 2, 0},     {"%-3d", 4, -1},
        {"%*.2f", 5, -1},  {"%I64x", 5, 0},    {"%", 1, 0},      {"%2147483647d", 12, INT32_MAX},
    };
    for (auto& c : cases) {
        EXPECT_EQ(oxlinFormatFieldLength(c.field), c.length) << c.field;
        std::string field(c.field, (size_t)c.length);
        EXPECT_EQ(oxlinFormatFieldWidth(field.c_str()), c.width) << c.field;
    }
    EXPECT_EQ(oxlinFormatFieldWidth("d"), 0);
    EXPECT_EQ(oxlinTokenLength("ab\tc"), 2);
    EXPECT_EQ(oxlinTokenLength(" ab"), 0);
    EXPECT_EQ(oxlinTokenLength("abc"), 3);
    char field[] = "%*5d*";
    EXPECT_STREQ(oxlinDropStar(field), "%5d*");
}

// Every byte but NUL comes back through encrypt and decrypt, whatever the
// password, and the scrambled text differs from the plain base64.
TEST_F(Conversions, EncryptAndDecryptRestoreEveryByte) {
    std::string plain;
    for (int c = 1; c < 256; c++) plain += (char)c;
    for (const char* password : {"k", "kesmoor", "a much longer pass phrase than the text"}) {
        ASSERT_EQ(call_handler(oxlinCommandEncrypt, {"encrypt", plain, password}), 0);
        std::string text = result();
        ASSERT_EQ(call_handler(oxlinCommandBase64, {"base64", plain}), 0);
        EXPECT_NE(text, result()) << password;
        ASSERT_EQ(call_handler(oxlinCommandDecrypt, {"decrypt", text, password}), 0);
        EXPECT_EQ(result(), plain) << password;
    }
}

// A text assignment leaves no byte count behind, except a pointer's, whose
// size is that of what it points at.
TEST_F(Conversions, TextAssignmentEndsTheByteCount) {
    ASSERT_EQ(oxlinEval(&in, "binary set v {\\x41\\x00\\x42}"), 0);
    OxlinVar* v = oxlinGetVar(&in, "v", -1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->size, 3);
    EXPECT_EQ(memcmp(v->val, "A\0B", 4), 0);
    ASSERT_EQ(oxlinSetVar(&in, "v", "a", -1), 0);
    EXPECT_EQ(v->size, 0);
    EXPECT_EQ(oxlinVarByteCount(v), 1u);

    ASSERT_EQ(oxlinSetVar(&in, "p", "1234", -1), 0);
    OxlinVar* p = oxlinGetVar(&in, "p", -1);
    p->is_pointer = 1;
    p->size = 8;
    ASSERT_EQ(oxlinSetVar(&in, "p", "5678", -1), 0);
    EXPECT_EQ(p->size, 8);
    EXPECT_EQ(oxlinVarByteCount(p), 4u);  // its own value is only the address text
}

// Bytes stored through a link reach the variable it stands for, in full.
TEST_F(Conversions, StoredBytesGoThroughLinks) {
    ASSERT_EQ(oxlinSetVar(&in, "target", "old", -1), 0);
    OxlinVar* target = oxlinGetVar(&in, "target", -1);
    push_frame();
    ASSERT_EQ(oxlinSetVar(&in, "link", "old", -1), 0);
    OxlinVar* link = oxlinGetVar(&in, "link", -1);
    link->parent = target;
    ASSERT_EQ(oxlinStoreVarBytes(link, "x\0y", 3), 0);
    EXPECT_EQ(target->size, 3);
    EXPECT_EQ(memcmp(target->val, "x\0y", 4), 0);
    EXPECT_EQ(link->size, 3);
    oxlinDropCallFrame(&in);
}

}  // namespace
