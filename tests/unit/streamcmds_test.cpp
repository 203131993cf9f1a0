/*
 * Tests the stream commands (open, close, seek, tell, read, gets, eof, flush) by calling their
 * handlers directly on an interpreter fixture. Each check compares both what the handler printed
 * and the interpreter result it left. Every test gets a fresh temporary directory and a faked
 * clock, so retry waits are measured in ticks rather than real time. Handles made through the open
 * helper are recorded and closed in teardown, and the stream count taken at setup lets tests check
 * that failed opens add no table entries. The file ends with table checks of the leading-number
 * parsers strtoint32 and strtoint64.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/streams.h"
#include "commands/system/system.h"
#include "incw/numbers.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "platform/clock.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct StreamCmds : InterpTest {
    StreamCmds() : InterpTest(1) {}
    std::string dir;
    // Stream count taken in SetUp; tests compare against it, so streams already in the table
    // before the test do not affect the checks.
    int32_t open_before = 0;
    void SetUp() override {
        InterpTest::SetUp();
        // The fake clock starts before any open runs, so OpenRetries can measure each wait as an
        // exact tick difference.
        clock_fake_begin(0, 0);
        char tmpl[] = "/tmp/kesmoor-streams-XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; the
        // returned text is copied into dir before tmpl goes out of scope.
        dir = mkdtemp(tmpl);
        open_before = oxlinStreamCount();
    }
    void TearDown() override {
        // Each recorded handle is taken out of the table before its FILE is closed, so the table
        // never holds a closed FILE; handles a test already closed are not found and are skipped.
        for (int32_t h : opened) {
            FILE* f = oxlinStreamFind(h);
            if (f) {
                oxlinStreamRemove(h);
                fclose(f);
            }
        }
        // The teardown runs in the reverse order of SetUp: the base fixture first, then the fake
        // clock.
        InterpTest::TearDown();
        clock_fake_end();
        // Owner permissions are restored first, so entries whose modes a test changed, such as the
        // mode-0 file in UnreadableFile, are removed along with the rest.
        std::string cleanup = "chmod -R u+rwx " + dir + "; rm -rf " + dir;
        if (system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    }
    std::vector<int32_t> opened;
    std::string path(const char* name) { return dir + "/" + name; }
    void make(const char* name, const std::string& text) {
        // The file is written in binary mode, so the bytes on disk are exactly those of text, with
        // no line-end translation.
        FILE* f = fopen(path(name).c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    // Runs the words through the handler directly; answers what it printed.
    std::string call(OxlinCmdProc handler, std::vector<std::string> words, int expect) {
        // argv points into words, which outlives the call; the handler gets no null terminator
        // entry and nullptr as its data.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        return capture_stdout([&] {
            // words[0] labels a failed check, so a wrong return code shows which command gave it.
            EXPECT_EQ(handler(&in, (int)argv.size(), argv.data(), nullptr), expect) << words[0];
        });
    }
    // Runs a whole script through the evaluator, for commands such as puts that the tests do not
    // call through a handler.
    std::string eval(const std::string& text, int expect = 0) {
        return capture_stdout([&] { EXPECT_EQ(oxlinEval(&in, text.c_str()), expect) << text; });
    }
    // The open handler leaves the new handle as decimal text in the result; it is recorded for
    // teardown and also returned.
    std::string open(const char* name, const char* mode = "rb") {
        call(oxlinCommandOpen, {"open", path(name), mode}, 0);
        opened.push_back(atoi(result().c_str()));
        return result();
    }
};

}  // namespace

// The fake clock must advance 1000 ticks per retry. Counts of zero or below wait nothing and drop
// the "after N retries" text. A count of 500 is cut to 100 retries, so the wait is 100 * 1000 =
// 100000 ticks.
TEST_F(StreamCmds, OpenRetriesWaitASecondAfterEachFailedAttempt) {
    struct {
        const char* retries;
        uint32_t waited;
        const char* tail;
    } cases[] = {
        {"0", 0, "for mode rb access \r\n"},
        {"-4", 0, "for mode rb access \r\n"},
        {"2", 2000, "for mode rb access after 2 retries \r\n"},
        {"1", 1000, "for mode rb access after 1 retries \r\n"},
        {"500", 100000, "for mode rb access after 100 retries \r\n"},
    };
    std::string missing = path("missing.txt");
    for (auto& c : cases) {
        // The clock is not reset between cases, so each case measures only the ticks that pass
        // during its own call.
        uint32_t start = clock_ticks();
        std::string out = call(oxlinCommandOpen, {"open", missing, "rb", c.retries}, 1);
        EXPECT_EQ(clock_ticks() - start, c.waited) << c.retries;
        EXPECT_EQ(out, "open: Failed to open file '" + missing + "' " + c.tail) << c.retries;
        // A failed open leaves 0 as the result.
        EXPECT_EQ(result(), "0");
    }
    // No failed attempt, whatever its retry count, may leave an entry in the stream table.
    EXPECT_EQ(oxlinStreamCount(), open_before);
}

// Opening a directory for reading is reported as access denied, while a path under a missing
// folder is a plain open failure.
TEST_F(StreamCmds, OpenFailuresLeaveTheTableAlone) {
    mkdir(path("folder").c_str(), 0755);
    std::string out = call(oxlinCommandOpen, {"open", path("folder")}, 1);
    EXPECT_EQ(out, "open: Access denied opening '" + path("folder") + "' for mode rb access \r\n");
    out = call(oxlinCommandOpen, {"open", path("nofolder/x.txt"), "wb"}, 1);
    EXPECT_EQ(out, "open: Failed to open file '" + path("nofolder/x.txt") + "' for mode wb access \r\n");
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(oxlinStreamCount(), open_before);
    // The wb attempt must not have created the missing folder along the way.
    EXPECT_FALSE(access(path("nofolder").c_str(), F_OK) == 0);
}

TEST_F(StreamCmds, UnreadableFile) {
    make("locked.txt", "secret\n");
    // Mode 0 clears every permission bit, including the owner's.
    chmod(path("locked.txt").c_str(), 0);
    // The superuser reads every file; then the access check cannot be shown.
    if (geteuid() != 0) {
        std::string out = call(oxlinCommandOpen, {"open", path("locked.txt")}, 1);
        EXPECT_EQ(out, "open: Access denied opening '" + path("locked.txt") + "' for mode rb access \r\n");
        EXPECT_EQ(result(), "0");
    }
    // A stream opened only for writing gives nothing to the readers.
    std::string h = open("out.txt", "wb");
    // Each reader still returns code 0; only its result is empty.
    call(oxlinCommandGets, {"gets", h, "v"}, 0);
    EXPECT_EQ(result(), "");
    call(oxlinCommandRead, {"read", h, "-bytes", "10"}, 0);
    EXPECT_EQ(result(), "");
    call(oxlinCommandRead, {"read", h, "-line"}, 0);
    EXPECT_EQ(result(), "");
}

// Three opens of the same file give distinct handles. After b is closed, the next handle must
// differ from the two still open and be positive; it may reuse b's number.
TEST_F(StreamCmds, HandlesAreNeverThoseOfOpenStreams) {
    make("a.txt", "a");
    std::string a = open("a.txt"), b = open("a.txt"), c = open("a.txt");
    EXPECT_NE(a, b);
    call(oxlinCommandClose, {"close", b}, 0);
    // close answers 1 when it closed the stream.
    EXPECT_EQ(result(), "1");
    std::string d = open("a.txt");
    EXPECT_NE(d, a);
    EXPECT_NE(d, c);
    EXPECT_GT(atoi(d.c_str()), 0);
    // a, c and d remain open, so the count is three above the baseline.
    EXPECT_EQ(oxlinStreamCount(), open_before + 3);
}

// The cases run in order on one 10-byte stream, so each relative seek starts where the previous
// one ended. 3 from the start gives 3, and +2 from the current position gives 5. -1 from the end
// gives 9. Origin 7 with offset 10 gives 20, the same as 10 + 10 from the end. Origin -3 with
// offset 4 gives 4, as from the start. -5 from the start answers 0 and leaves 4. "1x" and "1abc"
// read as 1 and 1, so 4 + 1 gives 5.
TEST_F(StreamCmds, SeekOrigins) {
    make("s.txt", "0123456789");
    std::string h = open("s.txt");
    struct {
        const char* offset;
        const char* origin;
        const char* flag;
        const char* position;
    } cases[] = {
        {"3", nullptr, "1", "3"},   {"2", "1", "1", "5"},  {"-1", "2", "1", "9"},
        {"10", "7", "1", "20"},     {"4", "-3", "1", "4"}, {"-5", "0", "0", "4"},
        {"1x", "1abc", "1", "5"},
    };
    for (auto& c : cases) {
        std::vector<std::string> words{"seek", h, c.offset};
        if (c.origin) words.push_back(c.origin);
        call(oxlinCommandFileSeek, words, 0);
        EXPECT_EQ(result(), c.flag) << c.offset << " " << (c.origin ? c.origin : "");
        call(oxlinCommandTell, {"tell", h}, 0);
        EXPECT_EQ(result(), c.position) << c.offset << " " << (c.origin ? c.origin : "");
    }
    // After a seek past the end a read meets the end at once.
    call(oxlinCommandFileSeek, {"seek", h, "2", "2"}, 0);
    call(oxlinCommandRead, {"read", h, "-bytes", "5"}, 0);
    EXPECT_EQ(result(), "");
    // The stream is at 12, past the 10-byte file, so eof answers 1 after the empty read.
    call(oxlinCommandEof, {"eof", h}, 0);
    EXPECT_EQ(result(), "1");
}

TEST_F(StreamCmds, SeekFailures) {
    make("s.txt", "abc");
    std::string h = open("s.txt");
    // A known result is set so the test can see that the seek on handle 0 leaves it untouched.
    oxlinSetResult(&in, "kept", 0);
    EXPECT_EQ(call(oxlinCommandFileSeek, {"seek", "0", "1"}, 1), "");
    EXPECT_EQ(result(), "kept");
    // A seek with no offset prints an exception line rather than staying silent like the handle-0
    // case.
    EXPECT_EQ(call(oxlinCommandFileSeek, {"seek", h}, 1), "\r\nException in 'seek' at line 6109\r\n");
    EXPECT_EQ(call(oxlinCommandFileSeek, {"seek", "77", "1"}, 1),
              "\r\nException in 'seek' at line 6109\r\n");
    EXPECT_NE(call(oxlinCommandFileSeek, {"seek"}, OXLIN_STOP).find("Wrong number of args (1)"),
              std::string::npos);
}

// A length of 2147483646 returns only the five bytes that exist and reaches the end. 2147483647
// (INT32_MAX) fails with an error print and an empty result.
TEST_F(StreamCmds, ReadWithALengthBeyondTheFile) {
    make("r.txt", "short");
    std::string h = open("r.txt");
    call(oxlinCommandRead, {"read", h, "-bytes", "2147483646"}, 0);
    EXPECT_EQ(result(), "short");
    call(oxlinCommandEof, {"eof", h}, 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(call(oxlinCommandRead, {"read", h, "-bytes", "2147483647"}, 1),
              "read: Error reading file \r\n");
    EXPECT_EQ(result(), "");
    // Without -bytes the whole file comes again from its start.
    call(oxlinCommandRead, {"read", h}, 0);
    EXPECT_EQ(result(), "short");
    // -bytes without a number is ignored.
    call(oxlinCommandRead, {"read", h, "-bytes"}, 0);
    EXPECT_EQ(result(), "short");
}

TEST_F(StreamCmds, ReadBlockLargerThanOnePiece) {
    std::string big;
    // The repeating alphabet means any chunk that is repeated or put in the wrong place changes
    // the compared text.
    for (int i = 0; i < 200000; i++) big += (char)('a' + i % 26);
    make("big.txt", big);
    std::string h = open("big.txt");
    // The 150000-byte read must come back whole and leave tell at exactly 150000; the next read
    // without -bytes still returns all 200000 bytes.
    call(oxlinCommandRead, {"read", h, "-bytes", "150000"}, 0);
    EXPECT_EQ(result(), big.substr(0, 150000));
    call(oxlinCommandTell, {"tell", h}, 0);
    EXPECT_EQ(result(), "150000");
    call(oxlinCommandRead, {"read", h}, 0);
    EXPECT_EQ(result(), big);
}

TEST_F(StreamCmds, GetsIntoAVariableAndHandleWords) {
    make("g.txt", "one\r\n\r\nthree");
    std::string h = open("g.txt");
    // With a variable name, gets answers the line's length, 3 for "one", and stores the line
    // without its CR LF. An empty line answers 0.
    call(oxlinCommandGets, {"gets", h, "v"}, 0);
    EXPECT_EQ(result(), "3");
    EXPECT_STREQ(oxlinGetVar(&in, "v", -1)->val, "one");
    call(oxlinCommandGets, {"gets", h, "v"}, 0);
    EXPECT_EQ(result(), "0");
    EXPECT_STREQ(oxlinGetVar(&in, "v", -1)->val, "");
    // A handle with a sign or leading blanks still reads as the number.
    call(oxlinCommandGets, {"gets", "+" + h, "-"}, 0);
    // With "-" as the name, the line itself becomes the result.
    EXPECT_EQ(result(), "three");
    oxlinSetVar(&in, "v", "old", -1);
    call(oxlinCommandGets, {"gets", h, "v"}, 0);
    // At the end of the file the result is empty and the variable is set to empty, replacing
    // "old".
    EXPECT_EQ(result(), "");
    EXPECT_STREQ(oxlinGetVar(&in, "v", -1)->val, "");
    // A negative number is a handle too, and names nothing.
    EXPECT_EQ(call(oxlinCommandGets, {"gets", "-1"}, 1), "\r\nException in 'gets' at line 6110\r\n");
    // A handle with a fraction part gets its own message, unlike an unknown whole number.
    EXPECT_EQ(call(oxlinCommandGets, {"gets", "0.0", "v"}, 1),
              "gets: Exception. Check file handle \r\n");
}

TEST_F(StreamCmds, CloseAndEofOfHandles) {
    make("c.txt", "x");
    std::string h = open("c.txt");
    // Only the first 30 characters are compared: the text before the command's name. The stream
    // must still be in the table afterwards.
    EXPECT_EQ(call(oxlinCommandClose, {"close", h, "extra"}, OXLIN_STOP).substr(0, 30),
              "Wrong number of args (3) for '");
    EXPECT_NE(oxlinStreamFind(atoi(h.c_str())), nullptr);
    call(oxlinCommandClose, {"close", h}, 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(oxlinStreamFind(atoi(h.c_str())), nullptr);
    // Once the handle is closed, eof raises an invalid-handle exception; a non-numeric word
    // instead answers 1 with code 0.
    EXPECT_EQ(call(oxlinCommandEof, {"eof", h}, 1),
              "\r\nException in 'eof' at line 6105 (Invalid handle)\r\n");
    call(oxlinCommandEof, {"eof", "abc"}, 0);
    EXPECT_EQ(result(), "1");
}

TEST_F(StreamCmds, FlushEveryStream) {
    std::string h = open("f.txt", "wb");
    // puts ends what it writes with CR LF, so the file should hold "data\r\n".
    eval("puts " + h + " data");
    // flush is given 0 rather than h, yet h's bytes must reach the file.
    call(oxlinCommandFlush, {"flush", "0"}, 0);
    EXPECT_EQ(result(), "1");
    // The bytes are in the file without a close.
    FILE* f = fopen(path("f.txt").c_str(), "rb");
    char buf[16] = {0};
    // One byte less than the buffer size is read, so buf stays terminated; n bounds the compared
    // text.
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    EXPECT_EQ(std::string(buf, n), "data\r\n");
}

TEST_F(StreamCmds, EscapedPathsWhileTheSwitchIsOn) {
    make("ab.txt", "x");
    std::string word = path("a\\b.txt");
    // With _opt_escape on, this backslash word opens the existing ab.txt.
    call(oxlinCommandOpen, {"open", word}, 0);
    opened.push_back(atoi(result().c_str()));
    EXPECT_NE(result(), "0");
    _opt_escape = 0;
    // With the switch off, the same word names a file that does not exist, and the open fails.
    std::string out = call(oxlinCommandOpen, {"open", word}, 1);
    // The switch is restored right after the call, before the checks, so later tests see it on.
    _opt_escape = 1;
    EXPECT_NE(out.find("Failed to open file '" + word + "'"), std::string::npos);
}

// Both parsers skip leading blanks and take one sign only when it is directly followed by digits.
// They stop at the first non-digit and answer 0 when no digit starts the text. Values out of range
// clamp to the type's bounds: 99999999999 gives INT32_MAX but passes through in 64 bits, and 23
// nines clamp to INT64_MAX.
TEST(LeadingNumbers, ReadTheLeadingDigitsAndStopAtTheBounds) {
    struct {
        const char* text;
        int32_t v32;
        int64_t v64;
    } cases[] = {
        {"12abc", 12, 12},
        {"  -7", -7, -7},
        {"\t+5", 5, 5},
        {"abc", 0, 0},
        {"", 0, 0},
        {"- 3", 0, 0},
        {"1.9", 1, 1},
        {"99999999999", INT32_MAX, 99999999999},
        {"-99999999999", INT32_MIN, -99999999999},
        {"99999999999999999999999", INT32_MAX, INT64_MAX},
        {"-9223372036854775808", INT32_MIN, INT64_MIN},
    };
    for (auto& c : cases) {
        EXPECT_EQ(strtoint32(c.text), c.v32) << c.text;
        EXPECT_EQ(strtoint64(c.text), c.v64) << c.text;
    }
    // strtoint64 answers 0 for a null pointer.
    EXPECT_EQ(strtoint64(nullptr), 0);
}
