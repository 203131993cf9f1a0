// unlink by full names: what it prints for each file deleted and for a
// match it cannot delete.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "commands/system/system.h"
#include "platform/filefault.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Each test gets a fresh directory under /tmp holding a.txt, b.txt, the hidden file .hf (one byte
// each) and the hidden directory .hd.
struct Unlink : InterpTest {
    std::string dir;
    void SetUp() override {
        InterpTest::SetUp();
        char tmpl[] = "/tmp/kesmoor-unlink-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        for (const char* n : {"a.txt", "b.txt", ".hf"}) std::ofstream(dir + "/" + n) << "x";
        mkdir((dir + "/.hd").c_str(), 0755);
    }
    void TearDown() override {
        // Any file fault is ended before teardown, so a test that stops early cannot leave it
        // active for later tests.
        files_fault_end();
        InterpTest::TearDown();
        std::string cleanup = "rm -rf " + dir;
        if (system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    }
    // Calls the unlink handler directly with the given words, checks its return code against
    // expect and returns what it printed to stdout.
    std::string run(std::vector<std::string> words, int expect) {
        return capture_stdout([&] { EXPECT_EQ(call_handler(oxlinCommandUnlink, words), expect); });
    }
    bool there(const char* name) { return access((dir + "/" + name).c_str(), F_OK) == 0; }
};

}  // namespace

TEST_F(Unlink, VerbosePrintsEachFullName) {
    // With -VERBOSE each deleted file is printed by its full path, and the result counts the
    // deletions, here 2.
    EXPECT_EQ(run({"unlink", dir + "/*.txt", "-VERBOSE"}, 0),
              dir + "/a.txt\r\n" + dir + "/b.txt\r\n");
    EXPECT_EQ(result(), "2");
    EXPECT_FALSE(there("a.txt"));
}

TEST_F(Unlink, ADirectoryIsNamedAndKept) {
    // ".hd" is a hidden folder: never deleted, whatever its attributes.
    EXPECT_EQ(run({"unlink", dir + "/.h*"}, 0), "unlink: .hd is a directory (0x12)\r\n");
    // The pattern matches .hd and .hf. Only .hf is deleted, so the result is 1, and the directory
    // is reported but kept.
    EXPECT_EQ(result(), "1");
    EXPECT_TRUE(there(".hd"));
    EXPECT_FALSE(there(".hf"));
}

TEST_F(Unlink, AFailureEndsTheCommandWithTheFullName) {
    // A read-only disk refuses every deletion.
    FilesFault readonly;
    readonly.readonly = true;
    files_fault_begin(readonly);
    // Without -verbose the command ends with status 1 and prints a single message, which names
    // a.txt.
    EXPECT_EQ(run({"unlink", dir + "/*.txt"}, 1), "unlink: " + dir + "/a.txt not found \r\n");
    // With -verbose a "failed (" line comes first, and its bracketed detail is not fixed. Only its
    // start and the a.txt line that follows are checked, and the result is 0.
    std::string out = run({"unlink", dir + "/*.txt", "-verbose"}, 1);
    std::string failed = "unlink: Unlink '" + dir + "/*.txt' failed (";
    EXPECT_EQ(out.substr(0, failed.size()), failed) << out;
    EXPECT_NE(out.find(") \r\nunlink: " + dir + "/a.txt not found \r\n"), std::string::npos) << out;
    EXPECT_EQ(result(), "0");
    // -nocomplain silences all output and makes the status 0, even though nothing is deleted.
    EXPECT_EQ(run({"unlink", dir + "/*.txt", "-verbose", "-nocomplain"}, 0), "");
    EXPECT_EQ(result(), "0");
    files_fault_end();
    EXPECT_TRUE(there("a.txt"));
    EXPECT_TRUE(there("b.txt"));
}
