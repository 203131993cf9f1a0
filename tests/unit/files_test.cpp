/*
 * Unit tests for the file routines, each run in a fresh folder made by mkdtemp and removed
 * afterwards. The tests cover existence and kind tests, size queries, moves and renames that never
 * overwrite, directory creation, whole-buffer reads and writes, line reading, the program's folder
 * and temporary names. Files are set up with the plain stream helpers, so each routine is checked
 * against bytes it did not write itself. The fake clock is started in SetUp and restarted before
 * any count of ticks, so retry pauses only advance a counter that the tests compare with expected
 * totals.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "incw/files.h"
#include "incw/strings.h"
#include "platform/clock.h"
#include "tests/unit/filebytes.h"

namespace fs = std::filesystem;

namespace {

// A fresh temporary folder per test, removed afterwards; the virtual clock is
// on so that retry pauses take no real time.
class FilesTest : public testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // mkdtemp fills in the trailing X characters in place and makes the folder accessible only
        // to its owner, which is why one test widens its mode before dropping privileges.
        char tmpl[] = "/tmp/filestestXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Ticks counted from here are the pauses the routines take between open attempts; later
        // tests restart the clock to read a clean total.
        clock_fake_begin(0, 0);
    }
    void TearDown() override {
        clock_fake_end();
        // Permissions are added back before removal so that a test which changed the folder's mode
        // cannot leave it behind.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string at(const std::string& name) const { return dir + "/" + name; }
};

}  // namespace

TEST_F(FilesTest, ExistenceAndKind) {
    writeall(at("a.txt"), "abc");
    writeall(at("README"), "r");
    fs::create_directory(at("sub"));
    ASSERT_EQ(symlink("nowhere", at("dangling").c_str()), 0);
    ASSERT_EQ(symlink(at("sub").c_str(), at("linkdir").c_str()), 0);

    EXPECT_EQ(fileexists(at("a.txt").c_str()), 1);
    EXPECT_EQ(fileexists(at("sub").c_str()), 1);
    EXPECT_EQ(fileexists(at("dangling").c_str()), 1);
    EXPECT_EQ(fileexists(at("missing").c_str()), 0);
    EXPECT_EQ(fileexists(at("*.txt").c_str()), 1);
    EXPECT_EQ(fileexists(at("*.doc").c_str()), 0);
    // The README name has no dot, so this shows the extension part of the pattern may match
    // nothing.
    EXPECT_EQ(fileexists(at("READ*.*").c_str()), 1);  // "*.*" also takes names without a point
    EXPECT_EQ(fileexists(at("A.TXT").c_str()), 0);    // Linux names keep their case
    // A wildcard under a missing folder gives 0 rather than an error.
    EXPECT_EQ(fileexists(at("missing/*").c_str()), 0);
    EXPECT_EQ(fileexists(""), 0);

    EXPECT_EQ(isdirpath(at("sub").c_str()), 1);
    EXPECT_EQ(isdirpath(at("sub//").c_str()), 1);
    EXPECT_EQ(isdirpath(at("linkdir").c_str()), 1);
    EXPECT_EQ(isdirpath(at("a.txt").c_str()), 0);
    EXPECT_EQ(isdirpath(at("s*").c_str()), 0);
    EXPECT_EQ(isdirpath("."), 1);
    EXPECT_EQ(isdirpath("/"), 1);
    EXPECT_EQ(isdirpath(at("missing").c_str()), 0);

    EXPECT_EQ(direxists(at("sub/").c_str()), 1);
    EXPECT_EQ(direxists(at("su?").c_str()), 1);
    EXPECT_EQ(direxists(at("a.txt").c_str()), 0);
    EXPECT_EQ(direxistsnowild(at("su?").c_str()), 0);
    EXPECT_EQ(direxistsnowild(at("sub").c_str()), 1);
}

TEST_F(FilesTest, PathsBeyondTheBoundAreRefused) {
    // A real file whose name is longer than the path buffer.
    std::string deep = dir;
    // Each 40-character level is short enough for the file system to accept, but the whole path
    // grows past PATHBUF, so the file really exists while every routine must refuse its name.
    while (deep.size() < (size_t)PATHBUF + 20) {
        deep += "/" + std::string(40, 'd');
        fs::create_directory(deep);
    }
    std::string file = deep + "/f.txt";
    writeall(file, "data");
    EXPECT_EQ(fileexists(file.c_str()), 0);
    EXPECT_EQ(filesize64(file.c_str()), 0);
    char* buf = nullptr;
    EXPECT_EQ(readfilebuf(file.c_str(), &buf, 0, "rb", 0), 0);
    EXPECT_EQ(buf, nullptr);
    EXPECT_EQ(writefilebuf(file.c_str(), "x", 1, 1), 0);
    // The contents are unchanged, so the refused write touched nothing.
    EXPECT_EQ(readall(file), "data");
    EXPECT_EQ(makedirs((deep + "/more").c_str()), 0);
    EXPECT_FALSE(fs::exists(deep + "/more"));
}

TEST_F(FilesTest, Sizes) {
    writeall(at("b5"), "12345");
    writeall(at("a2"), "12");
    fs::create_directory(at("sub"));
    EXPECT_EQ(filesize64(at("b5").c_str()), 5);
    EXPECT_EQ(filesize32(at("b5").c_str()), 5);
    EXPECT_EQ(filesize64(at("sub").c_str()), 0);
    EXPECT_EQ(filesize64(at("?5").c_str()), 0);  // wildcards refused
    EXPECT_EQ(filesize64(at("none").c_str()), 0);
    EXPECT_EQ(filesize64(""), 0);
    EXPECT_EQ(filesizeraw(at("?5").c_str()), 5);  // no wildcard test
    EXPECT_EQ(filesizeraw(at("*").c_str()), 0);  // first match in byte order: "."
    EXPECT_EQ(filesizeraw(at("[ab]*").c_str()), 0);
    EXPECT_EQ(filesizeraw(at("a*").c_str()), 2);
    EXPECT_EQ(filesizebyseek(at("b5").c_str()), 5);
    EXPECT_EQ(filesizebyseek(at("sub").c_str()), 0);
    EXPECT_EQ(filesizebyseek(at("none").c_str()), 0);
}

TEST_F(FilesTest, MoveKeepsExistingFiles) {
    writeall(at("src.txt"), "source");
    writeall(at("other.txt"), "other");
    fs::create_directory(at("into"));

    // -1 means the source is missing and -2 means the destination exists; with the last argument 1
    // the same clash returns 0, and both files keep their contents.
    EXPECT_EQ(movefileto(at("none").c_str(), at("x").c_str(), 0), -1);
    EXPECT_EQ(movefileto(at("src.txt").c_str(), at("other.txt").c_str(), 0), -2);
    EXPECT_EQ(movefileto(at("src.txt").c_str(), at("other.txt").c_str(), 1), 0);
    EXPECT_EQ(readall(at("src.txt")), "source");
    EXPECT_EQ(readall(at("other.txt")), "other");

    // A directory destination takes the source under its own name and returns 1, and the source is
    // gone afterwards.
    EXPECT_EQ(movefileto(at("src.txt").c_str(), at("into").c_str(), 0), 1);
    EXPECT_EQ(readall(at("into/src.txt")), "source");
    EXPECT_FALSE(fs::exists(at("src.txt")));

    // Into a directory that already holds the name: refused.
    writeall(at("src.txt"), "again");
    // The trailing slash names the same folder, and the file already inside it blocks the move.
    EXPECT_EQ(movefileto(at("src.txt").c_str(), at("into/").c_str(), 0), -2);
    EXPECT_EQ(movefileto(at("src.txt").c_str(), at("into/").c_str(), 1), 0);
    EXPECT_EQ(readall(at("into/src.txt")), "source");

    // Relative names are made absolute; a plain rename works.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_EQ(movefileto("src.txt", "renamed.txt", 0), 1);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(readall(at("renamed.txt")), "again");

    // A destination that would pass the path bound once the name is added.
    std::string deep = dir;
    // The folder's path ends just short of PATHBUF, and adding the 27-character file name passes
    // it, so the move is refused and the source stays.
    while (deep.size() < (size_t)PATHBUF - 10) {
        deep += "/" + std::string(30, 'm');
        fs::create_directory(deep);
    }
    writeall(at("a-rather-long-file-name.txt"), "long");
    EXPECT_EQ(movefileto(at("a-rather-long-file-name.txt").c_str(), deep.c_str(), 0), 0);
    EXPECT_TRUE(fs::exists(at("a-rather-long-file-name.txt")));
}

TEST_F(FilesTest, RenameNeverReplaces) {
    writeall(at("one"), "1");
    writeall(at("two"), "2");
    EXPECT_EQ(renamenoreplace(at("one").c_str(), at("two").c_str()), 0);
    EXPECT_EQ(readall(at("two")), "2");
    EXPECT_EQ(renamenoreplace(at("one").c_str(), at("three").c_str()), 1);
    EXPECT_EQ(readall(at("three")), "1");
    EXPECT_EQ(renamenoreplace(at("one").c_str(), at("four").c_str()), 0);
    EXPECT_EQ(renamenoreplace("", at("four").c_str()), 0);
}

TEST_F(FilesTest, MoveAcrossFileSystems) {
    struct stat shm, tmp;
    // The cross-device case needs /dev/shm on a different device from the temporary folder, which
    // is judged by comparing st_dev.
    if (stat("/dev/shm", &shm) != 0 || stat(dir.c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    char tmpl[] = "/dev/shm/filestestXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string other = tmpl;
    // A large file with a non-default mode lets the test confirm both the full contents and the
    // mode bits after a move that cannot be a plain rename.
    std::string big(200000, 'q');
    writeall(other + "/file", big);
    chmod((other + "/file").c_str(), 0640);
    writeall(other + "/taken", "t");
    writeall(at("taken"), "mine");
    EXPECT_EQ(movefileto((other + "/file").c_str(), dir.c_str(), 0), 1);
    EXPECT_EQ(readall(at("file")), big);
    EXPECT_FALSE(fs::exists(other + "/file"));
    struct stat st;
    ASSERT_EQ(stat(at("file").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Across file systems an existing target is still kept, and the source is left in place.
    EXPECT_EQ(renamenoreplace((other + "/taken").c_str(), at("taken").c_str()), 0);
    EXPECT_EQ(readall(at("taken")), "mine");
    EXPECT_TRUE(fs::exists(other + "/taken"));
    fs::create_directory(other + "/d");
    // A directory source across file systems is also refused.
    EXPECT_EQ(renamenoreplace((other + "/d").c_str(), at("d").c_str()), 0);
    fs::remove_all(other);
}

TEST_F(FilesTest, MakeDirectoryLevels) {
    // The count returned is the number of levels created: a, b and c give 3.
    EXPECT_EQ(makedirs(at("a/b/c").c_str()), 3);
    EXPECT_TRUE(fs::is_directory(at("a/b/c")));
    EXPECT_EQ(makedirs(at("a/b/c").c_str()), 0);  // existing levels count as failed
    // The doubled and trailing slashes add no levels; only d and e are new, giving 2.
    EXPECT_EQ(makedirs(at("a//b/d/e/").c_str()), 2);
    EXPECT_TRUE(fs::is_directory(at("a/b/d/e")));
    EXPECT_EQ(makedirs(""), 0);
    EXPECT_EQ(makedirs("/"), 0);
    writeall(at("file"), "x");
    // A plain file in the way of a level gives 0.
    EXPECT_EQ(makedirs(at("file/sub").c_str()), 0);

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // A relative path is resolved against the current folder, so rel and one are both made.
    EXPECT_EQ(makedirs("rel/one"), 2);
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(fs::is_directory(at("rel/one")));
}

// Drive-letter queries on this platform: an empty name gives 0 throughout, and a drive letter is
// typed as 1 but is never valid.
TEST(Drives, NoDriveLetters) {
    EXPECT_EQ(drivetype(""), 0);
    EXPECT_EQ(drivetype("C:"), 1);
    EXPECT_EQ(drivetype("/"), 1);
    EXPECT_EQ(isdrivevalid("C:"), 0);
    EXPECT_EQ(diskfreebytes(""), 0);
    EXPECT_EQ(diskfreebytes("C:"), -1);
    EXPECT_EQ(disktotalbytes("C:\\"), 0);
}

TEST_F(FilesTest, WriteBuffer) {
    std::string f = at("out.bin");
    const char data[] = {'a', 0, 'b'};
    EXPECT_EQ(writefilebuf(f.c_str(), data, 3, 1), 1);
    EXPECT_EQ(readall(f), std::string(data, 3));
    EXPECT_EQ(writefilebuf(f.c_str(), "cd", 2, 0), 1);
    EXPECT_EQ(readall(f), std::string(data, 3) + "cd");
    EXPECT_EQ(writefilebuf(f.c_str(), "new", 3, 1), 1);
    EXPECT_EQ(readall(f), "new");
    // An empty buffer with replacement empties the file and still counts as success.
    EXPECT_EQ(writefilebuf(f.c_str(), "", 0, 1), 1);
    EXPECT_EQ(readall(f), "");

    EXPECT_EQ(writefilebuf("", "x", 1, 1), 0);
    // A null buffer, a negative length, a directory and a missing parent folder are each refused
    // with 0.
    EXPECT_EQ(writefilebuf(f.c_str(), nullptr, 1, 1), 0);
    EXPECT_EQ(writefilebuf(f.c_str(), "x", -1, 1), 0);
    EXPECT_EQ(writefilebuf(dir.c_str(), "x", 1, 1), 0);
    EXPECT_EQ(writefilebuf(at("missing/x").c_str(), "x", 1, 1), 0);
    // A write that the device refuses is a failure.
    if (fs::exists("/dev/full")) {
        // /dev/full opens but rejects every write, so this checks that a failed write, not only a
        // failed open, gives 0.
        EXPECT_EQ(writefilebuf("/dev/full", "x", 1, 1), 0);
    }
}

TEST_F(FilesTest, ReadBuffer) {
    std::string f = at("in.bin");
    writeall(f, std::string("ab\0cd", 5));
    char* buf = nullptr;
    EXPECT_EQ(readfilebuf(f.c_str(), &buf, 0, "rb", 0), 5);
    ASSERT_NE(buf, nullptr);
    // Six bytes are compared: the five read, including the embedded zero, and the terminating zero
    // placed after them.
    EXPECT_EQ(std::string(buf, 6), std::string("ab\0cd\0", 6));
    strfree(&buf);

    EXPECT_EQ(readfilebuf(f.c_str(), &buf, 2, "rb", 0), 2);
    EXPECT_EQ(std::string(buf, 3), std::string("ab\0", 3));
    strfree(&buf);
    EXPECT_EQ(readfilebuf(f.c_str(), &buf, 50, "rb", 0), 5);
    strfree(&buf);

    // The caller's own buffer is filled and kept.
    char own[8] = "zzzzzzz";
    char* mine = own;
    // Because the holder is not null, the caller's buffer is filled in place and the pointer is
    // left unchanged.
    EXPECT_EQ(readfilebuf(f.c_str(), &mine, 3, "rb", 0), 3);
    EXPECT_EQ(mine, own);
    // Byte 3 is still 'z', so no terminator is written into the caller's buffer after the three
    // bytes.
    EXPECT_EQ(std::string(own, 4), std::string("ab\0z", 4));

    writeall(at("empty"), "");
    // An empty file returns 0 and leaves the holder null, with nothing allocated.
    EXPECT_EQ(readfilebuf(at("empty").c_str(), &buf, 0, "rb", 0), 0);
    EXPECT_EQ(buf, nullptr);
    EXPECT_EQ(readfilebuf(at("missing").c_str(), &buf, 0, "rb", 0), 0);
    EXPECT_EQ(readfilebuf("", &buf, 0, "rb", 0), 0);
    EXPECT_EQ(readfilebuf(f.c_str(), nullptr, 0, "rb", 0), 0);
    EXPECT_EQ(buf, nullptr);
}

TEST_F(FilesTest, ReadBufferAnswersWhatWasRead) {
    // Kernel attribute files report a page as their size and hold a few bytes.
    const char* f = "/sys/kernel/uevent_seqnum";
    struct stat st;
    // The test runs only where the attribute file reports exactly 4096 bytes, so the reported size
    // and the real contents are known to differ.
    if (stat(f, &st) != 0 || st.st_size != 4096) GTEST_SKIP() << "no attribute file";
    char* buf = nullptr;
    int32_t n = readfilebuf(f, &buf, 0, "rb", 0);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 4096);
    // The count equals strlen, so the result and the terminator follow the bytes actually read,
    // not the reported size.
    EXPECT_EQ((size_t)n, strlen(buf));
    strfree(&buf);
}

TEST_F(FilesTest, OpenRetriesWaitOnTheClock) {
    std::string f = at("in.txt");
    writeall(f, "line\n");
    struct Case {
        int32_t retries;
        uint32_t waited;
    } cases[] = {{0, 0}, {1, 0}, {5, 4000}, {-3, 0}, {500, 99000}};
    for (const Case& c : cases) {
        clock_fake_begin(0, 0);
        char* buf = nullptr;
        // A mode the run-time library refuses makes every open fail.
        EXPECT_EQ(readfilebuf(f.c_str(), &buf, 0, "q", c.retries), 0);
        EXPECT_EQ(buf, nullptr);
        EXPECT_EQ(clock_ticks(), c.waited) << c.retries;

        clock_fake_begin(0, 0);
        char** lines = nullptr;
        int32_t status = -1;
        // readlines is held to the same tick totals as readfilebuf for each count of tries.
        EXPECT_EQ(readlines(f.c_str(), &lines, &status, "q", nullptr, 0, c.retries), 0);
        EXPECT_EQ(lines, nullptr);
        EXPECT_EQ(clock_ticks(), c.waited) << c.retries;
    }
    // A link to nothing exists as a name but does not open.
    ASSERT_EQ(symlink("nowhere", at("dangling").c_str()), 0);
    clock_fake_begin(0, 0);
    char** lines = nullptr;
    int32_t status = -1;
    EXPECT_EQ(readlines(at("dangling").c_str(), &lines, &status, "rb", nullptr, 0, 3), 0);
    // Three tries at the dangling link give two pauses, 2000 ticks, even though fileexists reports
    // the name.
    EXPECT_EQ(clock_ticks(), 2000u);
}

namespace {

// The readers on a file that exists but may not be read: each fails, and the
// retries wait on the clock.
bool unreadablefails(const std::string& f) {
    clock_fake_begin(0, 0);
    char* buf = nullptr;
    // Two tries give one pause of 1000 ticks.
    if (readfilebuf(f.c_str(), &buf, 0, "rb", 2) != 0 || buf) return false;
    if (clock_ticks() != 1000u) return false;
    char** lines = nullptr;
    int32_t status = -1;
    if (readlines(f.c_str(), &lines, &status, "rb", nullptr, 1, 0) != 0 || lines) return false;
    if (fileexists(f.c_str()) != 1 || filesize64(f.c_str()) != 8) return false;
    if (filesizebyseek(f.c_str()) != 0) return false;
    clock_fake_begin(0, 0);
    // The test expects the ini lookup to wait a total of 50000 ticks before it gives up.
    if (iniget(f.c_str(), "s", "k") != nullptr) return false;
    return clock_ticks() == 50000u;
}

}  // namespace

TEST_F(FilesTest, UnreadableFile) {
    std::string f = at("secret.txt");
    writeall(f, "[s]\nk=v\n");
    chmod(f.c_str(), 0);
    // If removing all permission bits really blocks reading, the checks run directly in this
    // process.
    if (access(f.c_str(), R_OK) != 0) {
        EXPECT_TRUE(unreadablefails(f));
        return;
    }
    if (geteuid() != 0) GTEST_SKIP() << "permissions do not bind this user";
    // The super-user reads everything: check as an ordinary user instead.
    chmod(dir.c_str(), 0755);
    // The death-test child drops to an unprivileged group and user, and exits with code 2 if that
    // fails; exit code 0 means every check passed.
    EXPECT_EXIT(
        {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(unreadablefails(f) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FilesTest, ReadLines) {
    std::string f = at("lines.txt");
    writeall(f, "a\n\nb\n");
    char** lines = nullptr;
    int32_t status = -1;
    ASSERT_EQ(readlines(f.c_str(), &lines, &status, "rb", nullptr, 1, 0), 4);
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(lines[0], "a");
    EXPECT_STREQ(lines[1], "");
    EXPECT_STREQ(lines[2], "b");
    EXPECT_STREQ(lines[3], "");
    strarrayfree(&lines, 4);

    ASSERT_EQ(readlines(f.c_str(), &lines, &status, "rb", nullptr, 0, 0), 2);
    EXPECT_STREQ(lines[1], "b");
    strarrayfree(&lines, 2);

    writeall(f, "# note\r\nkeep\r\n#x\r\nREM old\r\nrem\r\n\r\r\nlast");
    // A comment prefix drops the lines that start with it, and the carriage returns are removed;
    // the line that holds only carriage returns drops out as empty.
    ASSERT_EQ(readlines(f.c_str(), &lines, &status, "rb", "#", 0, 0), 4);
    EXPECT_STREQ(lines[0], "keep");
    EXPECT_STREQ(lines[1], "REM old");
    EXPECT_STREQ(lines[3], "last");
    strarrayfree(&lines, 4);
    // The "rem" prefix also drops "REM old", so prefixes are matched without regard to case.
    ASSERT_EQ(readlines(f.c_str(), &lines, &status, "rb", "rem", 0, 0), 4);
    EXPECT_STREQ(lines[0], "# note");
    EXPECT_STREQ(lines[2], "#x");
    strarrayfree(&lines, 4);

    // A line longer than the line buffer continues as the next line.
    writeall(f, std::string(8191, 'x') + "yz\n");
    // The first 8191 characters fill one line and "yz" follows as a second line.
    ASSERT_EQ(readlines(f.c_str(), &lines, &status, "rb", nullptr, 0, 0), 2);
    EXPECT_EQ(strlen(lines[0]), 8191u);
    EXPECT_STREQ(lines[1], "yz");
    strarrayfree(&lines, 2);

    // Many lines: the array grows past its first step.
    std::string many;
    for (int i = 0; i < 5000; i++) many += std::to_string(i) + "\n";
    writeall(f, many);
    // 5000 lines make sure the array has to grow, and the last element is checked for the right
    // order.
    ASSERT_EQ(readlines(f.c_str(), &lines, &status, "rb", nullptr, 0, 0), 5000);
    EXPECT_STREQ(lines[4999], "4999");
    strarrayfree(&lines, 5000);

    writeall(at("empty"), "");
    EXPECT_EQ(readlines(at("empty").c_str(), &lines, &status, "rb", nullptr, 0, 0), 0);
    EXPECT_EQ(lines, nullptr);
}

TEST_F(FilesTest, ReadLinesRefusals) {
    char** lines = nullptr;
    int32_t status = -1;
    // Bad arguments set status to 1 and a file that cannot be found sets it to 2; the result is 0
    // either way.
    EXPECT_EQ(readlines("", &lines, &status, "rb", nullptr, 0, 0), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readlines(at("x").c_str(), nullptr, &status, "rb", nullptr, 0, 0), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readlines(at("missing").c_str(), &lines, &status, "rb", nullptr, 0, 0), 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(readlines(at("missing/x").c_str(), &lines, &status, "rb", nullptr, 0, 0), 0);
    EXPECT_EQ(status, 2);
    // A holder that already holds an array is not overwritten.
    writeall(at("f"), "a\n");
    char* kept[1] = {nullptr};
    char** full = kept;
    // A holder that is not null is refused with status 1, and the caller's array pointer is left
    // as it was.
    EXPECT_EQ(readlines(at("f").c_str(), &full, &status, "rb", nullptr, 0, 0), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(full, kept);
    EXPECT_EQ(lines, nullptr);
}

TEST(ProgramDirectory, ExeDir) {
    char* d = exedir(nullptr);
    ASSERT_NE(d, nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").parent_path().string();
    // The comparison is made only when the real folder fits within PATHBUF.
    if (self.size() < (size_t)PATHBUF) {
        EXPECT_EQ(std::string(d), self);
    }
    strfree(&d);
    int module = 0;
    // Asking for a module's folder gives null here.
    EXPECT_EQ(exedir(&module), nullptr);
}

TEST_F(FilesTest, TempNames) {
    std::string folder = at("t/u");
    // The arguments after the extension are the name length, whether to create the folder, and the
    // number of tries; a missing folder without creation gives null.
    char* name = MakeTempName(folder.c_str(), "tmp", 8, 0, 1);
    EXPECT_EQ(name, nullptr);  // missing folder, no creation
    name = MakeTempName(folder.c_str(), "tmp", 8, 1, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(fs::is_directory(folder));
    std::string got = name;
    ASSERT_EQ(got.size(), folder.size() + 1 + 8 + 4);
    EXPECT_EQ(got.substr(0, folder.size() + 1), folder + "/");
    EXPECT_EQ(got.substr(got.size() - 4), ".tmp");
    for (char c : got.substr(folder.size() + 1, 8)) EXPECT_TRUE(c >= 'a' && c <= 'z') << got;
    EXPECT_FALSE(fs::exists(got));

    // An extension given with its own dot gets no second dot, so the total is 3 letters plus 2.
    name = MakeTempName((folder + "/").c_str(), ".x", 3, 0, 3);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name).size(), folder.size() + 1 + 3 + 2);

    // A folder beginning with "." is the current directory.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // The rest of the folder after "." is ignored, and an empty extension adds no dot, giving the
    // folder, a slash and six letters.
    name = MakeTempName("./ignored", "", 6, 0, 1);
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name).substr(0, dir.size() + 1), dir + "/");
    EXPECT_EQ(std::string(name).size(), dir.size() + 7);

    // No folder: the environment's temporary folder.
    const char* before = getenv("temp");
    std::string saved = before ? before : "";
    // The "temp" variable is saved and restored afterwards so that later tests see the environment
    // as it was.
    setenv("temp", folder.c_str(), 1);
    name = MakeTempName(nullptr, "tmp", 8, 0, 1);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name).substr(0, folder.size() + 1), folder + "/");
    if (before) setenv("temp", saved.c_str(), 1);
    else unsetenv("temp");

    // A network-share path is refused even when creation is asked for, and PATHBUF letters cannot
    // fit in a path.
    EXPECT_EQ(MakeTempName("\\\\server\\share", "tmp", 8, 1, 1), nullptr);
    EXPECT_EQ(MakeTempName(folder.c_str(), "tmp", PATHBUF, 0, 1), nullptr);  // too long

    // When every name of the kind exists already, there is none.
    writeall(folder + "/0.t", "");
    writeall(folder + "/1.t", "");
    EXPECT_EQ(MakeTempName(folder.c_str(), "t", 1, 0, 7), nullptr);
}
