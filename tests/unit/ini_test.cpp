/*
 * Tests iniget and inigetbool against a settings file written to a fresh temporary folder for each
 * test, with a fake clock started so the tests can check how long the reader waited. The sample
 * text probes section matching against blanks, case and an unclosed bracket; key matching that
 * must be exact up to the equals sign; comment and blank trimming of values; repeated keys and
 * sections; and a line written before any section. iniget returns a value string or null.
 * inigetbool reports whether the key was found and stores the boolean through a pointer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "incw/files.h"
#include "platform/clock.h"

namespace fs = std::filesystem;

namespace {

// Only the first [Config] section is searched, so Late is not found there even though the second
// [Config] has it. The lines mix bare line feeds and carriage-return pairs.
const char* const kSettings =
    "orphan=before any section\n"
    "[]\n"
    "[Other\n"
    "Verbose=other\n"
    "[ other ]\n"
    "Verbose=wrong section\n"
    "\n"
    "[  Config\t]   \r\n"
    "; a comment line\r\n"
    "Verbose=yes ; comment\r\n"
    "Spaced = yes\r\n"
    "   Indented=deep\r\n"
    "Blanks=  on\r\n"
    "Trailing=value   \r\n"
    "Quoted=\"yes\";\r\n"
    "Maybe=maybe\r\n"
    "Shout=TRUE\r\n"
    "One=1\r\n"
    "Zero=0\r\n"
    "Empty=\r\n"
    "OnlyComment=   ; nothing\r\n"
    "Commented=  two words  \t; why\r\n"
    "Semi=a;b;c\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    "VerboseX=no\r\n"
    "[Next]\r\n"
    "Late=in next\r\n"
    "[Config]\r\n"
    "Late=second config section\r\n";

class IniTest : public testing::Test {
protected:
    std::string dir, path;
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place and returns null on failure, which stops the test
        // before any file is written.
        char tmpl[] = "/tmp/initestXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/settings.ini";
        std::ofstream(path, std::ios::binary) << kSettings;
        // The clock starts faked at zero, so clock_ticks can show whether a lookup waited.
        clock_fake_begin(0, 0);
    }
    void TearDown() override {
        clock_fake_end();
        fs::remove_all(dir);
    }
    const char* get(const char* section, const char* key) {
        return iniget(path.c_str(), section, key);
    }
};

}  // namespace

TEST_F(IniTest, Values) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;  // NULL: not found
    } cases[] = {
        {"Config", "Verbose", "yes"},
        {"config", "VERBOSE", "yes"},
        {"Config", "Spaced", nullptr},  // blank before "="
        {"Config", "Indented", "deep"},
        {"Config", "Blanks", "  on"},  // no comment: leading blanks stay
        {"Config", "Trailing", "value"},
        {"Config", "Commented", "two words"},
        {"Config", "Semi", "a"},
        {"Config", "Empty", ""},
        {"Config", "Twice", "first"},
        {"Config", "Verbos", nullptr},
        {"Config", "Late", nullptr},  // the next section ends the search
        {"Next", "Late", "in next"},
        {"other", "Verbose", "wrong section"},
        {"Other", "Verbose", "wrong section"},  // "[Other" is no section line
        {"Missing", "Verbose", nullptr},
        {"", "Verbose", nullptr},
        {"Config", "", nullptr},
        {"Config", "orphan", nullptr},
    };
    for (const Case& c : cases) {
        const char* v = get(c.section, c.key);
        if (c.value) {
            ASSERT_NE(v, nullptr) << c.section << "/" << c.key;
            EXPECT_STREQ(v, c.value) << c.section << "/" << c.key;
        } else {
            EXPECT_EQ(v, nullptr) << c.section << "/" << c.key;
        }
    }
    // An empty path and a missing file both give null. A clock still at 0 shows that none of the
    // lookups waited.
    EXPECT_EQ(iniget("", "Config", "Verbose"), nullptr);
    EXPECT_EQ(iniget((dir + "/none.ini").c_str(), "Config", "Verbose"), nullptr);
    EXPECT_EQ(clock_ticks(), 0u);
}

// yes, TRUE and 1 read as true. Any other value is found but false, the quoted "yes" included.
// Empty, comment-only and missing keys are not found, and the value is still overwritten with 0 in
// place of the 7.
TEST_F(IniTest, Booleans) {
    struct Case {
        const char* key;
        int found;
        int16_t value;
    } cases[] = {
        {"Verbose", 1, 1}, {"Shout", 1, 1}, {"One", 1, 1},       {"Zero", 1, 0},
        {"Maybe", 1, 0},   {"Quoted", 1, 0}, {"Empty", 0, 0},    {"OnlyComment", 0, 0},
        {"Nothing", 0, 0}, {"VerboseX", 1, 0},
    };
    for (const Case& c : cases) {
        int16_t value = 7;
        EXPECT_EQ(inigetbool(path.c_str(), "Config", c.key, &value), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    int16_t value = 7;
    EXPECT_EQ(inigetbool("", "Config", "Verbose", &value), 0);
    EXPECT_EQ(value, 0);
}

TEST_F(IniTest, LongLinesAndNoFinalLineBreak) {
    std::string text = "[S]\n" + std::string(300, 'x') + "\nk=" + std::string(260, 'v') +
                       "\nlast=end";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // A line is read 255 characters at a time.
    const char* v = get("S", "k");
    ASSERT_NE(v, nullptr);
    // k= takes 2 of the 255 characters, which leaves 253 for the value.
    EXPECT_EQ(std::string(v), std::string(253, 'v'));
    v = get("S", "last");
    ASSERT_NE(v, nullptr);
    // The last line has no line feed and is still read.
    EXPECT_STREQ(v, "end");
}

TEST_F(IniTest, UnopenableFileIsRetried) {
    // A directory exists by name but does not open as a file.
    std::string sub = dir + "/sub.ini";
    fs::create_directory(sub);
    EXPECT_EQ(iniget(sub.c_str(), "Config", "Verbose"), nullptr);
    // The directory cannot be opened, so the reader waits and tries again: the fake clock moves by
    // 500 times 100 ticks before null comes back, where a missing file waits none.
    EXPECT_EQ(clock_ticks(), 500u * 100u);
}
