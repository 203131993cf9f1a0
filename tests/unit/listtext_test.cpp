#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/strings.h"
#include "interp/listtext.h"

namespace {

// nullptr stands for an empty element.
using Elements = std::vector<const char*>;
constexpr const char* E = nullptr;

// The input is copied into a block of exactly its size, so a read past the
// terminator shows under the address sanitizer.
struct ExactText {
    char* p;
    explicit ExactText(const char* s) {
        size_t n = strlen(s) + 1;
        p = (char*)malloc(n);
        memcpy(p, s, n);
    }
    ~ExactText() { free(p); }
};

std::string show(const Elements& e) {
    std::string s = "[";
    for (size_t i = 0; i < e.size(); i++) {
        if (i) s += " | ";
        s += e[i] ? std::string("'") + e[i] + "'" : "NULL";
    }
    return s + "]";
}

Elements take(char** a, int n) {
    Elements e;
    for (int i = 0; i < n; i++) e.push_back(a[i]);
    return e;
}

// Compares the split result and also that counting alone gives the same count.
template <class Split, class Count>
void expect_split(const char* label, const char* text, const Elements& want, Split split, Count count) {
    ExactText t(text);
    char** a = nullptr;
    int n = split(t.p, &a);
    Elements got = take(a, n);
    bool same = got.size() == want.size();
    for (size_t i = 0; same && i < got.size(); i++)
        same = (got[i] == nullptr) == (want[i] == nullptr) && (!got[i] || strcmp(got[i], want[i]) == 0);
    EXPECT_TRUE(same) << label << " of \"" << text << "\": got " << show(got) << ", want " << show(want);
    if (n == 0) {
        EXPECT_EQ(a, nullptr) << label << " of \"" << text << "\"";
    }
    EXPECT_EQ(count(t.p), (int)want.size()) << label << " counting \"" << text << "\"";
    strarrayfree(&a, n);
}

struct Row {
    const char* text;
    Elements split;   // oxlinSplitList
    Elements parse;   // oxlinParseList, empty elements kept
    Elements simple;  // oxlinSplitListSimple
    Elements lines;   // oxlinSplitLines
};

// One table for all four splitters: each column is one splitter's answer, so
// a rule that one of them loses shows at once beside the others.
const Row kRows[] = {
    {"a {b c} \"d e\"", {"a", "b c", "d e"}, {"a", "b c", "d e"}, {"a", "b c", "d e"}, {"a", "b c", "\"d e\""}},
    {"{a}{b}", {"a", "b}"}, {"ab"}, {"a", "b"}, {"a", "b"}},
    {"{a}b c", {"a", "c"}, {"ab", "c"}, {"a", "b", "c"}, {"a", "b c"}},
    {"\"a\"b", {"a", "b"}, {"ab"}, {"a", "b"}, {"\"a\"b"}},
    {"a\tb c", {"a", "b", "c"}, {"ab", "c"}, {"a", "b", "c"}, {"a\tb c"}},
    {"a \t b", {"a", "b"}, {"a", "b"}, {"a", "b"}, {"a \t b"}},
    {"{} x", {E, "x"}, {E, "x"}, {"x"}, {"x"}},
    {"{}", {E}, {E}, {}, {}},
    {"a \"\" b", {"a", E, "b"}, {"a", E, "b"}, {"a", "b"}, {"a \"\" b"}},
    {"a\rb c", {"a", "b", "c"}, {"a", "b", "c"}, {"a\rb", "c"}, {"a\rb c"}},
    {"a\r\nb\nc", {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c"}, {"a", "b", "c"}},
    {"a\\ b c", {"a\\ b", "c"}, {"a\\", "b", "c"}, {"a\\", "b", "c"}, {"a\\ b c"}},
    {"\"a b\nc d\"", {"a b", "c d"}, {"a b\nc d"}, {"a b\nc d"}, {"\"a b", "c d\""}},
    {"\"a\r\n\"", {"a", E}, {"a\r\n"}, {"a\r\n"}, {"\"a", "\""}},
    {"\"x\\\"y\" z", {"x\\\"y", "z"}, {"x\\y z"}, {"x\\", "y", " z"}, {"\"x\\\"y\" z"}},
    {"{a {b} c} d", {"a {b} c", "d"}, {"a {b} c", "d"}, {"a {b} c", "d"}, {"a {b} c", "d"}},
    {"{a \"b\" c}", {"a \"b\" c"}, {"a \"b\" c"}, {"a \"b\" c"}, {"a \"b\" c"}},
    {"{ a }", {" a "}, {" a "}, {" a"}, {"a"}},
    {"  \t\n a  b \n", {"a", "b"}, {"a", "b"}, {"a", "b"}, {"a  b"}},
    {"a {b\nc} d", {"a", "b\nc", "d"}, {"a", "b\nc", "d"}, {"a", "b\nc", "d"}, {"a", "b\nc", "d"}},
    {"x{y}z", {"x{y}z"}, {"xyz"}, {"x", "y", "z"}, {"x", "y", "z"}},
    {"a} b", {"a}", "b"}, {"a}", "b"}, {"a}", "b"}, {"a} b"}},
    // Malformed: the elements found up to the end, never a read beyond it.
    {"{a b", {"a b"}, {"a b"}, {"a b"}, {"a b"}},
    {"x {", {"x", E}, {"x", E}, {"x"}, {"x"}},
    {"\"a b", {"a b"}, {"a b"}, {"a b"}, {"\"a b"}},
    {"\"a b  ", {"a b"}, {"a b"}, {"a b  "}, {"\"a b"}},
    {"a\\", {"a\\"}, {"a\\"}, {"a\\"}, {"a\\"}},
    {"\"a\\", {"a\\"}, {"a\\"}, {"a\\"}, {"\"a\\"}},
    {"{a}", {"a"}, {"a"}, {"a"}, {"a"}},
    {"\"", {}, {E}, {}, {"\""}},
    {"\\", {"\\"}, {"\\"}, {"\\"}, {"\\"}},
    {"{{a}", {"{a}"}, {"{a}"}, {"{a}"}, {"{a}"}},
    // Long plain stretches, looked at eight characters at a time: characters
    // below a blank or above 127 are content, a brace or tab in the middle
    // breaks the element up.
    {"abcdefgh!ijklmnop\x01q \xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9z",
     {"abcdefgh!ijklmnop\x01q", "\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9z"},
     {"abcdefgh!ijklmnop\x01q", "\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9z"},
     {"abcdefgh!ijklmnop\x01q", "\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9z"},
     {"abcdefgh!ijklmnop\x01q \xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9z"}},
    {"abcdefghij{k l}mnopqrstuvw x", {"abcdefghij{k", "l}mnopqrstuvw", "x"}, {"abcdefghijk lmnopqrstuvw", "x"},
     {"abcdefghij", "k l", "mnopqrstuvw", "x"}, {"abcdefghij", "k l", "mnopqrstuvw x"}},
    {"abcdefghijklm\tnopqrstuvw", {"abcdefghijklm", "nopqrstuvw"}, {"abcdefghijklmnopqrstuvw"},
     {"abcdefghijklm", "nopqrstuvw"}, {"abcdefghijklm\tnopqrstuvw"}},
};

// The elements of the scanner (the index-access splitter's rules, empty
// elements kept), each with NULL for an empty one as the splitters give it.
std::vector<std::string> scanned(const char* text, int16_t keepempty) {
    std::vector<std::string> out;
    OxlinListScan scan(text, keepempty);
    const char* s;
    size_t n;
    while (scan.next(&s, &n)) out.push_back(n ? std::string(s, n) : std::string("<empty>"));
    return out;
}

std::vector<std::string> named(const Elements& e) {
    std::vector<std::string> out;
    for (const char* x : e) out.push_back(x ? x : "<empty>");
    return out;
}

}  // namespace

TEST(ListText, FourSplittersSideBySide) {
    for (const Row& r : kRows) {
        expect_split(
            "SplitList", r.text, r.split, [](const char* t, char*** a) { return oxlinSplitList(t, a, 0, 0); },
            [](const char* t) { return oxlinSplitList(t, nullptr, 1, 0); });
        expect_split(
            "ParseList", r.text, r.parse,
            [](const char* t, char*** a) { return oxlinParseList(t, a, nullptr, 0, 1); },
            [](const char* t) { return oxlinParseList(t, nullptr, nullptr, 1, 1); });
        expect_split(
            "SplitListSimple", r.text, r.simple,
            [](const char* t, char*** a) { return oxlinSplitListSimple(t, a, 0); },
            [](const char* t) { return oxlinSplitListSimple(t, nullptr, 1); });
        expect_split(
            "SplitLines", r.text, r.lines, [](const char* t, char*** a) { return oxlinSplitLines(t, a); },
            [](const char* t) {
                char** a = nullptr;
                int n = oxlinSplitLines(t, &a);
                strarrayfree(&a, n);
                return n;
            });
    }
}

// The routines that split without a heap text per element answer as the
// splitters they stand for, row for row.
TEST(ListText, SplitsWithoutCopiesMatchTheSplitters) {
    for (const Row& r : kRows) {
        ExactText t(r.text);
        SCOPED_TRACE(r.text);
        EXPECT_EQ(scanned(t.p, 1), named(r.parse));

        char** items = nullptr;
        char* block = nullptr;
        int n = oxlinParseListBlock(t.p, &items, &block, nullptr, 1);
        EXPECT_EQ(named(take(items, n)), named(r.parse));
        EXPECT_EQ(n == 0, items == nullptr && block == nullptr);
        free(items);
        free(block);

        std::vector<std::string> each;
        int count = oxlinSplitListEach(
            t.p,
            [](void* context, const char* s, size_t len) {
                ((std::vector<std::string>*)context)->push_back(len ? std::string(s, len) : "<empty>");
            },
            &each);
        EXPECT_EQ(each, named(r.split));
        EXPECT_EQ(count, (int)r.split.size());

        items = nullptr;
        block = nullptr;
        n = oxlinSplitListBlock(t.p, &items, &block);
        EXPECT_EQ(named(take(items, n)), named(r.split));
        EXPECT_EQ(n == 0, items == nullptr && block == nullptr);
        free(items);
        free(block);
    }
    // Without keepempty a line end after "{}" gives no element.
    EXPECT_EQ(scanned("a\n{}\nb", 0), (std::vector<std::string>{"a", "b"}));
}

// The count and the search of a list of bare words answer as the scanner
// does, for the table's texts and for bare ones (blanks at the ends and
// doubled, backslashes, a closing brace, bytes above 127); a text that is no
// such list leaves the search to the scanner, never a wrong index.
TEST(ListText, BareWordsCountAndSearchAsTheScanner) {
    std::vector<const char*> texts = {"", " ", "a", "  a  b   c  ", "1 2 3 2 1", "a\\ b c\\", "x} {", "a}b c",
                                      "\xe9t\xe9 \x01z", "w w w", "a b c\"d", "a \"b\" b", "b {a} a", "a\tb a",
                                      "a\nb b"};
    for (const Row& r : kRows) texts.push_back(r.text);
    for (const char* text : texts) {
        ExactText t(text);
        SCOPED_TRACE(text);
        std::vector<std::string> want = scanned(t.p, 1);
        EXPECT_EQ(oxlinListLength(t.p), (int)want.size());
        bool bare = !strpbrk(text, "\"{\t\r\n");
        std::vector<std::string> words = want;
        words.push_back("nowhere");
        for (const std::string& w : words) {
            if (w == "<empty>") continue;
            int first = -1;
            for (size_t i = 0; i < want.size() && first < 0; i++)
                if (want[i] == w) first = (int)i;
            const char* at = nullptr;
            int got = oxlinFindBareWord(t.p, w.data(), w.size(), &at);
            if (bare || got != -2) {
                EXPECT_EQ(got, first) << w;
            }
            if (got >= 0) {
                EXPECT_EQ(std::string(at, w.size()), w);
            }
        }
    }
}

// The search that reads many bytes a step answers as the byte-wise one over
// long texts: words at every place about the steps' edges, blanks doubled
// and at the ends, a byte that makes the text no list of bare words before,
// at and after a match, control characters that are word bytes, words that
// hold a blank or such a byte, and a word that runs to the text's end.
TEST(ListText, BareWordSearchManyBytesAStepAnswersAsByteWise) {
    std::vector<std::string> texts;
    std::string words;
    for (int i = 0; i < 40; i++) words += "w" + std::to_string(i % 13) + (i % 7 == 3 ? "  " : " ");
    texts.push_back(words);
    texts.push_back("  " + words + " ");
    for (size_t cut : {0u, 5u, 31u, 32u, 33u, 63u, 64u, 100u}) {
        for (const char* odd : {"{", "\"", "\t", "\r", "\n", "\x01", "\x0b", "\x0e", "}", "\\"}) {
            std::string t = words;
            t.insert(cut < t.size() ? cut : t.size(), odd);
            texts.push_back(t);
        }
    }
    texts.push_back(std::string(70, 'x'));
    texts.push_back(std::string(70, ' ') + "x");
    std::vector<std::string> patterns = {"w0", "w1", "w12", "w5", "w9", "w", "x", std::string(70, 'x'), "w1 w2",
                                         "w{", "nowhere", "w12 ", "\x01", "w3\x01"};
    for (const std::string& text : texts) {
        for (size_t from = 0; from < 40 && from < text.size(); from += 3) {
            ExactText t(text.c_str() + from);
            size_t length = text.size() - from;
            for (const std::string& w : patterns) {
                SCOPED_TRACE(std::string(t.p) + " / " + w);
                const char* at = nullptr;
                const char* at_in = nullptr;
                int want = oxlinFindBareWord(t.p, w.data(), w.size(), &at);
                int got = oxlinFindBareWordIn(t.p, length, w.data(), w.size(), &at_in);
                EXPECT_EQ(got, want);
                if (want >= 0 && got == want) {
                    EXPECT_EQ(at_in, at);
                }
            }
        }
    }
}

TEST(ListText, ScannerStartsAgainWhereAnElementBegins) {
    ExactText t("  a {b c} \"d\te\" f");
    OxlinListScan scan(t.p, 1);
    const char* s;
    size_t n;
    std::vector<const char*> starts;
    for (const char* at = scan.position(); scan.next(&s, &n); at = scan.position()) starts.push_back(at);
    ASSERT_EQ(starts.size(), 4u);
    scan.at(starts[1]);
    ASSERT_TRUE(scan.next(&s, &n));
    EXPECT_EQ(std::string(s, n), "b c");
    ASSERT_TRUE(scan.next(&s, &n));
    EXPECT_EQ(std::string(s, n), "d\te");  // a tab inside quotes stays
    scan.at(starts[0]);
    ASSERT_TRUE(scan.next(&s, &n));
    EXPECT_EQ(std::string(s, n), "a");

    // The quote report covers what has been read.
    ExactText q("a b \"c\"\nd");
    OxlinListScan late(q.p, 1);
    ASSERT_TRUE(late.next(&s, &n));
    EXPECT_FALSE(late.quote_line_end());
    while (late.next(&s, &n)) {
    }
    EXPECT_TRUE(late.quote_line_end());
}

TEST(ListText, ParseListEmptyElements) {
    struct Case {
        const char* text;
        Elements keep, drop;
    } cases[] = {
        {"{} b", {E, "b"}, {E, "b"}},
        {"\"\" b", {E, "b"}, {E, "b"}},
        {"{}", {E}, {}},
        {"a {}", {"a", E}, {"a"}},
        {"{}\nb", {E, "b"}, {"b"}},
        {"{} \nb", {E, "b"}, {E, "b"}},  // the first separator is a blank
        {"a\n{}\n\"\"", {"a", E, E}, {"a"}},
    };
    for (const Case& c : cases) {
        expect_split(
            "ParseList keep", c.text, c.keep,
            [](const char* t, char*** a) { return oxlinParseList(t, a, nullptr, 0, 1); },
            [](const char* t) { return oxlinParseList(t, nullptr, nullptr, 1, 1); });
        expect_split(
            "ParseList drop", c.text, c.drop,
            [](const char* t, char*** a) { return oxlinParseList(t, a, nullptr, 0, 0); },
            [](const char* t) { return oxlinParseList(t, nullptr, nullptr, 1, 0); });
    }
    EXPECT_EQ(oxlinListLength("{}"), 1);
    EXPECT_EQ(oxlinListLength("a {b c}\n{}"), 3);
    EXPECT_EQ(oxlinListLength(""), 0);
}

TEST(ListText, SimpleSplitEmptyElements) {
    struct Case {
        const char* text;
        Elements keep, drop;
    } cases[] = {
        {"a {} c", {"a", E, "c"}, {"a", "c"}},
        {"a \"\" c", {"a", E, "c"}, {"a", "c"}},
        {"{}", {E}, {}},
        {"{ } x", {E, "x"}, {"x"}},
        {"a{}b", {"a", E, "b"}, {"a", "b"}},
        {"{a b} {}", {"a b", E}, {"a b"}},
        {"a  b", {"a", "b"}, {"a", "b"}},  // a run of blanks is no element
    };
    for (const Case& c : cases) {
        expect_split(
            "SplitListSimple keep", c.text, c.keep,
            [](const char* t, char*** a) { return oxlinSplitListSimple(t, a, 0, 1); },
            [](const char* t) { return oxlinSplitListSimple(t, nullptr, 1, 1); });
        expect_split(
            "SplitListSimple drop", c.text, c.drop,
            [](const char* t, char*** a) { return oxlinSplitListSimple(t, a, 0); },
            [](const char* t) { return oxlinSplitListSimple(t, nullptr, 1); });
    }
}

TEST(ListText, ParseListQuoteReport) {
    struct Case {
        const char* text;
        int report;
    } cases[] = {
        {"\"a\"\nb", 1}, {"\"a\"\r\nb", 1}, {"\"a\" b", 0}, {"a\nb", 0}, {"{\"a\"\n}", 0}, {"\"a\"\n", 0}, {"\"a\"\n\"b\"\n", 1},
    };
    for (const Case& c : cases) {
        int report = 7;
        char** a = nullptr;
        int n = oxlinParseList(c.text, &a, &report, 0, 1);
        EXPECT_EQ(report, c.report) << c.text;
        strarrayfree(&a, n);
    }
    int report = 7;
    EXPECT_EQ(oxlinParseList("", nullptr, &report, 1, 1), 0);
    EXPECT_EQ(report, 0);
}

TEST(ListText, RefusesAFullHolderAndNoText) {
    char** a = nullptr;
    ASSERT_EQ(oxlinSplitList("x y", &a, 0, 0), 2);
    char** before = a;
    EXPECT_EQ(oxlinSplitList("p", &a, 0, 0), 0);
    EXPECT_EQ(oxlinParseList("p", &a, nullptr, 0, 1), 0);
    EXPECT_EQ(oxlinSplitListSimple("p", &a, 0), 0);
    EXPECT_EQ(oxlinSplitLines("p", &a), 0);
    EXPECT_EQ(a, before);
    strarrayfree(&a, 2);

    EXPECT_EQ(oxlinSplitList(nullptr, &a, 0, 0), 0);
    EXPECT_EQ(oxlinParseList(nullptr, &a, nullptr, 0, 1), 0);
    EXPECT_EQ(oxlinSplitListSimple("", &a, 0), 0);
    EXPECT_EQ(oxlinSplitLines(nullptr, &a), 0);
    EXPECT_EQ(a, nullptr);
    // Storing needs a holder.
    EXPECT_EQ(oxlinSplitList("x", nullptr, 0, 0), 0);
}

TEST(ListText, LongElementsHaveNoLimit) {
    std::string x(3000, 'x'), y(2500, 'y');
    std::string text = "a " + x + "\t" + y + " {" + x + "} b";
    char** a = nullptr;
    // The tab is deleted inside the word: one element across several chunks.
    int n = oxlinParseList(text.c_str(), &a, nullptr, 0, 1);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(std::string(a[1]), x + y);
    EXPECT_EQ(std::string(a[2]), x);
    EXPECT_STREQ(a[3], "b");
    strarrayfree(&a, n);

    // Quotes and braces inside one element, each piece long.
    text = "\"" + x + "\"{" + y + "}" + x;
    n = oxlinParseList(text.c_str(), &a, nullptr, 0, 1);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(std::string(a[0]), x + y + x);
    strarrayfree(&a, n);

    // The general splitter ends an element at each closing quote or brace,
    // and drops the one character after the brace.
    n = oxlinSplitList(text.c_str(), &a, 0, 0);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(std::string(a[0]), x);
    EXPECT_EQ(std::string(a[1]), y);
    EXPECT_EQ(std::string(a[2]), x.substr(1));
    strarrayfree(&a, n);
}

TEST(ListText, ManyElements) {
    std::string text;
    for (int i = 0; i < 1000; i++) text += std::to_string(i) + (i % 3 ? " " : "\n");
    char** a = nullptr;
    int n = oxlinParseList(text.c_str(), &a, nullptr, 0, 1);
    ASSERT_EQ(n, 1000);
    EXPECT_STREQ(a[999], "999");
    strarrayfree(&a, n);
    EXPECT_EQ(oxlinSplitList(text.c_str(), nullptr, 1, 0), 1000);
}

TEST(ListText, MergeList) {
    const char* words[] = {"", "a b", "{c d}"};
    char* s = oxlinMergeList((char**)words, 3, 0);
    EXPECT_STREQ(s, "{} {a b} {c d}");
    free(s);
    s = oxlinMergeList((char**)words, 3, 2);
    EXPECT_STREQ(s, "{} {a b}");
    free(s);
    const char* tab[] = {"x\ty"};
    s = oxlinMergeList((char**)tab, 1, 0);
    EXPECT_STREQ(s, "{x\ty}");
    free(s);
    char* withnull[] = {nullptr, (char*)"$v", (char*)"[x]"};
    s = oxlinMergeList(withnull, 3, 0);
    EXPECT_STREQ(s, "{} $v [x]");  // nothing is escaped
    free(s);
    EXPECT_EQ(oxlinMergeList(nullptr, 3, 0), nullptr);
    EXPECT_EQ(oxlinMergeList((char**)words, 0, 0), nullptr);

    // A split by the general splitter joins back to the same text.
    const char* text = "a {b c} {} d";
    char** a = nullptr;
    int n = oxlinSplitList(text, &a, 0, 0);
    s = oxlinMergeList(a, n, 0);
    EXPECT_STREQ(s, text);
    free(s);
    strarrayfree(&a, n);
}

TEST(ListText, Escaping) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\b$c", "a\\\\b\\$c"},
        {"{x}[y]", "\\{x\\}\\[y\\]"},
        {"plain \"q\"", "plain \"q\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        char* s = EscapeString(c.in);
        EXPECT_STREQ(s, c.out) << c.in;
        free(s);
        s = EscapeListChars(c.in);
        EXPECT_STREQ(s, c.out) << c.in;
        free(s);
    }
    char* s = EscapeString(nullptr);
    EXPECT_STREQ(s, "");
    free(s);
    s = EscapeListChars(nullptr);
    EXPECT_STREQ(s, "");
    free(s);
}

TEST(ListText, Unescape) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\nb", "a\nb"},   {"\\r\\t", "\r\t"},  {"\\q", "q"},       {"\\\\", "\\"},
        {"\\$x", "$x"},      {"end\\", "end\\"},  {"none", "none"},   {"\\\\n", "\\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        ExactText t(c.in);
        EXPECT_EQ(UnescapeString(t.p), t.p);
        EXPECT_STREQ(t.p, c.out) << c.in;
    }
    EXPECT_EQ(UnescapeString(nullptr), nullptr);
    // Escaping then unescaping gives the text back.
    const char* orig = "a\\b {c} [d] $e";
    char* e = EscapeString(orig);
    EXPECT_STREQ(UnescapeString(e), orig);
    free(e);
}

TEST(ListText, LiteralWords) {
    // Bare where nothing is special, braced where braces give the text back,
    // else double-quoted with "$", "[" and quotes protected.
    const char* rows[][2] = {
        {"plain", "plain"},
        {"", "{}"},
        {"a b", "{a b}"},
        {"[exit]", "{[exit]}"},
        {"$x;y", "{$x;y}"},
        {"#c", "{#c}"},
        {"a\\}b", "{a\\}b}"},
        {"{x}", "{{x}}"},
        {"a{b", "\"a{b\""},
        {"}[exit]", "\"}\\[exit]\""},
        {"$x{", "\"\\$x{\""},
        {"ab\\", "\"ab\\\\\""},
        {"\"q", "\"\\\"q\""},
        {"\\$x\"", "\"\\$x\\\"\""},
        {"*}z", "\"*}z\""},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row[0]);
        ExactText text(row[0]);
        std::string out = "x";
        oxlinAppendLiteralWord(out, text.p);
        EXPECT_EQ(out, std::string("x") + row[1]);
    }
}
