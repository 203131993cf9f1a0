/*
 * Checks the path-text helpers from incw/files.h against tables of inputs and expected outputs.
 * The tables mix backslash and slash separators and drive prefixes, and include empty input and
 * lengths at and past the PATHBUF bound. Each table loop fills its output buffer with junk first,
 * so a helper that returns without writing anything fails the comparison. The static variants are
 * checked mainly for how they handle over-long paths. The relative fullpath cases depend on the
 * working directory, so they run only when that directory leaves room under PATHBUF.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

#include "incw/files.h"

namespace {

// One input path paired with the exact text expected back; shared by the directory, extension,
// base name and file part tables.
struct PathCase {
    const char* path;
    const char* expected;
};

// Builds a rooted path of exactly n characters, a slash and n-1 letters, so longpath(4) is "/aaa"
// and longpath(PATHBUF + 1) is one character past the bound.
std::string longpath(size_t n) { return "/" + std::string(n - 1, 'a'); }

}  // namespace

TEST(PathText, DirectoryPart) {
    const PathCase cases[] = {
        {"C:\\a\\b.txt", "C:\\a"}, {"C:\\b.txt", "C:\\"},     {"\\b", "\\"},
        {"b.txt", ""},             {"C:b.txt", "C:b.txt"},    {"a/b\\c", "a/b"},
        {".", "."},                {"..", ".."},              {"", ""},
        {"/home/u/a.txt", "/home/u"}, {"/a.txt", "/"},        {"dir/sub/", "dir/sub"},
        {"a\\b/c", "a\\b"},        {"x\\y\\\\", "x\\y"},
    };
    for (const PathCase& c : cases) {
        // The buffer starts as "junk", so a result that leaves it untouched cannot match any
        // expected value in the table.
        char out[PATHBUF + 1] = "junk";
        EXPECT_STREQ(getdirpart(c.path, out, PATHBUF), c.expected) << c.path;
    }
    char small[8];
    // With n of 7 a 7-character path is refused and gives empty, while the 6-character "/abc/d"
    // fits and gives "/abc".
    EXPECT_STREQ(getdirpart("/abc/de", small, 7), "");  // n or more characters
    EXPECT_STREQ(getdirpart("/abc/d", small, 7), "/abc");
    // A path one character past PATHBUF gives empty from the static variant instead of a shortened
    // directory.
    EXPECT_STREQ(getdirpartstatic(longpath(PATHBUF + 1).c_str()), "");
}

TEST(PathText, Extension) {
    const PathCase cases[] = {
        {"a.b\\c", ""},   {"a\\b*", ".*"},     {"x.", "."},      {"file.tar.gz", ".gz"},
        {"a.b/c", ""},    {"/x/.profile", ".profile"}, {"noext", ""}, {"", ""},
    };
    for (const PathCase& c : cases) {
        char out[PATHBUF + 1] = "junk";
        EXPECT_STREQ(getextension(c.path, out), c.expected) << c.path;
    }
    EXPECT_STREQ(getextensionstatic("m.DLL"), ".DLL");
    // The over-long path is refused as a whole, even though it ends in a readable ".txt".
    EXPECT_STREQ(getextensionstatic((longpath(PATHBUF + 1) + ".txt").c_str()), "");
}

TEST(PathText, BaseName) {
    const PathCase cases[] = {
        {"c:\\dir\\mod.dll", "mod"}, {".profile", ""},       {"x.y\\z", "z"},
        {"/usr/lib.d/mod", "mod"},   {"/opt/x.y/mod.so", "mod"}, {"C:mod.dll", "mod"},
        {"dir/", ""},                {"c:", ""},             {"dir\\", ""},
        {"plain", "plain"},          {"a.b.c", "a.b"},       {"", ""},
    };
    for (const PathCase& c : cases) {
        char out[PATHBUF + 1] = "junk";
        EXPECT_STREQ(getbasename(c.path, out), c.expected) << c.path;
    }
}

TEST(PathText, FilePart) {
    const PathCase cases[] = {
        {"C:\\a\\b.txt", "b.txt"}, {"/x/y", "y"}, {"a/b\\c", "c"}, {"a\\b/c", "c"},
        {"name", "name"},          {".", ""},     {"..", ""},      {"", ""},
        {"dir/", ""},
    };
    for (const PathCase& c : cases) {
        char out[PATHBUF + 1] = "junk";
        EXPECT_STREQ(getfilepart(c.path, out), c.expected) << c.path;
    }
    EXPECT_STREQ(getfilepartstatic(longpath(PATHBUF + 1).c_str()), "");
    // A path of exactly PATHBUF characters is still accepted, and its file part is everything
    // after the leading slash: PATHBUF-1 letters.
    EXPECT_STREQ(getfilepartstatic(longpath(PATHBUF).c_str()), std::string(PATHBUF - 1, 'a').c_str());
}

TEST(PathText, StripLevels) {
    // count is signed so that zero and negative counts can be tried; both leave the path as it
    // was. Trailing separators and whitespace go before levels are counted, so "a/b/c/ \t" with 1
    // gives "a/b".
    struct Case {
        const char* path;
        int32_t count;
        const char* expected;
    } cases[] = {
        {"a\\b\\c\\", 1, "a\\b"}, {"a\\b\\c\\", 5, ""},  {"a/b/c/ \t", 1, "a/b"},
        {"a/b\\c", 2, "a"},       {"a/b/c", 0, "a/b/c"}, {"a/b/c", -1, "a/b/c"},
        {"/usr/lib", 1, "/usr"},  {"x", 1, ""},          {"", 3, ""},
        {"a/b\\\\", 1, "a"},
    };
    for (const Case& c : cases) {
        char buf[64];
        // stripdirlevels edits in place, so each literal is first copied into a writable buffer.
        strcpy(buf, c.path);
        EXPECT_STREQ(stripdirlevels(buf, c.count), c.expected) << c.path << " " << c.count;
    }
}

TEST(PathText, AppendSeparatorAndExtension) {
    // The buffer holds PATHBUF characters, the terminator and one spare byte, so a separator
    // appended past the bound would still fall inside the array and be caught by the length check.
    char buf[PATHBUF + 2];
    const PathCase seps[] = {{"C:", "C:"}, {"C:\\", "C:\\"}, {"", ""}, {"dir", "dir/"},
                             {"dir/", "dir/"}, {"d\\", "d\\"}};
    for (const PathCase& c : seps) {
        strcpy(buf, c.path);
        EXPECT_STREQ(addpathsep(buf, '/'), c.expected) << c.path;
    }
    std::string full(PATHBUF, 'a');
    strcpy(buf, full.c_str());
    EXPECT_EQ(strlen(addpathsep(buf, '/')), (size_t)PATHBUF);  // refused, not past the bound

    strcpy(buf, "name");
    EXPECT_STREQ(addextension(buf, "txt"), "name.txt");
    strcpy(buf, "name");
    EXPECT_STREQ(addextension(buf, ".txt"), "name.txt");
    // An empty extension changes nothing; buf already reads "name.txt" from the call before.
    EXPECT_STREQ(addextension(buf, ""), "name.txt");
    buf[0] = 0;
    EXPECT_STREQ(addextension(buf, "txt"), "");
    // nearly is PATHBUF-3 characters. ".tx" brings it to exactly PATHBUF and is accepted, while
    // ".txt" would make PATHBUF+1 and is refused.
    std::string nearly(PATHBUF - 3, 'b');
    strcpy(buf, nearly.c_str());
    EXPECT_STREQ(addextension(buf, "tx"), (nearly + ".tx").c_str());
    strcpy(buf, nearly.c_str());
    EXPECT_STREQ(addextension(buf, "txt"), nearly.c_str());  // would exceed: unchanged
}

TEST(PathText, RootsAndWildcards) {
    // A drive alone is no root: it needs a following separator, and "1:/" shows the drive must be
    // a letter.
    EXPECT_EQ(isrootpath("C:"), 0);
    EXPECT_EQ(isrootpath("c:/"), 1);
    EXPECT_EQ(isrootpath("c:\\"), 1);
    EXPECT_EQ(isrootpath("\\"), 1);
    EXPECT_EQ(isrootpath("/"), 1);
    EXPECT_EQ(isrootpath("1:/"), 0);
    EXPECT_EQ(isrootpath("/usr"), 0);
    EXPECT_EQ(isrootpath(""), 0);
    EXPECT_EQ(haswildcards("a*b"), 1);
    EXPECT_EQ(haswildcards("a?"), 1);
    EXPECT_EQ(haswildcards("abc"), 0);
    EXPECT_EQ(haswildcards(nullptr), 0);
}

TEST(PathText, FullPath) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string here = cwd;
    char out[PATHBUF + 1];
    // The relative cases need the working directory plus a short suffix such as "/sub/" to fit
    // under PATHBUF; the 10 leaves room for the longest suffix used.
    if (here.size() + 10 < (size_t)PATHBUF) {
        EXPECT_STREQ(fullpath("a/./b/../c", out), (here + "/a/c").c_str());
        EXPECT_STREQ(fullpath(".", out), here.c_str());
        EXPECT_STREQ(fullpath("sub/", out), (here + "/sub/").c_str());
    }
    EXPECT_STREQ(fullpath("/x//y/../z", out), "/x/z");
    EXPECT_STREQ(fullpath("/../..", out), "/");
    EXPECT_STREQ(fullpath("/a/b/..", out), "/a");
    strcpy(out, "keep");
    // Empty input leaves the output buffer as it was.
    EXPECT_STREQ(fullpath("", out), "keep");
    EXPECT_STREQ(fullpath(longpath(PATHBUF + 1).c_str(), out), "");
    // deep is 305 characters as written and fits is 255. The first gives empty while the second
    // resolves to its first level, so the length bound applies before ".." removes a level.
    std::string deep = "/" + std::string(200, 'd') + "/" + std::string(100, 'e') + "/..";
    EXPECT_STREQ(fullpath(deep.c_str(), out), "");  // longer than the bound as given
    std::string fits = "/" + std::string(150, 'd') + "/" + std::string(100, 'e') + "/..";
    EXPECT_STREQ(fullpath(fits.c_str(), out), ("/" + std::string(150, 'd')).c_str());
}
