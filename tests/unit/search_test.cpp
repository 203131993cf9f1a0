/*
 * Tests the incw string routines for splitting, wildcard matching, sorting and replacing. Most
 * split tests go through checksplits. It runs each table row through a split routine, turns the
 * resulting array into strings with "<NULL>" for null entries, checks that an empty result leaves
 * the holder null, and frees the array with strarrayfree. The replacement tests cover four
 * routines with different rules about fixed buffers, heap strings, case and the returned value.
 * They check output text, return values and what happens on null, empty or oversized input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/search.h"
#include "incw/strings.h"

namespace {

// An element list as the tests write it: "<NULL>" for a NULL element.
std::vector<std::string> elements(char** a, int32_t n) {
    std::vector<std::string> v;
    // A null entry and an empty string are different results: splitbychars stores an empty field
    // as NULL, while splitbystr with keep set stores "".
    for (int32_t i = 0; i < n; i++) v.push_back(a[i] ? a[i] : "<NULL>");
    return v;
}

using Words = std::vector<std::string>;

// One table row: the text to split (which may be null), the separator set or string, and the
// expected elements.
struct SplitRow {
    const char* text;
    const char* set;
    Words out;
};

// Split is any callable taking text, holder address and separators and returning the element
// count; the lambdas in ByString adapt splitbystr's extra flag to this shape.
template <typename Split>
void checksplits(const std::vector<SplitRow>& rows, Split split) {
    for (const SplitRow& r : rows) {
        char** a = nullptr;
        int32_t n = split(r.text, &a, r.set);
        // The text is printed as "(null)" when absent, because building a std::string from a null
        // pointer is undefined.
        SCOPED_TRACE(std::string("text '") + (r.text ? r.text : "(null)") + "' set '" + r.set + "'");
        EXPECT_EQ(elements(a, n), r.out);
        // A split that yields nothing must leave the holder null, not point it at an empty
        // allocation.
        if (n == 0) {
            EXPECT_EQ(a, nullptr);
        }
        strarrayfree(&a, n);
    }
}

TEST(Split, BySet) {
    // splitbyset collapses runs of separators and adds nothing for a trailing one, but a leading
    // run yields one NULL element, so ",,a" gives NULL, a. An empty set returns the whole text,
    // and empty or null text gives no elements.
    checksplits({{"a,,b", ",", {"a", "b"}},
                 {",a", ",", {"<NULL>", "a"}},
                 {",,a", ",", {"<NULL>", "a"}},
                 {"a,", ",", {"a"}},
                 {",", ",", {"<NULL>"}},
                 {"a b\tc", " \t", {"a", "b", "c"}},
                 {"a: b", ": ", {"a", "b"}},
                 {"abc", ",", {"abc"}},
                 {"abc", "", {"abc"}},
                 {"", ",", {}},
                 {nullptr, ",", {}}},
                splitbyset);
}

TEST(Split, ByChars) {
    // splitbychars ends a field at every separator: "a,,b" gives a, NULL, b, and a lone "," gives
    // two NULLs. Empty text is one NULL field, while null text gives none.
    checksplits({{"a,,b", ",", {"a", "<NULL>", "b"}},
                 {"a,", ",", {"a", "<NULL>"}},
                 {",", ",", {"<NULL>", "<NULL>"}},
                 {",a", ",", {"<NULL>", "a"}},
                 {"a,b;c", ",;", {"a", "b", "c"}},
                 {"abc", ",", {"abc"}},
                 // The split command relies on the empty text being one empty field.
                 {"", ",", {"<NULL>"}},
                 {nullptr, ",", {}}},
                splitbychars);
}

TEST(Split, ByString) {
    // keep and drop fix splitbystr's last argument: 1 keeps empty fields as "" and 0 drops them. A
    // trailing separator adds no field in either mode, so "a," gives only a.
    auto keep = [](const char* t, char*** h, const char* s) { return splitbystr(t, h, s, 1); };
    auto drop = [](const char* t, char*** h, const char* s) { return splitbystr(t, h, s, 0); };
    // The separator is a whole string matched with case: "a\r\nb\r\n\r\nc" gives a, b, "", c,
    // while "aXb" is not split by "x".
    checksplits({{",a", ",", {"", "a"}},
                 {"a,,b", ",", {"a", "", "b"}},
                 {"a,", ",", {"a"}},
                 {",", ",", {""}},
                 {"a::b::", "::", {"a", "b"}},
                 {"a\r\nb\r\n\r\nc", "\r\n", {"a", "b", "", "c"}},
                 {"aXb", "x", {"aXb"}},
                 {"abc", "", {"abc"}},
                 {"", ",", {}}},
                keep);
    checksplits({{",a", ",", {"a"}},
                 {"a,,b", ",", {"a", "b"}},
                 {",", ",", {}},
                 {"a b  c ", " ", {"a", "b", "c"}},
                 {"aXb", "x", {"aXb"}}},
                drop);
    // splitbystri matches the separator without case and drops empty fields: "AndandBand" split on
    // "AND" leaves only B, and "xx" on "X" leaves nothing.
    checksplits({{"aXbxc", "x", {"a", "b", "c"}},
                 {"AndandBand", "AND", {"B"}},
                 {"xx", "X", {}}},
                splitbystri);
}

TEST(Split, Tokenize) {
    // tokenize skips leading, repeated and trailing separators, so text made only of separators
    // gives no elements.
    checksplits({{"\r\nline1\r\n\r\nline2\n", "\r\n", {"line1", "line2"}},
                 {"  a  b ", " ", {"a", "b"}},
                 {"   ", " ", {}},
                 {"abc", "", {"abc"}},
                 {"", " ", {}}},
                tokenize);
}

// Once the holder already points at an array, every split routine returns 0 and leaves the pointer
// as it was; a null holder also gives 0.
TEST(Split, FullHolderIsRefused) {
    char* one = strdup("x");
    char** a = nullptr;
    // strarrayappend builds a one-element array, so the holder is non-null before the splits are
    // tried.
    int32_t n = strarrayappend(&a, 0, &one, 1, 0);
    char** before = a;
    EXPECT_EQ(splitbyset("a,b", &a, ","), 0);
    EXPECT_EQ(splitbychars("a,b", &a, ","), 0);
    EXPECT_EQ(splitbystr("a,b", &a, ",", 1), 0);
    EXPECT_EQ(splitbystri("a,b", &a, ","), 0);
    EXPECT_EQ(tokenize("a,b", &a, ","), 0);
    EXPECT_EQ(splitcsv("a,b", &a, 0, 0), 0);
    EXPECT_EQ(a, before);
    strarrayfree(&a, n);
    free(one);
    EXPECT_EQ(splitbyset("a,b", nullptr, ","), 0);
    EXPECT_EQ(splitcsv("a,b", nullptr, 0, 0), 0);
}

TEST(Split, Csv) {
    // Quotes keep a comma inside a field, doubled quotes disappear ("say ""hi""" gives say hi),
    // line breaks inside quotes are dropped ("multi\r\nline" gives multiline), blanks around
    // fields stay, and empty fields, quoted or not, are left out.
    struct { const char* text; int32_t max; Words out; } rows[] = {
        {"a,\"b,c\",,d", 0, {"a", "b,c", "d"}},
        {"a,\"b,c\",,d", 2, {"a", "b,c"}},
        {"a,\"b,c\",,d", 1, {"a"}},
        {"x,y,z", 2, {"x", "y"}},
        {"a\r\nb\nc\r", 0, {"a", "b", "c"}},
        {"\"multi\r\nline\",\"\",\"say \"\"hi\"\"\"", 0, {"multiline", "say hi"}},
        {"a, b ,c", 0, {"a", " b ", "c"}},
        {",,,", 0, {}},
        {"", 0, {}},
    };
    for (auto& r : rows) {
        char** a = nullptr;
        // The last argument caps the element count, with 0 meaning no cap: "x,y,z" with 2 stops
        // after y.
        int32_t n = splitcsv(r.text, &a, 0, r.max);
        EXPECT_EQ(elements(a, n), r.out) << r.text << " max " << r.max;
        strarrayfree(&a, n);
    }
}

TEST(Split, FindSet3AndCopyUntilSet) {
    // findset3 gives the 1-based position of the first character found in the set, so "ab,c" gives
    // 3; it gives 0 when none is found or the text is empty.
    EXPECT_EQ(findset3("ab,c", ",;"), 3);
    EXPECT_EQ(findset3("abc", ",;"), 0);
    EXPECT_EQ(findset3("", ","), 0);
    char buf[32];
    // copyuntilset copies into buf up to the first set character and returns buf; a nonzero last
    // argument caps the count (3 gives "hel"); a leading separator gives ""; a null set copies
    // everything; a null buffer gives null.
    EXPECT_STREQ(copyuntilset(buf, "hello world", " ", 0), "hello");
    EXPECT_STREQ(copyuntilset(buf, "hello world", " ", 3), "hel");
    EXPECT_STREQ(copyuntilset(buf, "hello", ",", 0), "hello");
    EXPECT_STREQ(copyuntilset(buf, " x", " ", 0), "");
    EXPECT_STREQ(copyuntilset(buf, "abc", nullptr, 0), "abc");
    EXPECT_EQ(copyuntilset(nullptr, "abc", " ", 0), nullptr);
}

TEST(Wildcard, Table) {
    // * matches any run of characters, including none, and ? matches exactly one. Brackets and
    // backslashes are plain characters, and the nocase flag folds only ASCII letters.
    struct { const char* text; const char* pattern; int16_t nocase; int out; } rows[] = {
        {"abc", "a*c", 0, 1},   {"abc", "a?c", 0, 1},   {"abc", "*", 0, 1},
        {"abc", "abc", 0, 1},   {"abc", "ab", 0, 0},    {"", "*", 0, 1},
        {"", "", 0, 1},         {"", "?", 0, 0},        {"abc", "", 0, 0},
        {"ABC", "a*", 1, 1},    {"ABC", "a*", 0, 0},    {"abc", "A?C", 1, 1},
        {"abc", "*c", 0, 1},    {"abc", "*b", 0, 0},    {"abcbc", "a*bc", 0, 1},
        {"aXbXc", "*X*X*", 0, 1}, {"ab", "a**b", 0, 1}, {"abc", "a*?", 0, 1},
        {"ab", "a*??", 0, 0},   {"mississippi", "m*iss*ppi", 0, 1},
        {"mississippi", "m*iss*x", 0, 0}, {"a[b]", "a[b]", 0, 1}, {"ab", "a[b]", 0, 0},
        {"a\\b", "a\\b", 0, 1}, {"axb", "a\\?b", 0, 0},  // no escape character
        {"\xC4", "\xE4", 1, 0},  // case folding is ASCII only in the C locale
    };
    for (auto& r : rows)
        EXPECT_EQ(wildcmp(r.text, r.pattern, r.nocase), r.out) << r.text << " ~ " << r.pattern;
    // A null text or a null pattern never matches.
    EXPECT_EQ(wildcmp(nullptr, "*", 0), 0);
    EXPECT_EQ(wildcmp("a", nullptr, 0), 0);
    // Backtracking goes only to the last star: a long hopeless text ends fast.
    std::string text(20000, 'a');
    // Five stars against 20000 characters with no final b would explode under full backtracking;
    // the test relies on only the last star being retried.
    EXPECT_EQ(wildcmp(text.c_str(), "*a*a*a*a*a*b", 0), 0);
}

TEST(Sort, StringsAndDoubles) {
    // Copies the words into heap strings (with "<NULL>" as a null pointer), sorts them in place,
    // and reads them back before freeing.
    auto sorted = [](Words in, int order, int16_t nocase) {
        std::vector<char*> a;
        for (auto& s : in) a.push_back(s == "<NULL>" ? nullptr : strdup(s.c_str()));
        sortstrings(a.data(), (int32_t)a.size(), order, nocase);
        Words out = elements(a.data(), (int32_t)a.size());
        for (char* s : a) free(s);
        return out;
    };
    // Order 1 sorts ascending, 2 descending, and 0 leaves the order as given; without nocase, "C"
    // (byte 67) sorts before lowercase letters.
    EXPECT_EQ(sorted({"b", "C", "a"}, 1, 0), (Words{"C", "a", "b"}));
    EXPECT_EQ(sorted({"b", "C", "a"}, 1, 1), (Words{"a", "b", "C"}));
    EXPECT_EQ(sorted({"b", "C", "a"}, 0, 0), (Words{"b", "a", "C"}));
    EXPECT_EQ(sorted({"b", "C", "a"}, 2, 1), (Words{"C", "b", "a"}));
    // Bytes compare as unsigned, so 0xE9 sorts after 'z'.
    EXPECT_EQ(sorted({"\xE9", "z", "a"}, 1, 0), (Words{"a", "z", "\xE9"}));  // unsigned bytes
    // A null entry sorts before every string.
    EXPECT_EQ(sorted({"b", "<NULL>", "a"}, 1, 0), (Words{"<NULL>", "a", "b"}));
    // A null array with a nonzero count must return without touching anything.
    sortstrings(nullptr, 3, 1, 0);

    double a = 1.2, b = 1.5;
    // cmpdouble returns exactly -1, 0 or 1 and has the comparator shape qsort takes.
    EXPECT_EQ(cmpdouble(&a, &b), -1);
    EXPECT_EQ(cmpdouble(&b, &a), 1);
    EXPECT_EQ(cmpdouble(&a, &a), 0);
    std::vector<double> v{3.5, 1.5, 1.2, -7, 2};
    qsort(v.data(), v.size(), sizeof(double), cmpdouble);
    EXPECT_EQ(v, (std::vector<double>{-7, 1.2, 1.5, 2, 3.5}));
}

TEST(Replace, InBuffer) {
    char buf[16];
    strcpy(buf, "Hello World");
    // replaceinbuf replaces the first match found without case ("WORLD" finds World) and returns
    // buf; a replacement may be longer or shorter than the match.
    EXPECT_STREQ(replaceinbuf(buf, sizeof buf, "WORLD", "there"), "Hello there");
    strcpy(buf, "abcdef");
    EXPECT_STREQ(replaceinbuf(buf, sizeof buf, "CD", "xyzxyz"), "abxyzxyzef");
    strcpy(buf, "abcdef");
    EXPECT_STREQ(replaceinbuf(buf, sizeof buf, "bcde", "Q"), "aQf");
    // The result needs the size or more.
    strcpy(buf, "abcdef");
    // The size counts the terminator: "ab12345def" needs 11 bytes, so a size of 10 fails and
    // leaves buf as it was, while 11 succeeds.
    EXPECT_EQ(replaceinbuf(buf, 10, "c", "12345"), nullptr);
    EXPECT_STREQ(buf, "abcdef");
    EXPECT_STREQ(replaceinbuf(buf, 11, "c", "12345"), "ab12345def");
    // The text does not fit its size.
    strcpy(buf, "abcdef");
    // "abcdef" already needs 7 bytes, so a size of 6 or 0 is refused, as is any null argument.
    EXPECT_EQ(replaceinbuf(buf, 6, "a", "b"), nullptr);
    EXPECT_EQ(replaceinbuf(buf, 0, "a", "b"), nullptr);
    EXPECT_EQ(replaceinbuf(nullptr, 8, "a", "b"), nullptr);
    EXPECT_EQ(replaceinbuf(buf, 8, nullptr, "b"), nullptr);
    EXPECT_EQ(replaceinbuf(buf, 8, "a", nullptr), nullptr);

    strcpy(buf, "abcdef");
    // replaceinbufraw returns buf unchanged for an empty find or empty replacement, and null when
    // find is absent. A size of 7 refuses "xybcdef", which needs 8, and "A" matching "a" shows the
    // match ignores case.
    EXPECT_EQ(replaceinbufraw(buf, sizeof buf, "", "x"), buf);
    EXPECT_EQ(replaceinbufraw(buf, sizeof buf, "a", ""), buf);
    EXPECT_EQ(replaceinbufraw(buf, sizeof buf, "zz", "x"), nullptr);
    EXPECT_EQ(replaceinbufraw(buf, 7, "a", "xy"), nullptr);
    EXPECT_STREQ(buf, "abcdef");
    EXPECT_STREQ(replaceinbufraw(buf, 8, "A", "xy"), "xybcdef");
}

TEST(Replace, InHeapString) {
    char* s = strdup("Year YYYY and yyyy");
    // replaceinstr replaces the first match without case ("yyyy" finds YYYY). When the replacement
    // is not longer, it returns the old length 18; when it is longer, it returns the new length,
    // 19.
    EXPECT_EQ(replaceinstr(&s, "yyyy", "2024"), 18);  // not longer: the old length
    EXPECT_STREQ(s, "Year 2024 and yyyy");
    EXPECT_EQ(replaceinstr(&s, "yyyy", "12345"), 19);
    EXPECT_STREQ(s, "Year 2024 and 12345");
    EXPECT_EQ(replaceinstr(&s, "and", "&"), 19);  // shorter: still the old length
    EXPECT_STREQ(s, "Year 2024 & 12345");
    // With no match it returns the current length 17 if the replacement is not longer, but 0 if it
    // is longer; an empty or null find and an empty replacement also give 0.
    EXPECT_EQ(replaceinstr(&s, "nothere", "x"), 17);
    EXPECT_EQ(replaceinstr(&s, "nothere", "longer text"), 0);
    EXPECT_STREQ(s, "Year 2024 & 12345");
    EXPECT_EQ(replaceinstr(&s, "", "x"), 0);
    EXPECT_EQ(replaceinstr(&s, "Year", ""), 0);
    EXPECT_EQ(replaceinstr(&s, nullptr, "x"), 0);
    free(s);
    char* none = nullptr;
    // A null string and a null holder both give 0.
    EXPECT_EQ(replaceinstr(&none, "a", "b"), 0);
    EXPECT_EQ(replaceinstr(nullptr, "a", "b"), 0);

    s = strdup("aXaxA");
    // replaceallinstr replaces every match found without case and returns the string.
    EXPECT_STREQ(replaceallinstr(&s, "x", "--"), "a--a--A");
    // A replacement that contains find, even in another case, is refused with null and leaves the
    // string as it was, because the search restarts from the start after each replacement.
    EXPECT_EQ(replaceallinstr(&s, "a", "ba"), nullptr);  // the replacement holds find
    EXPECT_STREQ(s, "a--a--A");
    EXPECT_EQ(replaceallinstr(&s, "a", "BA"), nullptr);  // compared without regard to case
    EXPECT_STREQ(replaceallinstr(&s, "a", ""), "a--a--A");  // empty replacement: nothing, no hang
    EXPECT_STREQ(replaceallinstr(&s, "", "x"), "a--a--A");
    // Trace of the restart: "a-a-A" with "a-" becomes "aa-A", the new "a-" is found from the
    // start, and the result is "aaA".
    EXPECT_STREQ(replaceallinstr(&s, "--", "-"), "a-a-A");
    // Searching again from the start lets a replacement make a new occurrence.
    EXPECT_STREQ(replaceallinstr(&s, "a-", "a"), "aaA");
    free(s);
}

TEST(Replace, Dynamic) {
    // replaces_all_dynamic matches with case, left to right without overlap ("aaa" with "aa" gives
    // "ba"), writes the result back through the holder and returns it.
    struct { const char* text; const char* find; const char* repl; const char* out; } rows[] = {
        {"aa", "a", "", ""},
        {"cabcab", "ab", "x", "cxcx"},
        {"abc", "b", "long", "alongc"},
        {"aaa", "aa", "b", "ba"},
        {"AbAB", "ab", "x", "AbAB"},  // case-sensitive
        {"abc", "z", "y", "abc"},
        {"", "a", "b", ""},
    };
    for (auto& r : rows) {
        char* s = strdup(r.text);
        EXPECT_STREQ(replaces_all_dynamic(&s, r.find, r.repl), r.out) << r.text;
        EXPECT_STREQ(s, r.out);
        free(s);
    }
    char* s = strdup("abc");
    // An empty find or a null replacement leaves the string as it was and returns it; a null
    // string gives null.
    EXPECT_STREQ(replaces_all_dynamic(&s, "", "x"), "abc");
    EXPECT_STREQ(replaces_all_dynamic(&s, "b", nullptr), "abc");
    free(s);
    char* none = nullptr;
    EXPECT_EQ(replaces_all_dynamic(&none, "a", "b"), nullptr);
}

TEST(Replace, InPlace) {
    // replaces_all edits the buffer in place and returns it. A longer replacement and an empty
    // replacement both leave the text unchanged, and nocase 1 lets "ab" match "AB". The C literal
    // "c:\\\\dir\\f" holds c:\\dir\f, so only the doubled backslash becomes "/".
    struct { const char* text; const char* find; const char* repl; int nocase; const char* out; } rows[] = {
        {"cabcab", "ab", "x", 0, "cxcx"},
        {"cABcab", "ab", "x", 1, "cxcx"},
        {"cABcab", "ab", "x", 0, "cABcx"},
        {"abc", "b", "long", 0, "abc"},     // longer replacement: unchanged
        {"a\\ b\\ c", "\\ ", " ", 0, "a b c"},
        {"c:\\\\dir\\f", "\\\\", "/", 0, "c:/dir\\f"},
        {"xyz", "q", "r", 0, "xyz"},
        {"aaaa", "aa", "b", 0, "bb"},
        {"ab", "ab", "", 0, "ab"},          // empty replacement: unchanged
    };
    for (auto& r : rows) {
        char buf[32];
        strcpy(buf, r.text);
        EXPECT_EQ(replaces_all(buf, r.find, r.repl, r.nocase), buf);
        EXPECT_STREQ(buf, r.out) << r.text;
    }
    // A null buffer gives null.
    EXPECT_EQ(replaces_all(nullptr, "a", "b", 0), nullptr);
}

}  // namespace
