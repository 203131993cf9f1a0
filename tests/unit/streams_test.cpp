/*
 * Tests the stream helpers in fgetstrw.h: a validity check, a length query, and two line readers,
 * fgetstr with a fixed buffer and fgetline with a growing std::string. Every input comes from
 * TextStream, a temporary file filled with the text, rewound, and closed when the holder ends.
 * fgetstr answers 10 for a line ended by LF or by the end of the file, and -1 at the end. When the
 * buffer fills, it answers the byte where it stopped. fgetline must answer and store exactly what
 * fgetstr does, read for read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "incw/fgetstrw.h"
#include "incw/stdout.h"

namespace {

// A stream over a text, gone when the holder ends.
struct TextStream {
    FILE* f;
    // tmpfile gives an unnamed file that is removed when closed; rewind moves the position back to
    // the start after writing.
    explicit TextStream(const std::string& text) {
        f = tmpfile();
        fwrite(text.data(), 1, text.size(), f);
        rewind(f);
    }
    ~TextStream() { fclose(f); }
};

}  // namespace

TEST(Streams, ValidityAndLength) {
    TextStream s("hello\nworld\n");
    EXPECT_EQ(isstreamvalid(s.f), 1);
    EXPECT_EQ(isstreamvalid(nullptr), 0);
    char buf[64];
    while (fgets(buf, sizeof buf, s.f)) {
    }
    EXPECT_TRUE(feof(s.f));
    // streamlength answers the 12 bytes, clears the end mark and leaves the position at 0; both
    // helpers answer 0 for null.
    EXPECT_EQ(streamlength(s.f), 12);
    EXPECT_FALSE(feof(s.f));
    EXPECT_EQ(ftell(s.f), 0);
    EXPECT_EQ(streamlength(nullptr), 0);
}

TEST(Streams, LineReader) {
    TextStream s("a\tb\r\nlast");
    char buf[32];
    // With tab width 4 the tab becomes four spaces here, and the CR before the LF is dropped; 31
    // is the most characters stored.
    EXPECT_EQ(fgetstr(s.f, buf, 31, 4, 0), 10);
    EXPECT_STREQ(buf, "a    b");
    EXPECT_EQ(fgetstr(s.f, buf, 31, 4, 0), 10);  // final line without line feed
    EXPECT_STREQ(buf, "last");
    EXPECT_EQ(fgetstr(s.f, buf, 31, 4, 0), -1);  // the end mark is set
    EXPECT_EQ(fgetstr(s.f, nullptr, 31, 4, 0), -1);

    TextStream t("x\ty\n\n");
    // A null buffer answers 0 and consumes nothing: the next call still reads the first line.
    EXPECT_EQ(fgetstr(t.f, nullptr, 31, 0, 0), 0);
    EXPECT_EQ(fgetstr(t.f, buf, 31, 0, 0), 10);
    EXPECT_STREQ(buf, "x\ty");  // no tab expansion
    EXPECT_EQ(fgetstr(t.f, buf, 31, 0, 0), 10);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(fgetstr(t.f, buf, 31, 0, 0), -1);  // nothing more to read
    EXPECT_STREQ(buf, "");
}

TEST(Streams, FullBuffer) {
    TextStream s("abcdef\nnext\n");
    char buf[8];
    // With skiprest 0 a full buffer stops at the third byte and answers it, 'c'; the rest of the
    // line is left for the next call.
    EXPECT_EQ(fgetstr(s.f, buf, 3, 0, 0), 'c');
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(fgetstr(s.f, buf, 7, 0, 0), 10);  // the rest of the line comes next
    EXPECT_STREQ(buf, "def");

    TextStream t("abcdef\nnext\n");
    // With skiprest 1 the rest of the line up to the LF is discarded, and the answer is 10.
    EXPECT_EQ(fgetstr(t.f, buf, 3, 0, 1), 10);  // the rest of the line is dropped
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(fgetstr(t.f, buf, 7, 0, 1), 10);
    EXPECT_STREQ(buf, "next");

    TextStream u("a\tbc\n");
    // The tab is expanded only as far as the buffer allows: 'a' and two spaces fill the three
    // places.
    EXPECT_EQ(fgetstr(u.f, buf, 3, 4, 0), '\t');  // a tab stops at the full buffer
    EXPECT_STREQ(buf, "a  ");

    TextStream v("abcd\xff" "ef\ngh");
    EXPECT_EQ(fgetstr(v.f, buf, 2, 0, 1), 255);  // byte 255 ends the skip
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(fgetstr(v.f, buf, 7, 0, 0), 10);
    EXPECT_STREQ(buf, "ef");
}

// A skipped line of 200010 bytes trips the reader's guard: it prints a FATAL line and answers -1,
// keeping the four stored bytes. A line of 199000 bytes is skipped normally, so the limit lies
// between the two lengths.
TEST(Streams, LoopGuard) {
    TextStream s(std::string(200010, 'z') + "\nafter\n");
    char buf[8];
    // The library's own output is flushed before the capture starts and again before it is read,
    // so earlier text stays out and the FATAL line is in.
    out_flush();
    testing::internal::CaptureStdout();
    EXPECT_EQ(fgetstr(s.f, buf, 4, 0, 1), -1);
    out_flush();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("FATAL: Loop guard in incw/fgetstrw.h:fgetstr, line: ", 0), 0u) << printed;
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_STREQ(buf, "zzzz");

    TextStream t(std::string(199000, 'z') + "\nafter\n");
    EXPECT_EQ(fgetstr(t.f, buf, 4, 0, 1), 10);
    EXPECT_EQ(fgetstr(t.f, buf, 7, 0, 1), 10);
    EXPECT_STREQ(buf, "after");
}

TEST(Streams, GrowingLineReadsAsTheBufferDoes) {
    struct Case {
        const char* text;
        int32_t length, tabwidth;
        int16_t skiprest;
    } cases[] = {
        {"a\tb\r\nlast", 31, 4, 0}, {"x\ty\n\n", 31, 0, 0},        {"abcdef\nnext\n", 3, 0, 0},
        {"abcdef\nnext\n", 3, 0, 1}, {"a\tbc\n", 3, 4, 0},          {"abcd\xff" "ef\ngh", 2, 0, 1},
        {"", 5, 0, 0},               {"\r\r\n\rz", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two copies of the same text are read side by side, eight times each, so the answers must
        // also agree past the end of the file. line starts as "left over" so the test can show
        // that fgetline clears it at the end.
        TextStream fixed(c.text), growing(c.text);
        char buf[64];
        std::string line = "left over";
        for (int i = 0; i < 8; i++) {
            int32_t want = fgetstr(fixed.f, buf, c.length, c.tabwidth, c.skiprest);
            EXPECT_EQ(fgetline(growing.f, &line, c.length, c.tabwidth, c.skiprest), want) << "read " << i;
            EXPECT_EQ(line, want == -1 ? "" : buf) << "read " << i;  // the buffer keeps its text at the end
        }
    }
    // The room taken follows the line, not the length allowed.
    TextStream s("hello world\n");
    std::string line;
    EXPECT_EQ(fgetline(s.f, &line, INT32_MAX, 0, 0), 10);
    EXPECT_EQ(line, "hello world");
    // The capacity stays under 4096, so the string grew with the 11 characters read, not with the
    // INT32_MAX allowed.
    EXPECT_LT(line.capacity(), 4096u);
}
