/*
 * Checks script decryption and the loading commands. The decrypt helper copies an image into a
 * heap buffer with a closing zero, passes it to oxlinDecryptScript and reads the text back, so
 * each test compares a status code and the resulting text against expected values. The Loading
 * fixture runs an interpreter inside a scratch directory and writes scripts encrypted with
 * oxs_encrypt. It then traces every command and checks, through captured stdout and trace.log,
 * that a password given to source or run appears only masked. A last test checks that result
 * rejects a stored code its table lacks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "interp/loading.h"
#include "incw/strings.h"
#include "interp/eval/trace.h"
#include "tests/oxs_write.h"
#include "tests/unit/interp_fixture.h"
#include "tests/unit/scratch_dir.h"

namespace {

// Decrypts an image; answers the status, and the text through *text.
int16_t decrypt(const std::string& image, std::string* text, const char* password = nullptr, int16_t probe = 0,
                int16_t verbose = 0) {
    // One byte more than the image, so the terminator fits; the buffer belongs to this helper and
    // is freed once the text is read back.
    OxlinScriptFile file{(char*)malloc(image.size() + 1), (int32_t)image.size()};
    memcpy(file.text, image.data(), image.size());
    file.text[image.size()] = 0;
    int16_t status = oxlinDecryptScript(&file, "f.oxs", (int32_t)image.size(), password, probe, verbose);
    // The text is taken up to its first zero byte, so a body holding a zero compares only as far
    // as that byte.
    if (text) *text = std::string(file.text, strlen(file.text));
    free(file.text);
    return status;
}

// Long enough to pass the header check; "short text" below is not, and comes back unchanged with
// status 0.
const std::string k_body = "puts {a script long enough to pass the header}";

}  // namespace

TEST(Decrypt, EachMethodGivesThePlainScript) {
    struct Case {
        unsigned method;
        const char* key;
        const char* password;
    } cases[] = {{1, nullptr, nullptr}, {2, "1.26", nullptr}, {7, "pw", "pw"}, {1, nullptr, "ignored"}};
    for (const Case& c : cases) {
        std::string text;
        // The status equals the method used, e.g. method 2 with key "1.26" returns 2; the last
        // case shows that method 1 disregards a password.
        EXPECT_EQ(decrypt(oxs_encrypt(k_body, c.method, c.key), &text, c.password), (int16_t)c.method) << c.method;
        EXPECT_EQ(text, k_body) << c.method;
    }
    std::string text;
    EXPECT_EQ(decrypt(oxs_encrypt(k_body, 7, "pw"), &text, nullptr, 1), 7);  // a probe reads the header only
}

TEST(Decrypt, PlainTextsStayAsTheyAre) {
    std::string text;
    EXPECT_EQ(decrypt(k_body, &text), 0);
    EXPECT_EQ(text, k_body);
    EXPECT_EQ(decrypt("short text", &text), 0);  // shorter than a header
    EXPECT_EQ(text, "short text");
    EXPECT_EQ(oxlinDecryptScript(nullptr, "f", 0, nullptr, 0, 0), 30);
    EXPECT_EQ(decrypt("", nullptr), 31);
}

TEST(Decrypt, FailuresNeverCountAsSuccess) {
    std::string out, text;
    // Method 7 without a password gives 36 and, with verbose on, prints the bad-password line.
    out = capture_stdout([&] { EXPECT_EQ(decrypt(oxs_encrypt(k_body, 7, "pw"), &text, nullptr, 0, 1), 36); });
    EXPECT_EQ(out, "Error: Password encryption. Bad password\r\n");
    for (int16_t verbose : {0, 1}) {
        // Methods 9 and 0 both give 38; only verbose prints the message.
        out = capture_stdout([&] { EXPECT_EQ(decrypt(oxs_encrypt(k_body, 9), &text, nullptr, 0, verbose), 38); });
        EXPECT_EQ(out, verbose ? "File encrypted by an unknown method. (May be corrupted)\r\n" : "");
        capture_stdout([&] { EXPECT_EQ(decrypt(oxs_encrypt(k_body, 0), &text, nullptr, 0, verbose), 38); });
    }
    // A body with a zero byte after decryption has not been decrypted, also
    // in debug mode.
    std::string zero = k_body;
    zero[5] = 0;
    // _debug_mode is a global, so it is reset right after the call to keep it out of later tests.
    _debug_mode = 1;
    out = capture_stdout([&] { EXPECT_EQ(decrypt(oxs_encrypt(zero, 1), &text, nullptr, 0, 1), 38); });
    _debug_mode = 0;
    EXPECT_EQ(out,
              "Error: File 'f.oxs'\r\nWas not successfully decrypted\r\n"
              "The file is locked using default and the credentials weren't validated\r\n");
}

namespace {

struct Loading : QuietInterpTest {
    ScratchDir scratch;
    void SetUp() override {
        QuietInterpTest::SetUp();
        scratch.enter("loading");
    }
    void TearDown() override {
        scratch.leave();
        // A test may switch file tracing on; clearing it here keeps it from reaching the next
        // test.
        _trace_to_file = 0;
        QuietInterpTest::TearDown();
    }
    static void write(const char* name, const std::string& text) {
        std::ofstream out(name, std::ios::binary);
        out << text;
    }
    static std::string read(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void trace_all() {
        char* names[] = {(char*)"*"};
        // Adds "*" to the trace names, sets the count to one and turns tracing on, so every
        // command is traced.
        strarrayappend(&in.trace_names, in.trace_count, names, 1, 0);
        in.trace_count = 1;
        in.tracing = 1;
    }
};

}  // namespace

TEST_F(Loading, NoPasswordReachesTheTraceOrArgv) {
    write("p.oxs", oxs_encrypt("set seen [set argv(2)]", 7, "hunter2"));
    write("r.tcl", "set ran 1");
    trace_all();
    std::string seen;
    std::string out = capture_stdout([&] {
        EXPECT_EQ(oxlinEval(&in, "source p.oxs -password hunter2"), 0);
        seen = var("seen");
        EXPECT_EQ(oxlinEval(&in, "run r.tcl -password hunter2 x"), 0);
    });
    // The password appears nowhere in the echoed trace; the source line shows six asterisks in its
    // place.
    EXPECT_EQ(out.find("hunter2"), std::string::npos) << out;
    EXPECT_NE(out.find("Exec 0 (0)> 'source p.oxs -password ******'"), std::string::npos) << out;
    EXPECT_EQ(out.find("> 'load"), std::string::npos);  // run's load is no traced command
    // argv(2) inside the loaded script holds the mask, not the password.
    EXPECT_EQ(seen, "******");
    _trace_to_file = 1;
    // With file tracing on, the option in upper case is still masked in the quoted log line.
    EXPECT_EQ(oxlinEval(&in, "catch {source p.oxs -PASSWORD hunter2}"), 0);
    std::string log = read("trace.log");
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
    EXPECT_NE(log.find("\"source p.oxs -PASSWORD ******\""), std::string::npos) << log;
}

TEST_F(Loading, ResultRefusesACodeOutsideTheTable) {
    // Code 9 has no table entry: plain result fails with the message, while result -code still
    // returns 9.
    in.last_code = 9;
    EXPECT_EQ(oxlinEval(&in, "result"), 1);
    EXPECT_EQ(error_msg(), "result: Unknown error code 9\r\n");
    EXPECT_EQ(oxlinEval(&in, "set r [result -code]"), 0);
    EXPECT_EQ(var("r"), "9");
}
