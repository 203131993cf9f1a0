// Writing, copying and moving files: a failure (a full or read-only disk,
// simulated through the file layer's fault mode) never loses the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "incw/files.h"
#include "platform/filefault.h"
#include "platform/filewrite.h"
#include "platform/files.h"
#include "tests/unit/filebytes.h"

namespace fs = std::filesystem;

namespace {

// Bytes with a zero and a high byte among them, as an old file's content.
const std::string OLD("old\0content\xff", 12);

class FileWrite : public testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/filewriteXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        files_fault_end();
        fs::remove_all(dir);
    }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    // The names in the folder: a failure must leave no temporary file behind.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static void fault(int64_t room, bool readonly = false, bool other_device = false) {
        FilesFault f;
        f.room = room;
        f.readonly = readonly;
        f.other_device = other_device;
        files_fault_begin(f);
    }
};

mode_t mode_of(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST_F(FileWrite, AFailedReplaceLeavesTheOldFile) {
    std::string f = at("data.bin");
    std::string text(100000, 'n');
    struct Case {
        int64_t room;   // bytes the disk still takes
        bool readonly;  // the disk takes nothing
    } cases[] = {{0, false}, {5, false}, {70000, false}, {-1, true}};
    for (const Case& c : cases) {
        writeall(f, OLD);
        fault(c.room, c.readonly);
        EXPECT_EQ(writefilebuf(f.c_str(), text.data(), (int32_t)text.size(), 1), 0) << c.room;
        files_fault_end();
        EXPECT_EQ(readall(f), OLD) << c.room;
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"}) << c.room;
    }
    // With room enough the same write goes through.
    fault(100000);
    EXPECT_EQ(writefilebuf(f.c_str(), text.data(), (int32_t)text.size(), 1), 1);
    EXPECT_EQ(readall(f), text);
    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
}

TEST_F(FileWrite, AFailedAppendIsCutBack) {
    std::string f = at("log.txt");
    writeall(f, OLD);
    fault(3);
    EXPECT_EQ(writefilebuf(f.c_str(), "appended", 8, 0), 0);
    files_fault_end();
    EXPECT_EQ(readall(f), OLD);
    fault(-1, true);
    EXPECT_EQ(writefilebuf(f.c_str(), "appended", 8, 0), 0);
    files_fault_end();
    EXPECT_EQ(readall(f), OLD);
    EXPECT_EQ(writefilebuf(f.c_str(), "appended", 8, 0), 1);
    EXPECT_EQ(readall(f), OLD + "appended");
}

TEST_F(FileWrite, AReplacementKeepsModeAndLink) {
    std::string f = at("target.txt");
    writeall(f, OLD);
    ASSERT_EQ(chmod(f.c_str(), 0640), 0);
    ASSERT_EQ(symlink("target.txt", at("link").c_str()), 0);
    EXPECT_EQ(writefilebuf(at("link").c_str(), "new", 3, 1), 1);
    EXPECT_TRUE(fs::is_symlink(at("link")));
    EXPECT_EQ(readall(f), "new");
    EXPECT_EQ(mode_of(f), 0640u);
    // A device is written where it stands, never replaced by a file.
    if (fs::exists("/dev/null")) {
        EXPECT_EQ(writefilebuf("/dev/null", "x", 1, 1), 1);
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
}

TEST_F(FileWrite, AFailedCopyLeavesTargetOrNothing) {
    std::string src = at("src"), dst = at("dst");
    writeall(src, std::string(50000, 's'));
    ASSERT_EQ(chmod(src.c_str(), 0604), 0);
    // Replacing: the old target survives a full disk.
    writeall(dst, OLD);
    fault(20000);
    EXPECT_FALSE(files_copy(src.c_str(), dst.c_str(), true));
    files_fault_end();
    EXPECT_EQ(readall(dst), OLD);
    EXPECT_EQ(names(), (std::vector<std::string>{"dst", "src"}));
    // Not replacing: an existing target is refused, and a failed new copy is removed.
    EXPECT_FALSE(files_copy(src.c_str(), dst.c_str(), false));
    EXPECT_EQ(readall(dst), OLD);
    fault(20000);
    EXPECT_FALSE(files_copy(src.c_str(), at("new").c_str(), false));
    files_fault_end();
    EXPECT_EQ(names(), (std::vector<std::string>{"dst", "src"}));
    // A file is never copied onto itself, nor is a directory copied.
    EXPECT_FALSE(files_copy(src.c_str(), src.c_str(), true));
    EXPECT_EQ(readall(src), std::string(50000, 's'));
    EXPECT_FALSE(files_copy(dir.c_str(), at("d").c_str(), false));
    // Done: the bytes and the permission bits.
    EXPECT_TRUE(files_copy(src.c_str(), dst.c_str(), true));
    EXPECT_EQ(readall(dst), std::string(50000, 's'));
    EXPECT_EQ(mode_of(dst), 0604u);
}

TEST_F(FileWrite, AMoveAcrossFileSystemsKeepsTheSourceUntilCopied) {
    std::string src = at("src");
    writeall(src, OLD);
    fault(4, false, true);
    EXPECT_EQ(movefileto(src.c_str(), at("dst").c_str(), 0), 0);
    files_fault_end();
    EXPECT_EQ(readall(src), OLD);
    EXPECT_EQ(names(), std::vector<std::string>{"src"});
    fault(-1, false, true);
    EXPECT_EQ(movefileto(src.c_str(), at("dst").c_str(), 0), 1);
    EXPECT_EQ(readall(at("dst")), OLD);
    EXPECT_EQ(names(), std::vector<std::string>{"dst"});
}
