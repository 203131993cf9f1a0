// Directory entries for listings: every match in byte order with its
// attribute bits, the walk through folders below, and the kind of program a
// file's header tells.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "commands/system/system.h"
#include "incw/filefind.h"
#include "incw/search.h"
#include "platform/binarytype.h"

namespace {

// Each test gets its own new directory from mkdtemp. TearDown gives the owner full permissions
// again before removing the directory, so files a test made read-only do not block the removal.
struct Listing : testing::Test {
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/kesmoor-listing-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // A nonzero exit from the shell command records a failure but lets the remaining tests
        // run.
        std::string cleanup = "chmod -R u+rwx " + dir + "; rm -rf " + dir;
        if (system(cleanup.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    }
    std::string at(const std::string& name) const { return dir + "/" + name; }
    void make(const std::string& name, const std::string& bytes = "") {
        std::ofstream out(at(name), std::ios::binary);
        out << bytes;
    }
    // Returns just the names findallmatches reports for a pattern inside the test directory, in
    // the order it gives them.
    std::vector<std::string> names(const std::string& pattern) {
        std::vector<FileMatch> found;
        findallmatches(at(pattern).c_str(), &found);
        std::vector<std::string> out;
        for (const FileMatch& m : found) out.push_back(m.name);
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// Matches come back in byte order, so "." and ".." lead and uppercase names precede lowercase
// ones. Names starting with a dot are matched by "*".
TEST_F(Listing, MatchesInByteOrderWithTheSearchNameRule) {
    for (const char* n : {"b.txt", "B.txt", "a", ".dot", "a.b.c"}) make(n);
    mkdir(at("sub").c_str(), 0755);
    EXPECT_EQ(names("*"), (Names{".", "..", ".dot", "B.txt", "a", "a.b.c", "b.txt", "sub"}));
    // "*.*" also takes names without a point, as a directory search does.
    EXPECT_EQ(names("*.*"), names("*"));
    EXPECT_EQ(names("a.*"), (Names{"a", "a.b.c"}));
    EXPECT_EQ(names("?.txt"), (Names{"B.txt", "b.txt"}));
    EXPECT_EQ(names("sub"), (Names{"sub"}));
    EXPECT_EQ(names("nothing*"), Names{});
    // A pattern under a folder that does not exist yields an empty list rather than an error.
    EXPECT_EQ(names("nofolder/*"), Names{});
    // filenamematches applies the search rule that lets "*.*" take a name without a point. wildcmp
    // with a last argument of 0 requires the point.
    EXPECT_TRUE(filenamematches("readme", "*.*"));
    EXPECT_FALSE(wildcmp("readme", "*.*", 0));
}

// A regular file carries the archive bit. A leading dot adds hidden, and a file without write
// permission adds read-only. A directory carries only the directory bit.
TEST_F(Listing, AttributeBitsComeFromTheModeAndTheName) {
    make("plain");
    make(".hidden");
    make("locked");
    chmod(at("locked").c_str(), 0444);
    mkdir(at("sub").c_str(), 0755);
    // The link to sub reports the directory bit and sets link, so the entry shows both what it
    // points to and that it is a link.
    ASSERT_EQ(symlink(at("sub").c_str(), at("link").c_str()), 0);
    struct Row {
        const char* name;
        uint32_t attributes;
        bool link;
    } rows[] = {
        {"plain", FILE_ATTR_ARCHIVE, false},
        {".hidden", FILE_ATTR_ARCHIVE | FILE_ATTR_HIDDEN, false},
        {"locked", FILE_ATTR_ARCHIVE | FILE_ATTR_READONLY, false},
        {"sub", FILE_ATTR_DIRECTORY, false},
        {"link", FILE_ATTR_DIRECTORY, true},
        {".", FILE_ATTR_DIRECTORY, false},
    };
    for (const Row& r : rows) {
        FileMatch m;
        ASSERT_TRUE(findfirstmatch(at(r.name).c_str(), &m)) << r.name;
        EXPECT_EQ(m.attributes, r.attributes) << r.name;
        EXPECT_EQ(m.link, r.link) << r.name;
    }
}

// ListDirectory returns the number of entries found and fills got. With the second argument false,
// names come back bare even for files in folders below. With it true, each entry carries its full
// path.
TEST_F(Listing, WalkListsEachFolderThenTheFoldersBelow) {
    mkdir(at("b").c_str(), 0755);
    mkdir(at("b/c").c_str(), 0755);
    mkdir(at("a").c_str(), 0755);
    make("x.txt", "12345");
    make("a/y.txt");
    make("b/c/z.txt");
    // A link back up is listed but never entered.
    ASSERT_EQ(symlink(dir.c_str(), at("b/up").c_str()), 0);
    std::vector<std::string> got;
    EXPECT_EQ(ListDirectory(at("*.txt").c_str(), false, false, &got, 0, 0x37), 3);
    // x.txt from the top folder comes first, then y.txt from a and z.txt from b/c.
    EXPECT_EQ(got, (Names{"x.txt", "y.txt", "z.txt"}));
    got.clear();
    ListDirectory(at("*").c_str(), true, false, &got, 0, 0x10);
    // b/up appears as an entry of b, but nothing beneath it is listed, so the walk ends after four
    // entries.
    EXPECT_EQ(got, (Names{at("a"), at("b"), at("b/c"), at("b/up")}));
    // Once the maximum is reached no further folder is entered.
    got.clear();
    // A maximum of 1 stops after x.txt in the top folder, and a maximum of 2 stops once a has
    // given y.txt.
    EXPECT_EQ(ListDirectory(at("*.txt").c_str(), false, false, &got, 1, 0x37), 1);
    got.clear();
    EXPECT_EQ(ListDirectory(at("*.txt").c_str(), false, false, &got, 2, 0x37), 2);
    // The long form: "yyyy/mm/dd hh:mm " and the size before the name.
    got.clear();
    ListDirectory(at("x.txt").c_str(), false, true, &got, 0, 0x37);
    ASSERT_EQ(got.size(), 1u);
    // The 17-character date and time prefix plus "5 x.txt" (the size 5 from the five bytes
    // written, a blank and the name) makes 24 characters.
    EXPECT_EQ(got[0].size(), 17u + 7u);
    EXPECT_EQ(got[0].substr(17), "5 x.txt");
    // Positions 4 and 13 fall on the date's slash and the time's colon in "yyyy/mm/dd hh:mm ".
    EXPECT_EQ(got[0][4], '/');
    EXPECT_EQ(got[0][13], ':');
}

// Each file holds chosen header bytes. binary_type must report whether it knows the kind and, when
// it does, which kind; for an unknown kind, kind stays at -1.
TEST_F(Listing, BinaryKindsFromTheHeader) {
    // Writes the two start bytes and the one-byte offset 0x80 at position 0x3c. Then comes a
    // four-byte signature at 0x80, a two-byte little-endian magic 24 bytes past it, and a one-byte
    // subsystem 68 bytes past the magic.
    auto pe = [](uint16_t magic, uint16_t subsystem) {
        std::string b(0x80 + 24 + 70, '\0');
        b[0] = 'M';
        b[1] = 'Z';
        b[0x3c] = (char)0x80;
        b.replace(0x80, 4, std::string("PE\0\0", 4));
        b[0x80 + 24] = (char)(magic & 0xff);
        b[0x80 + 25] = (char)(magic >> 8);
        b[0x80 + 24 + 68] = (char)subsystem;
        return b;
    };
    // Writes only the start bytes, the same offset at 0x3c and a two-letter signature at 0x80,
    // with nothing after it.
    auto newer = [](const char* sig) {
        std::string b(0x82, '\0');
        b[0] = 'M';
        b[1] = 'Z';
        b[0x3c] = (char)0x80;
        b.replace(0x80, 2, sig);
        return b;
    };
    struct Row {
        const char* name;
        std::string bytes;
        bool known;
        int32_t kind;
    } rows[] = {
        {"elf32", std::string("\x7f" "ELF\x01", 5), true, BINARY_32BIT},
        {"elf64", std::string("\x7f" "ELF\x02", 5), true, BINARY_64BIT},
        {"elfodd", std::string("\x7f" "ELF\x03", 5), false, -1},
        {"dos", "MZ", true, BINARY_DOS},
        {"pe32", pe(0x10b, 3), true, BINARY_32BIT},
        {"pe64", pe(0x20b, 2), true, BINARY_64BIT},
        {"posix", pe(0x10b, 7), true, BINARY_POSIX},
        {"ne", newer("NE"), true, BINARY_WOW},
        {"lx", newer("LX"), true, BINARY_OS216},
        {"text", "hello", false, -1},
        {"empty", "", false, -1},
    };
    // Each row's bytes go into a file named after the row before the check.
    for (const Row& r : rows) {
        make(r.name, r.bytes);
        int32_t kind = -1;
        EXPECT_EQ(binary_type(at(r.name).c_str(), &kind), r.known) << r.name;
        EXPECT_EQ(kind, r.kind) << r.name;
    }
    // A directory and a missing path are both refused.
    int32_t kind = -1;
    EXPECT_FALSE(binary_type(dir.c_str(), &kind));
    EXPECT_FALSE(binary_type(at("missing").c_str(), &kind));
}
