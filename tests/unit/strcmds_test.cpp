// The search, cut, split and build commands where a script cannot show the
// fault: raw buffers, UTF-16 values, links, control characters in words and
// results left in place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/lang/strcmds.h"
#include "platform/heapblock.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct StrCmds : QuietInterpTest {
    int eval(const char* script) {
        int code = 0;
        capture_stdout([&] { code = oxlinEval(&in, script); });
        return code;
    }
    OxlinVar* getvar(const char* name) { return oxlinGetVar(&in, name, -1); }
};

TEST_F(StrCmds, MakestrNulFillGivesAZeroedBufferBehindAnEmptyText) {
    // A variable that exists and one that is made both get the buffer.
    oxlinSetVar(&in, "old", "previous text", -1);
    for (const char* name : {"old", "fresh"}) {
        SCOPED_TRACE(name);
        std::string script = std::string("makestr 16 NUL ") + name;
        ASSERT_EQ(eval(script.c_str()), 0);
        OxlinVar* v = getvar(name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->val[0], 0);
        EXPECT_EQ(v->size, 16);
        EXPECT_GE(heap_block_size(v->val), 17u);
        for (int i = 0; i < 17; i++) EXPECT_EQ(v->val[i], 0) << i;
        EXPECT_EQ(v->changed, 1);
    }
    // Without a name the result is the empty text.
    oxlinSetResult(&in, "x", 1);
    ASSERT_EQ(eval("makestr 16 NUL"), 0);
    EXPECT_EQ(result(), "");
    // A fill character fills the buffer of the same length.
    ASSERT_EQ(eval("makestr 4 # old"), 0);
    EXPECT_STREQ(getvar("old")->val, "####");
    EXPECT_EQ(getvar("old")->size, 4);
}

TEST_F(StrCmds, MakestrWithANameLeavesTheResult) {
    oxlinSetVar(&in, "v", "x", -1);
    call_handler(oxlinCommandLastchar, {"lastchar", "before"});
    EXPECT_EQ(call_handler(oxlinCommandMakestr, {"makestr", "3", "-", "v"}), 0);
    EXPECT_EQ(call_handler(oxlinCommandMakestr, {"makestr", "3", "-", "w"}), 0);
    EXPECT_EQ(result(), "e");
    EXPECT_EQ(var("v"), "---");
    EXPECT_EQ(var("w"), "---");
}

TEST_F(StrCmds, WideValuesRoundTrip) {
    oxlinSetVar(&in, "src", "Kesmoor \xe9t\xe9", -1);
    ASSERT_EQ(eval("string to_wchar src w"), 0);
    OxlinVar* w = getvar("w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->val[0], 'K');
    EXPECT_EQ(w->val[1], 0);
    ASSERT_EQ(eval("wchar_length w"), 0);
    EXPECT_EQ(result(), "11");
    ASSERT_EQ(eval("wchar_to_string w"), 0);
    EXPECT_EQ(result(), "Kesmoor \xe9t\xe9");
    // A literal source word converts the same way.
    ASSERT_EQ(eval("string to_wchar {a b} w2"), 0);
    ASSERT_EQ(eval("wchar_to_string w2"), 0);
    EXPECT_EQ(result(), "a b");
    ASSERT_EQ(eval("wchar_length w2"), 0);
    EXPECT_EQ(result(), "3");
}

TEST_F(StrCmds, WideReadersStayInsideAPlainValue) {
    // A text read as UTF-16 ends with the value's own terminator; nothing
    // beyond it is read (the sanitizer build checks the bounds).
    const char* cases[][2] = {{"abc", "2"}, {"ab", "1"}, {"a", "1"}, {"abcdefgh", "4"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c[0]);
        oxlinSetVar(&in, "t", c[0], -1);
        ASSERT_EQ(eval("wchar_length t"), 0);
        EXPECT_EQ(result(), c[1]);
        ASSERT_EQ(eval("wchar_to_string t"), 0);
    }
    // A recorded length longer than the block is not believed.
    oxlinSetVar(&in, "t", "ab", -1);
    getvar("t")->size = 100000;
    ASSERT_EQ(eval("wchar_length t"), 0);
    EXPECT_EQ(result(), "1");
    getvar("t")->size = 0;
}

TEST_F(StrCmds, WideReadersFindTheirVariables) {
    oxlinSetVar(&in, "src", "abc", -1);
    ASSERT_EQ(eval("string to_wchar src ::g"), 0);
    push_frame();
    // wchar_to_string looks only in the current frame; wchar_length looks
    // the name up as every command does.
    EXPECT_EQ(eval("wchar_to_string g"), 1);
    EXPECT_EQ(error_msg(), "wchar_to_string: Variable 'g' not found\r\n");
    EXPECT_EQ(eval("wchar_to_string ::g"), 1);
    ASSERT_EQ(eval("wchar_length ::g"), 0);
    EXPECT_EQ(result(), "3");
    EXPECT_EQ(eval("wchar_length nosuch"), 1);
    EXPECT_EQ(error_msg(), "wchar_length: 'nosuch' not found\r\n");
    oxlinDropCallFrame(&in);
    // No code units: code 1 without a message.
    ASSERT_EQ(eval("makestr 4 NUL z"), 0);
    oxlinSetVar(&in, "::errorMsg", "", -1);
    EXPECT_EQ(eval("wchar_to_string z"), 1);
    EXPECT_EQ(error_msg(), "");
    EXPECT_EQ(eval("wchar_length z"), 1);
}

TEST_F(StrCmds, ChompWritesThroughALink) {
    oxlinSetVar(&in, "target", "alpha beta", -1);
    oxlinSetVar(&in, "link", "alpha beta", -1);
    OxlinVar* link = getvar("link");
    link->parent = getvar("target");
    ASSERT_EQ(eval("chomp link"), 0);
    EXPECT_EQ(result(), "alpha");
    EXPECT_EQ(var("target"), " beta");
    link->parent = nullptr;
}

TEST_F(StrCmds, WrapCrlfTurnsLineEndsIntoBlankCrLf) {
    struct {
        const char* text;
        const char* width;
        const char* wrapped;
    } cases[] = {
        {"ab\r\ncd", "80", "ab \r\ncd"},
        {"ab\ncd", "80", "ab \r\ncd"},
        {"ab\rcd", "80", "abcd"},
        {"ab\r", "80", "ab"},
        {"one two\nthree four", "5", "one|two \r\nthree| four"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(call_handler(oxlinCommandWrap, {"wrap", c.text, c.width, "|", "-wordwrap", "-crlf"}), 0);
        EXPECT_EQ(result(), c.wrapped);
    }
    // Without -crlf the line ends are copied and restart the count.
    ASSERT_EQ(call_handler(oxlinCommandWrap, {"wrap", "abc\rdefg", "4", "|", "-wordwrap"}), 0);
    EXPECT_EQ(result(), "abc\rdefg");
    // Without -wordwrap they are characters like any other.
    ASSERT_EQ(call_handler(oxlinCommandWrap, {"wrap", "ab\r\ncd", "3", "|", "-crlf"}), 0);
    EXPECT_EQ(result(), "ab\r|\ncd");
}

TEST_F(StrCmds, StrsplitDefaultDelimiterIsFourCharacters) {
    ASSERT_EQ(call_handler(oxlinCommandStrsplit, {"strsplit", "a{}\" b{}\" c d"}), 0);
    EXPECT_EQ(result(), "a b {c d}");
    ASSERT_EQ(call_handler(oxlinCommandStrsplit, {"strsplit", "a{} b"}), 0);
    EXPECT_EQ(result(), "{a{} b}");
    // No fields: code 1 and the result as it was.
    oxlinSetResult(&in, "kept", 4);
    EXPECT_EQ(call_handler(oxlinCommandStrsplit, {"strsplit", "{}\" {}\" "}), 1);
    EXPECT_EQ(result(), "kept");
}

TEST_F(StrCmds, ConcatOfBlanksLeavesTheResult) {
    oxlinSetResult(&in, "kept", 4);
    ASSERT_EQ(call_handler(oxlinCommandConcat, {"concat", " \t "}), 0);
    EXPECT_EQ(result(), "kept");
    // Two empty words still have their blank between them.
    ASSERT_EQ(call_handler(oxlinCommandConcat, {"concat", "  ", "\t"}), 0);
    EXPECT_EQ(result(), " ");
    ASSERT_EQ(call_handler(oxlinCommandConcat, {"concat"}), 0);
    EXPECT_EQ(result(), "");
}

TEST_F(StrCmds, ContentAnswersItsFirstWordAsUnescaped) {
    // The words are unescaped where they lie, so a text without the opening
    // character comes back unescaped.
    ASSERT_EQ(call_handler(oxlinCommandContent, {"content", "a\\tb", "(", ")"}), 0);
    EXPECT_EQ(result(), "a\tb");
    ASSERT_EQ(call_handler(oxlinCommandContent, {"content", "x\\(y)z", "\\(", ")"}), 0);
    EXPECT_EQ(result(), "y");
}

TEST_F(StrCmds, StartsAndPositionsFarOutsideTheText) {
    ASSERT_EQ(call_handler(oxlinCommandInstr, {"instr", "abc", "c", "2147483647"}), 0);
    EXPECT_EQ(result(), "0");
    ASSERT_EQ(call_handler(oxlinCommandIndex, {"index", "abc", "2147483647"}), 0);
    EXPECT_EQ(result(), "");
    ASSERT_EQ(call_handler(oxlinCommandCmp, {"cmp", "abc", "c", "2147483647"}), 0);
    EXPECT_EQ(result(), "0");
    ASSERT_EQ(call_handler(oxlinCommandExtract, {"extract", "abc", "c", "-offset", "2147483647"}), 0);
    EXPECT_EQ(result(), "");
}

}  // namespace
