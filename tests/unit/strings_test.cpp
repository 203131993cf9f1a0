/*
 * Tests the C string helpers in strings.h, case by case. They cover heap strings grown by append,
 * bounded copies, wide-to-byte conversion, arrays of heap strings, searches, counts and bracket
 * matching, in-place edits and number formatting. Searches answer 1-based positions, with 0 for no
 * match. Each row gives an input and its exact expected answer, so the tables also serve as
 * examples of these conventions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/strings.h"

TEST(HeapString, AppendAndFree) {
    char* s = nullptr;
    // strappend copies at most its count of bytes, with 0 meaning the whole text; null text leaves
    // the pointer as it was.
    EXPECT_STREQ(strappend(&s, "abcdef", 3), "abc");
    EXPECT_STREQ(strappend(&s, "xyz", 0), "abcxyz");
    char* before = s;
    EXPECT_EQ(strappend(&s, nullptr, 0), before);
    EXPECT_STREQ(strappendchar(&s, '!'), "abcxyz!");
    // strfree sets the holder to null and answers null; a second call also answers null.
    EXPECT_EQ(strfree(&s), nullptr);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(strfree(&s), nullptr);
    char* c = nullptr;
    EXPECT_STREQ(strappendchar(&c, 'q'), "q");
    strfree(&c);
}

TEST(HeapString, MakestrFillsAndRefusesFullHolder) {
    char* s = nullptr;
    // makestr stores count copies of the character, and a count of 0 still gives one.
    ASSERT_NE(makestr(&s, 4, 'x'), nullptr);
    EXPECT_STREQ(s, "xxxx");
    strfree(&s);
    ASSERT_NE(makestr(&s, 0, 'y'), nullptr);
    EXPECT_STREQ(s, "y");
    // Called on a holder that is already set, makestr exits the process with code 1, so the check
    // runs as a death test.
    EXPECT_EXIT(makestr(&s, 2, 'z'), testing::ExitedWithCode(1), "");
    strfree(&s);
}

TEST(HeapString, CopyBounded) {
    char buf[8] = "zzzzzzz";
    // The copy writes three bytes and terminates them, replacing the z's; strncatz then appends at
    // most two more.
    EXPECT_STREQ(strncpyz(buf, "abcdef", 3), "abc");
    EXPECT_STREQ(strncatz(buf, "defgh", 2), "abcde");
    EXPECT_EQ(strncpyz(nullptr, "x", 1), nullptr);
}

TEST(HeapString, WideToAnsi) {
    const uint16_t w[] = {'a', 0xE9, 0x263A, 0};
    char* s = widetoansi(w, 0);
    // Code points up to 0xFF keep their byte; 0x263A becomes '?'.
    EXPECT_STREQ(s, "a\xE9?");
    free(s);
    EXPECT_EQ(widetoansi(w, 2), nullptr);
    EXPECT_EQ(widetoansi(nullptr, 0), nullptr);
}

TEST(StringArray, AppendRemoveFree) {
    char** a = nullptr;
    int n = 0;
    const char* words[] = {"one", "two", "three"};
    for (const char* w : words) {
        char* p = (char*)w;
        // Each call appends one copied element from a one-element source, with no cap.
        n = strarrayappend(&a, n, &p, 1, 0);
    }
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(a[2], "three");
    // NULL strings grow the array by empty slots.
    n = strarrayappend(&a, n, nullptr, 2, 0);
    ASSERT_EQ(n, 5);
    EXPECT_STREQ(a[0], "one");
    EXPECT_EQ(a[3], nullptr);
    EXPECT_EQ(a[4], nullptr);
    // Nothing equal: unchanged.
    EXPECT_EQ(strarrayremove(&a, &n, "four", 0), 5);
    // The last element moves into the freed slot.
    EXPECT_EQ(strarrayremove(&a, &n, "ONE", 1), 4);
    EXPECT_EQ(n, 4);
    // a[0] is null because the element moved into it was one of the empty slots.
    EXPECT_EQ(a[0], nullptr);
    strarrayfree(&a, n);
    EXPECT_EQ(a, nullptr);

    char* p = (char*)"only";
    n = strarrayappend(&a, 0, &p, 1, 0);
    // Removing the only element frees the array and sets the holder to null.
    EXPECT_EQ(strarrayremove(&a, &n, "only", 0), 0);
    EXPECT_EQ(a, nullptr);
}

TEST(StringArray, AppendCapAndAlloc) {
    char** a = nullptr;
    const char* src[] = {"a", "b", "c", "d"};
    // A cap of 2 stops the four-element append at two.
    int n = strarrayappend(&a, 0, (char**)src, 4, 2);
    EXPECT_EQ(n, 2);
    // A cap of -1, a count of 0, and a null holder each add nothing.
    EXPECT_EQ(strarrayappend(&a, n, (char**)src, 1, -1), 2);
    EXPECT_EQ(strarrayappend(&a, n, (char**)src, 0, 0), 2);
    EXPECT_EQ(strarrayappend(nullptr, n, (char**)src, 1, 0), 0);
    strarrayfree(&a, n);

    ASSERT_NE(strarrayalloc(&a, 3, 4), nullptr);
    // strarrayalloc fills each slot with an empty string and refuses a count of 0.
    EXPECT_STREQ(a[1], "");
    strarrayfree(&a, 3);
    EXPECT_EQ(strarrayalloc(&a, 0, 4), nullptr);
}

// Backward searches answer the 1-based start of the last match: "bc" last starts at 5 in "abcabc",
// and "aa" at 2 in "aaa". The i variants ignore ASCII case. Searching for character 0 gives 0
// forward, but 4 backward, the terminator's position. A needle longer than the text and an empty
// needle or set answer 0.
TEST(Search, Positions) {
    struct Case {
        int32_t got, want;
    } cases[] = {
        {findchr("abc", 0), 0},           {findchr(nullptr, 'a'), 0},
        {findchr("abcb", 'b'), 2},        {findchri("abC", 'c'), 3},
        {findchrrev("abc", 0), 4},        {findchrrev("abcb", 'b'), 4},
        {findchrrev("abc", 'z'), 0},      {findset("hello", "ol"), 3},
        {findset("hello", ""), 0},        {findset2("", "a"), 0},
        {findseti("HELLO", "l"), 3},      {findsetrev("hello", "lh"), 4},
        {findsetrevi("HELLO", "h"), 1},   {findstr("abcabc", "bc"), 2},
        {findstrrev("abcabc", "bc"), 5},  {findstri("ab", "abc"), 0},
        {findstr("abc", ""), 0},          {findstri("xABcx", "abC"), 2},
        {findstrrevi("abcABC", "bc"), 5}, {findstrrev("aaa", "aa"), 2},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(Search, CountsAndBrackets) {
    EXPECT_EQ(countchar("banana", 'a'), 3);
    EXPECT_EQ(countchar(nullptr, 'a'), 0);
    // With a backslash in the set, a doubled backslash counts once. Here "a\\b" has one, three
    // backslashes count two, and "ABab\" counts A, a and the backslash as three.
    EXPECT_EQ(countset("a\\\\b", "\\"), 1);
    EXPECT_EQ(countset("a\\\\b", "ab"), 2);
    EXPECT_EQ(countset("\\\\\\", "\\"), 2);
    EXPECT_EQ(countseti("ABab\\", "a\\"), 3);
    // bracketbalance answers the opens minus the closes: two minus one is 1.
    EXPECT_EQ(bracketbalance("{{}", "{", "}"), 1);
    EXPECT_EQ(bracketbalance("", "{", "}"), 0);
    // In "{a{b}c}d" the brace that closes the first one is the seventh character; an unclosed
    // brace answers -1, and empty text answers -3.
    EXPECT_EQ(matchbracket("{a{b}c}d", '{', '}'), 7);
    EXPECT_EQ(matchbracket("{a", '{', '}'), -1);
    EXPECT_EQ(matchbracket("x{}", '{', '}'), 1);
    EXPECT_EQ(matchbracket("", '{', '}'), -3);
    EXPECT_EQ(matchbalance("{{}", '{', '}'), 0);
    EXPECT_EQ(matchbalance("{}}", '{', '}'), 2);
    EXPECT_EQ(boundedlen("abcdef", 3), 3);
    EXPECT_EQ(boundedlen(nullptr, 3), 0);
    EXPECT_EQ(boundedlen2("", 3), 0);
    EXPECT_EQ(boundedlen2("ab", 0), 0);
}

// isspacechar accepts tab, LF, CR and space but not vertical tab.
TEST(Search, CharacterTests) {
    EXPECT_EQ(isspacechar('\t') + isspacechar('\n') + isspacechar('\r') + isspacechar(' '), 4);
    EXPECT_EQ(isspacechar('\v'), 0);
    // isallalnum answers 1 for an empty string.
    EXPECT_EQ(isallalnum(""), 1);
    EXPECT_EQ(isallalnum("ab1"), 1);
    EXPECT_EQ(isallalnum("ab 1"), 0);
    EXPECT_EQ(isallalpha("ab1"), 0);
    // isoperatorchar looks only at the first character.
    EXPECT_EQ(isoperatorchar("=x"), 1);
    EXPECT_EQ(isoperatorchar("x="), 0);
    EXPECT_EQ(isoperatorchar(""), 0);
    EXPECT_EQ(isoperatorchar(nullptr), 0);
    EXPECT_EQ(upperchar('a'), 'A');
    EXPECT_EQ(lowerchar('Z'), 'z');
    // upperchar leaves byte 0xE9 unchanged.
    EXPECT_EQ(upperchar('\xE9'), '\xE9');
}

// The text is copied into a 64-byte local buffer so the in-place editors can change it, and the
// answer becomes a std::string before that buffer goes away. Inputs must stay under 64 bytes.
static std::string edit(const char* text, char* (*fn)(char*, const char*), const char* set) {
    char buf[64];
    strcpy(buf, text);
    return fn(buf, set);
}

TEST(Edit, Trims) {
    EXPECT_EQ(edit("  ab  ", trimset, " "), "ab");
    EXPECT_EQ(edit("xxxx", trimset, "x"), "");
    EXPECT_EQ(edit("xxxx", rtrimset, "x"), "");
    EXPECT_EQ(edit("xyabyx", ltrimset, "xy"), "abyx");
    EXPECT_EQ(edit("xyabyx", rtrimset, "xy"), "xyab");
    // dropfirstinset and droplastinset remove just one character, even when the next one is in the
    // set too.
    EXPECT_EQ(edit("xab", dropfirstinset, "xy"), "ab");
    EXPECT_EQ(edit("xxab", dropfirstinset, "x"), "xab");
    EXPECT_EQ(edit("abyy", droplastinset, "y"), "aby");
    EXPECT_EQ(edit("a,b;c", [](char* t, const char* s) { return replset(t, s, '-'); }, ",;"), "a-b-c");
    // A replacement of 0 deletes the matched characters instead of replacing them.
    EXPECT_EQ(edit("a,b;c", [](char* t, const char* s) { return replset(t, s, 0); }, ",;"), "abc");
    char b[16] = "--ab--";
    // These three calls edit b in place one after another, so each starts from the previous
    // answer.
    EXPECT_STREQ(ltrimchar(b, '-'), "ab--");
    EXPECT_STREQ(rtrimchar(b, '-'), "ab");
    EXPECT_STREQ(replchr(b, 'a', 'z'), "zb");
}

TEST(Edit, ShiftAndCollapse) {
    char a[16] = "abcdef";
    EXPECT_STREQ(strshiftleft(a, 2, 0), "cdef");
    char b[16] = "abcdef";
    // A fill other than 0 pads the end, so the length stays the same.
    EXPECT_STREQ(strshiftleft(b, 2, '.'), "cdef..");
    char c[16] = "abc";
    EXPECT_STREQ(strshiftleft(c, 3, 0), "");
    char d[16] = "abc";
    EXPECT_STREQ(strshiftleft(d, 3, '*'), "***");
    char e[16] = "ab";
    // A shift longer than the string leaves it unchanged.
    EXPECT_STREQ(strshiftleft(e, 3, 0), "ab");
    char f[16] = "aaa";
    EXPECT_STREQ(collapsedoubles(f, 'a'), "aa");
    char g[16] = "aaaab";
    // Each pair becomes one character: "aaaa" gives "aa", and the odd third 'a' in "aaa" is kept.
    EXPECT_STREQ(collapsedoubles(g, 'a'), "aab");
}

TEST(Misc, ItoaBase) {
    char buf[42];
    EXPECT_STREQ(itoabase(-255, buf, 42, 16), "-ff");
    EXPECT_STREQ(itoabase(0, buf, 42, 10), "0");
    // A size of 31 or a base of 33 gives an empty string.
    EXPECT_STREQ(itoabase(5, buf, 31, 10), "");
    EXPECT_STREQ(itoabase(5, buf, 42, 33), "");
    // INT32_MIN comes out in full as -2147483648.
    EXPECT_STREQ(itoabase(-2147483647 - 1, buf, 42, 10), "-2147483648");
    int x = 1, y = 2;
    swapint(&x, &y);
    EXPECT_EQ(x * 10 + y, 21);
}
