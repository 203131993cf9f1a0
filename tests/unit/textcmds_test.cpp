// The string ensemble and the text commands beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/hashtable.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/varaccess.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// What one script run left behind: its code, the interpreter result and the ::errorMsg value.
struct Outcome {
    int code;
    std::string result;
    std::string msg;  // ::errorMsg after the run
};

// A case: the script, its code, its result (NULL: not checked) and the
// message it reports (NULL: none expected, so ::errorMsg stays empty).
struct TextCmdCase {
    const char* script;
    int code;
    const char* result;
    const char* msg = nullptr;
};

// Verbose is off during each test and restored afterward; messages are read from ::errorMsg, not
// the console.
struct Text : InterpTest {
    int16_t saved_verbose = 0;
    void SetUp() override {
        InterpTest::SetUp();
        saved_verbose = _opt_verbose;
        _opt_verbose = 0;
    }
    void TearDown() override {
        InterpTest::TearDown();
        _opt_verbose = saved_verbose;
    }
    Outcome run(const std::string& script) {
        // ::errorMsg is emptied first, so msg holds only this run's message; stdout is captured to
        // keep the console quiet.
        oxlinSetVar(&in, "::errorMsg", "", -1);
        Outcome r{0, "", ""};
        capture_stdout([&] { r.code = oxlinEval(&in, script.c_str()); });
        r.result = in.result ? in.result : "";
        r.msg = get("::errorMsg");
        return r;
    }
    void check(const std::vector<TextCmdCase>& cases) {
        for (const TextCmdCase& c : cases) {
            SCOPED_TRACE(c.script);
            Outcome r = run(c.script);
            EXPECT_EQ(r.code, c.code);
            if (c.result) {
                EXPECT_EQ(r.result, c.result);
            }
            // Code 6 cases skip the message check; a null expected result skips the result check.
            if (c.code != 6) {
                EXPECT_EQ(r.msg, c.msg ? c.msg : "");
            }
        }
    }
    void set(const char* name, const char* value) { ASSERT_EQ(oxlinSetVar(&in, name, value, -1), 0); }
    std::string get(const char* name) {
        OxlinVar* v = oxlinGetVar(&in, name, -1);
        return v ? (v->val ? v->val : "") : "<none>";
    }
    std::string element(const char* array, const char* key) {
        const char* out = nullptr;
        if (!oxlinGetArrayItem(&in, array, key, &out, 0)) return "<none>";
        return out ? out : "";
    }
};

// Each subcommand needs a minimum word count and answers 6 below it. An unknown subcommand answers
// 6 up to three words after "string", but from four words on it answers 1 with "Unhandled
// command".
TEST_F(Text, EnsembleWordCountsAndUnknownSubcommands) {
    check({
        {"string", 6, nullptr},
        {"string length", 6, nullptr},
        {"string index abc", 6, nullptr},
        {"string equal abc", 6, nullptr},
        {"string to_wchar abc", 6, nullptr},
        {"string mids abcdef", 6, nullptr},
        {"string toarray abc", 6, nullptr},
        {"string replace a b", 6, nullptr},
        {"string range abc 1", 6, nullptr},
        {"string bogus a", 6, nullptr},
        {"string bogus a b", 6, nullptr},
        {"string bogus a b c", 1, nullptr, "string bogus: Unhandled command\r\n"},
        // Subcommand names are compared without regard to case.
        {"string LENGTH abc", 0, "3"},
        {"string ToUpper abc", 0, "ABC"},
    });
}

// totitle uppercases the first letter, lowercases the rest and keeps leading blanks. initcaps
// uppercases a letter after a character that is neither a letter nor a digit: "o'neil-smith 2nd"
// gives "O'Neil-Smith 2nd". The byte 0xE9 is left as it is.
TEST_F(Text, CaseConversion) {
    check({
        {"string tolower ABC", 0, "abc"},
        {"string toupper abC1", 0, "ABC1"},
        {"string totitle {  hELLO wORLD}", 0, "  Hello world"},
        {"string totitle {}", 0, ""},
        {"string initcaps {o'neil-smith 2nd}", 0, "O'Neil-Smith 2nd"},
        {"string initcaps {}", 0, ""},
        {"string initcaps {ab--cd}", 0, "Ab--Cd"},
        // Only the ASCII letters change.
        {"string toupper \xe9x", 0, "\xe9X"},
        {"tolower AbC", 0, "abc"},
        {"toupper AbC", 0, "ABC"},
        {"tolower", 6, nullptr},
    });
}

// "-var" may come before or after the name, and the edit is written back. When no variable has
// that name, the words are treated as text: "string tolower -var nosuch" answers "-var", and
// "string toupper nosuch -var" answers "NOSUCH".
TEST_F(Text, CaseConversionOnVariables) {
    set("v", "ABC");
    EXPECT_EQ(run("string tolower -var v").result, "abc");
    EXPECT_EQ(get("v"), "abc");
    // The name of tolower follows -var; no such variable leaves -var the text.
    EXPECT_EQ(run("string tolower -var nosuch").result, "-var");
    EXPECT_EQ(run("string tolower v").result, "v");

    set("w", "mixed Case");
    EXPECT_EQ(run("string toupper w -var").result, "MIXED CASE");
    EXPECT_EQ(get("w"), "MIXED CASE");
    EXPECT_EQ(run("string totitle w -var").result, "Mixed case");
    EXPECT_EQ(run("string initcaps w -var").result, "Mixed Case");
    EXPECT_EQ(get("w"), "Mixed Case");
    // With three words -var is the text itself.
    EXPECT_EQ(run("string toupper -var").result, "-VAR");
    EXPECT_EQ(run("string toupper nosuch -var").result, "NOSUCH");
}

// Setting link->parent makes "link" forward to "target". The parent is cleared before target is
// read, so that check sees target's own value, which proves the edit landed there, and the link
// does not carry into the next row.
TEST_F(Text, InPlaceEditsReachLinks) {
    // Every in-place edit of a linked plain variable reaches the link's target.
    struct Row {
        const char* script;
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {"string toupper link -var", "abc", "ABC"},
        {"string trim link x -var", "xABCx", "ABC"},
        {"string trimleft link x -var", "xABCx", "ABCx"},
        {"trim link x -var", "xABCx", "ABC"},
        {"trim link {} -var", " ABC\t", "ABC"},
        {"map {a b} link", "aaa", "bbb"},
        {"replacechar link - _", "a-b-c", "a_b_c"},
        {"replacechar link - {}", "a-b-c", "abc"},
        {"trimprefix link pre", "prefix", "fix"},
        {"trimsuffix link .txt", "name.txt", "name"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        set("target", row.before);
        set("link", row.before);
        OxlinVar* link = oxlinGetVar(&in, "link", -1);
        link->parent = oxlinGetVar(&in, "target", -1);
        EXPECT_EQ(run(row.script).code, 0);
        EXPECT_EQ(get("link"), row.after);
        link->parent = nullptr;
        EXPECT_EQ(get("target"), row.after);
    }
}

// A parent array plus a subscript forwards the link to arr(k): the reversed text lands in that
// element, and "arr" stays an array.
TEST_F(Text, InPlaceEditOfElementLinkWritesTheElement) {
    ASSERT_EQ(oxlinSetArrayItem(&in, "arr", "k", "abc", 0, 0, 0), 0);
    set("el", "abc");
    OxlinVar* link = oxlinGetVar(&in, "el", -1);
    OxlinVar* arr = oxlinGetVar(&in, "arr", -1);
    link->parent = arr;
    link->subscript = strdup("k");
    EXPECT_EQ(run("string reverse el -var").result, "cba");
    EXPECT_EQ(element("arr", "k"), "cba");
    EXPECT_EQ(get("arr"), "<array>");
    link->parent = nullptr;
}

// With "-var" and no such variable, the name is measured as text: "nosuch" gives 6, and "-var"
// alone gives 4. An empty text is alphabetic. An index past either end fails, while a non-numeric
// index acts as 0.
TEST_F(Text, MeasuresAndTests) {
    set("v", "hello");
    check({
        {"string length abc", 0, "3"},
        {"string length {}", 0, "0"},
        {"string length v -var", 0, "5"},
        {"string length nosuch -var", 0, "6"},
        {"string length -var", 0, "4"},
        {"string isempty {}", 0, "1"},
        {"string isempty { }", 0, "0"},
        {"string is_alpha {}", 0, "1"},
        {"string is_alpha ab1", 0, "0"},
        {"string is_alpha aBc", 0, "1"},
        {"string is_alnum ab1", 0, "1"},
        {"string is_alnum {a b}", 0, "0"},
        {"string is_alnum \xe9", 0, "0"},
        {"string equal abc abc", 0, "1"},
        {"string equal abc ABC", 0, "0"},
        {"string equal {} {}", 0, "1"},
        {"string equal v hello -var", 0, "1"},
        {"string equal v hello", 0, "0"},
        {"string index abc 1", 0, "b"},
        {"string index abc 0", 0, "a"},
        {"string index v 4 -var", 0, "o"},
        {"string index abc 3", 1, nullptr, "string index: Invalid argument\r\n"},
        {"string index abc -1", 1, nullptr, "string index: Invalid argument\r\n"},
        {"string index {} 0", 1, nullptr, "string index: Invalid argument\r\n"},
        {"string index abc x", 0, "a"},
        {"len abc", 0, "3"},
        {"len {}", 0, "0"},
        {"len", 6, nullptr},
    });
}

// The set is characters in any order, so "yx" strips both ends of "xyabyx". An explicit empty set
// still trims whitespace for trim, but trimleft and trimright leave the text unchanged with it.
TEST_F(Text, TrimSubcommands) {
    check({
        {"string trim {  ab  }", 0, "ab"},
        {"string trim xxabxx x", 0, "ab"},
        {"string trim {  ab  } {}", 0, "ab"},
        {"string trim xyabyx yx", 0, "ab"},
        {"string trimleft {  ab  }", 0, "ab  "},
        {"string trimleft {  ab} {}", 0, "  ab"},
        {"string trimleft xxab x", 0, "ab"},
        {"string trimright {ab  }", 0, "ab"},
        {"string trimright {ab  } {}", 0, "ab  "},
        {"string trimright abxx x", 0, "ab"},
        {"string trim xxxx x", 0, ""},
        {"string trim {} x", 0, ""},
    });
}

TEST_F(Text, TrimSubcommandsOnVariables) {
    set("v", "xxhixx");
    EXPECT_EQ(run("string trim v x -var").result, "hi");
    EXPECT_EQ(get("v"), "hi");
    // With -var right after the name, -var is also the set.
    set("v", "-var-hi-rav");
    EXPECT_EQ(run("string trim v -var").result, "hi");
    EXPECT_EQ(get("v"), "hi");
    set("v", "..hi..");
    EXPECT_EQ(run("string trimleft v . -var").result, "hi..");
    EXPECT_EQ(run("string trimright v . -var").result, "hi");
    EXPECT_EQ(get("v"), "hi");
}

// repeat copies only the first character ("ab 3" gives "aaa"), repeats once with no count, and
// gives "" for a count of 0 or less or one that is not a number. The separator goes only between
// copies. replace is case-sensitive and does nothing with an empty search. A "-glob" word in any
// case suppresses the replacement, while other words are ignored.
TEST_F(Text, RepeatReverseReplace) {
    check({
        {"string repeat { } 8", 0, "        "},
        {"string repeat ab 3", 0, "aaa"},
        {"string repeat x", 0, "x"},
        {"string repeat x 3 ,", 0, "x,x,x"},
        {"string repeat x 3 {, }", 0, "x, x, x"},
        {"string repeat x 1 ,", 0, "x"},
        {"string repeat x 3 {}", 0, "xxx"},
        {"string repeat x -2", 0, ""},
        {"string repeat x 0 ,", 0, ""},
        {"string repeat x abc", 0, ""},
        {"string repeat {} 3", 0, ""},
        {"string reverse abc", 0, "cba"},
        {"string reverse ab", 0, "ba"},
        {"string reverse {}", 0, ""},
        {"string replace 3-1-2 - +", 0, "3+1+2"},
        {"string replace 3-1-2 - + -GLOB", 0, "3-1-2"},
        {"string replace 3-1-2 - + x -glob", 0, "3-1-2"},
        {"string replace 3-1-2 - + -other", 0, "3+1+2"},
        {"string replace aaa a {}", 0, ""},
        {"string replace abc {} x", 0, "abc"},
        {"string replace abab ab xyz", 0, "xyzxyz"},
        {"string replace {} a b", 0, ""},
        {"string replace aBc b x", 0, "aBc"},
    });
    set("v", "hello");
    EXPECT_EQ(run("string reverse v -var").result, "olleh");
    EXPECT_EQ(get("v"), "olleh");
}

// A stop past the end is clamped, and a start past the stop gives "". "end" is matched in any
// case. A negative start or stop fails, and the message quotes the value.
TEST_F(Text, Range) {
    check({
        {"string range abcdef 1 3", 0, "bcd"},
        {"string range abcdef 2 end", 0, "cdef"},
        {"string range abcdef 2 END", 0, "cdef"},
        {"string range abcdef 4 2", 0, ""},
        {"string range abcdef 0 end-1", 0, "a"},
        {"string range abcdef 3 100", 0, "def"},
        {"string range abcdef 6 end", 0, ""},
        {"string range abcdef 5 5", 0, "f"},
        {"string range {} 0 end", 0, ""},
        {"string range abcdef -1 2", 1, nullptr, "string: Invalid argument '-1'\r\n"},
        {"string range abcdef 0 -2", 1, nullptr, "string: Invalid argument '-2'\r\n"},
    });
}

// Subcommands handed to a standalone command take that command's name in their messages, such as
// "mids:" instead of "string".
TEST_F(Text, ForwardedSubcommandsSpeakAsTheirCommand) {
    check({
        {"string mids abcdef 2 3", 0, "bcd"},
        {"string left abc 2", 0, "ab"},
        {"string right abcdef 2", 0, "ef"},
        {"string match a*c ABC -nocase", 0, "1"},
        {"string map {a b} aaa", 0, "bbb"},
        {"string slice abcd 2", 0, "ab"},
        {"string slice abcd", 6, nullptr},
        {"string mids abcdef 9", 1, nullptr,
         "mids: Start position 9 is < 1 or > string length of 6\r\n"},
    });
}

// Fields are split at each line feed, so a carriage return stays in its field and blank lines give
// empty fields. Keys start at "0", the count is the result, and a final line feed adds no field.
// An array that already exists is refused.
TEST_F(Text, ToarraySplitsAtLineFeeds) {
    Outcome r = run("string toarray {a\nb\r\n\nc} arr");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.result, "4");
    EXPECT_EQ(element("arr", "0"), "a");
    EXPECT_EQ(element("arr", "1"), "b\r");
    EXPECT_EQ(element("arr", "2"), "");
    EXPECT_EQ(element("arr", "3"), "c");
    check({
        {"string toarray x arr", 1, nullptr, "string toarray: Array 'arr' exists\r\n"},
        {"string toarray {line\n} one", 0, "1"},
        // No fields: nothing is set and the code is 1.
        {"string toarray {} none", 1, "0"},
    });
    EXPECT_EQ(element("one", "0"), "line");
    EXPECT_EQ(get("none"), "<none>");
}

// Each byte becomes a two-byte little-endian unit, followed by a two-byte terminator, and the
// variable is marked changed. When the word names a variable, its value is converted. An empty
// text or an empty variable fails.
TEST_F(Text, ToWcharStoresUtf16Units) {
    oxlinSetResult(&in, "kept", 0);
    ASSERT_EQ(oxlinEval(&in, "string to_wchar A\xe9 w"), 0);
    OxlinVar* w = oxlinGetVar(&in, "w", -1);
    ASSERT_TRUE(w && w->val);
    const unsigned char expected[] = {'A', 0, 0xe9, 0, 0, 0};
    EXPECT_EQ(memcmp(w->val, expected, sizeof expected), 0);
    EXPECT_TRUE(w->changed);

    set("src", "hi");
    ASSERT_EQ(oxlinEval(&in, "string to_wchar src w"), 0);
    w = oxlinGetVar(&in, "w", -1);
    const unsigned char hi[] = {'h', 0, 'i', 0, 0, 0};
    EXPECT_EQ(memcmp(w->val, hi, sizeof hi), 0);

    check({{"string to_wchar {} w", 1, nullptr, "to_wchar: Error getting string length\r\n"}});
    set("empty", "");
    check({{"string to_wchar empty w", 1, nullptr, "to_wchar: Error getting string length\r\n"}});
}

// Inside a proc the global g is not visible, so the letter "g" itself is converted; at the top
// level g's value "xyz" is. Reading the wide value back as text gives its first byte.
TEST_F(Text, ToWcharLooksInTheCurrentFrameOnly) {
    set("g", "xyz");
    ASSERT_EQ(oxlinEval(&in, "proc p {} { string to_wchar g w; string index $w 0 }"), 0);
    EXPECT_EQ(run("p").result, "g");
    EXPECT_EQ(run("string to_wchar g w; string index $w 0").result, "x");
}

// Start counts from 1, so "2 3" gives "bcd", although 0 is also accepted. A start beyond the
// length or below 0 fails, and the message shows both numbers. A length of 0 or less gives "". An
// empty text or a missing -var variable fails with "Invalid argument".
TEST_F(Text, Mids) {
    set("v", "hello");
    check({
        {"mids abcdef 2 3", 0, "bcd"},
        {"mids abcdef 0 2", 0, "ab"},
        {"mids abcdef 3", 0, "cdef"},
        {"mids abcdef 6", 0, "f"},
        {"mids abcdef 5 10", 0, "ef"},
        {"mids abcdef 2 -3", 0, ""},
        {"mids abcdef 2 0", 0, ""},
        {"mids abcdef 7", 1, nullptr, "mids: Start position 7 is < 1 or > string length of 6\r\n"},
        {"mids abcdef -1", 1, nullptr, "mids: Start position -1 is < 1 or > string length of 6\r\n"},
        {"mids {} 1", 1, nullptr, "mids : Invalid argument\r\n"},
        {"mids v 2 -var", 0, "ello"},
        {"mids v 2 2 -var", 0, "el"},
        {"mids nosuch 2 -var", 1, nullptr, "mids nosuch: Invalid argument\r\n"},
        {"mids abc", 6, nullptr},
    });
}

// Counts beyond the length are clamped, and negative counts give "". Unlike mids, a missing -var
// variable gives "". An extra word that is not -var makes left answer "".
TEST_F(Text, LeftAndRight) {
    set("v", "hello");
    check({
        {"left abc 5", 0, "abc"},
        {"left abc 2", 0, "ab"},
        {"left abc 0", 0, ""},
        {"left abc -1", 0, ""},
        {"left v 2 -var", 0, "he"},
        {"left nosuch 2 -var", 0, ""},
        {"left abc 2 x", 0, ""},
        {"right abcdef 2", 0, "ef"},
        {"right abcdef -1", 0, ""},
        {"right abc 9", 0, "abc"},
        {"right abc 3", 0, "abc"},
        {"right v 3 -var", 0, "llo"},
        {"right {} 3", 0, ""},
        {"left abc", 6, nullptr},
        {"right abc", 6, nullptr},
    });
}

// Stops are column numbers within each line: "2 4" cuts "abcdef" into ab, cd and ef. Stops must
// rise, and with no stops the text comes back whole.
TEST_F(Text, Slice) {
    check({
        {"slice {abcdef\nghijkl\n} 2 4", 0, "ab cd ef gh ij kl"},
        {"slice {abcdef\nghijkl} 2 4", 0, "ab cd ef gh ij"},
        {"slice {abcdef\nghijkl} 4 2", 1, nullptr, "slice: stop value 2 out of sequence\r\n"},
        {"slice abc", 0, "abc"},
        {"slice {} 2", 0, ""},
        // Leading blanks are skipped, trailing ones removed; fields that
        // keep a blank or a tab are braced, empty ones are {}.
        {"slice {ab   cdef  g} 3 7 9", 0, "ab cd ef"},
        {"slice {a b cdef} 4", 0, "{a b}"},
        {"slice {   x} 2", 0, "{}"},
        // Carriage returns take a column but are not kept.
        {"slice {ab\r\ncd\r\n} 3", 0, "ab cd"},
        // Before the last stop is reached the rest of the text is a field.
        {"slice abc 2 5", 0, "ab c"},
        {"slice", 6, nullptr},
    });
}

// -nocase is recognized in any case, before or after the pattern. An unknown switch or a missing
// text answers 6.
TEST_F(Text, Match) {
    check({
        {"match a*c ABC -nocase", 0, "1"},
        {"match -nocase a*c ABC", 0, "1"},
        {"match -NOCASE a*c ABC", 0, "1"},
        {"match a*c ABC", 0, "0"},
        {"match a?c abc", 0, "1"},
        {"match a?c abbc", 0, "0"},
        {"match * {}", 0, "1"},
        {"match -x abc", 6, nullptr},
        {"match a*c", 6, nullptr},
    });
}

// Pairs are tried in order at each position, and the first key that matches wins: {a 1 ab 2} turns
// "ab" into "1b", while {ab 2 a 1} gives "2". An odd or empty list, or an empty key, fails; the
// message gives the count or the key's position.
TEST_F(Text, Map) {
    check({
        {"map {a 1 ab 2} ab", 0, "1b"},
        {"map {ab 2 a 1} ab", 0, "2"},
        {"map {ab {}} cabd", 0, "cd"},
        {"map -nocase {a x} AbA", 0, "xbx"},
        {"map -NOCASE {a x} AbA", 0, "xbx"},
        {"map {a x} AbA", 0, "AbA"},
        {"map {a x} {}", 0, ""},
        {"map a x", 1, nullptr, "map: Error unpaired arglist: 'a...' argcount: 1\r\n"},
        {"map {} x", 1, nullptr, "map: Error unpaired arglist: '...' argcount: 0\r\n"},
        {"map {{} x} abc", 1, nullptr, "map: Error list lvalue 0 is empty: {}\r\n"},
        {"map {a b {} c} abc", 1, nullptr, "map: Error list lvalue 2 is empty: {}\r\n"},
        {"map a", 6, nullptr},
    });
    // The mapping quoted in the message stops after 25 characters.
    Outcome r = run("map {k1 v1 k2 v2 k3 v3 k4 v4 k5} x");
    // The quoted mapping keeps 25 characters and then adds "...".
    EXPECT_EQ(r.msg, "map: Error unpaired arglist: 'k1 v1 k2 v2 k3 v3 k4 v4 k...' argcount: 9\r\n");
}

// When the second word names a variable, map writes the mapped text back into it, even when that
// text is empty.
TEST_F(Text, MapOnVariable) {
    set("v", "aaa");
    EXPECT_EQ(run("map {a b} v").result, "bbb");
    EXPECT_EQ(get("v"), "bbb");
    EXPECT_EQ(run("map {b {}} v").result, "");
    EXPECT_EQ(get("v"), "");
}

// The result is the number of characters replaced, and an empty replacement deletes them. With
// -mask every character of the search word is a target, so "-," replaces three characters in
// "a-b,c-".
TEST_F(Text, Replacechar) {
    set("v", "a-b-c");
    check({{"replacechar v - _", 0, "2"}});
    EXPECT_EQ(get("v"), "a_b_c");
    set("v", "a-b-c");
    check({{"replacechar v - {}", 0, "2"}});
    EXPECT_EQ(get("v"), "abc");
    set("v", "a-b,c-");
    check({{"replacechar v -, x -mask", 0, "3"}});
    EXPECT_EQ(get("v"), "axbxcx");
    // Without -mask only the first character of the third word counts.
    set("v", "a-b,c");
    check({{"replacechar v -, x", 0, "1"}});
    EXPECT_EQ(get("v"), "axb,c");
    check({
        {"replacechar v {} x", 0, "0"},
        {"replacechar nosuch - _", 1, nullptr, "replacechar: 'nosuch' not found\r\n"},
        {"replacechar v - ", 6, nullptr},
    });
}

// An element name edits that element. A missing element, the bare array or an unbalanced name
// answers 1 with result "0", while an unknown array is "not found". Setting the variable's type to
// stack makes it "not a string", and the type is set back to auto afterward.
TEST_F(Text, ReplacecharOnArrayElements) {
    ASSERT_EQ(oxlinSetArrayItem(&in, "arr", "k", "x-y-z", 0, 0, 0), 0);
    check({{"replacechar arr(k) - +", 0, "2"}});
    EXPECT_EQ(element("arr", "k"), "x+y+z");
    check({
        {"replacechar arr(zz) - +", 1, "0", "replacechar: Error processing array element 'arr(zz)'\r\n"},
        {"replacechar arr - +", 1, "0", "replacechar: Error processing array element 'arr'\r\n"},
        {"replacechar {arr(k} - +", 1, "0", "replacechar: Error processing array element 'arr(k'\r\n"},
        {"replacechar nosuch(k) - +", 1, nullptr, "replacechar: 'nosuch(k)' not found\r\n"},
    });
    set("s", "");
    oxlinGetVar(&in, "s", -1)->type = OXLIN_VAR_STACK;
    check({{"replacechar s - +", 1, nullptr, "replacechar: Variable 's' is not a string\r\n"}});
    oxlinGetVar(&in, "s", -1)->type = OXLIN_VAR_AUTO;
}

// The result is the number of characters removed, and the variable changes only when it matches.
// Matching is case-sensitive unless -nocase is given. An empty prefix, or a prefix longer than the
// value, removes nothing.
TEST_F(Text, TrimprefixAndTrimsuffix) {
    set("v", "prefix-rest");
    check({{"trimprefix v prefix-", 0, "7"}});
    EXPECT_EQ(get("v"), "rest");
    set("v", "prefix-rest");
    check({
        {"trimprefix v PREFIX-", 0, "0"},
        {"trimprefix v PREFIX- -nocase", 0, "7"},
        {"trimprefix v {}", 0, "0"},
        {"trimprefix v restless", 0, "0"},
        {"trimprefix nosuch x", 1, nullptr, "trimprefix: nosuch not found\r\n"},
        {"trimprefix v", 6, nullptr},
    });
    EXPECT_EQ(get("v"), "rest");

    set("f", "name.txt");
    check({{"trimsuffix f .txt", 0, "4"}});
    EXPECT_EQ(get("f"), "name");
    set("f", "name.txt");
    check({
        {"trimsuffix f .TXT", 0, "0"},
        {"trimsuffix f {}", 0, "8"},
        {"trimsuffix f .doc", 0, "0"},
        {"trimsuffix f longer.name.txt", 0, "0"},
        {"trimsuffix f .TXT -nocase", 0, "4"},
        {"trimsuffix nosuch x", 1, nullptr, "trimsuffix: nosuch not found\r\n"},
    });
    EXPECT_EQ(get("f"), "name");
}

// The default set is whitespace, including tab, CR and LF. With -var the variable's value is
// trimmed and written back; a missing variable fails.
TEST_F(Text, TrimCommand) {
    check({
        {"trim {  ab \t\r\n}", 0, "ab"},
        {"trim xxabx x", 0, "ab"},
        {"trim {  ab  } {}", 0, "ab"},
        {"trim {}", 0, ""},
        {"trim nosuch -var", 1, nullptr, "trim: Variable 'nosuch' not found\r\n"},
        {"trim", 6, nullptr},
    });
    // The value is trimmed, not the name; the word after the text is the
    // set, -var included.
    set("v", "-hi-");
    EXPECT_EQ(run("trim v -var").result, "hi");
    EXPECT_EQ(get("v"), "hi");
    set("v", "xhix");
    EXPECT_EQ(run("trim v x -var").result, "hi");
    EXPECT_EQ(get("v"), "hi");
    set("v", "  hi  ");
    EXPECT_EQ(run("trim v {} -var").result, "hi");
}

// Digits are cut, not rounded: "-2.75 1" gives "-2.7". With 0 or negative places the point stays
// ("3."), an integer comes back unchanged, and a text that is not a real number fails.
TEST_F(Text, Trunc) {
    check({
        {"trunc 3.14159 2", 0, "3.14"},
        {"trunc 3.14159 0", 0, "3."},
        {"trunc 3.14159 -1", 0, "3."},
        {"trunc 3.1 5", 0, "3.1"},
        {"trunc -2.75 1", 0, "-2.7"},
        {"trunc 42 2", 0, "42"},
        {"trunc abc 2", 1, nullptr, "trunc: Expected real number. Got abc\r\n"},
        {"trunc 1.2.3 1", 1, nullptr, "trunc: Expected real number. Got 1.2.3\r\n"},
        {"trunc 3.5", 6, nullptr},
    });
}

// The answer is that many spaces but never fewer than one, so 0, negative counts and non-numbers
// all give one space.
TEST_F(Text, Tab) {
    check({
        {"tab", 0, " "},
        {"tab 4", 0, "    "},
        {"tab 0", 0, " "},
        {"tab -3", 0, " "},
        {"tab x", 0, " "},
    });
}

// Keeps the characters found in the set, or drops them with -exclude. Only lowercase "-nocase" is
// recognized, so "-NOCASE" gives the case-sensitive answer. With -var the variable is read but not
// changed, so v stays "hello".
TEST_F(Text, Filter) {
    set("v", "hello");
    check({
        {"filter {hello world} lo", 0, "llool"},
        {"filter {hello world} lo -exclude", 0, "he wrd"},
        {"filter HeLLo l", 0, ""},
        {"filter HeLLo l -nocase", 0, "LL"},
        {"filter HeLLo L -nocase -exclude", 0, "Heo"},
        {"filter HeLLo l -NOCASE", 0, ""},
        {"filter abc {}", 0, ""},
        {"filter abc {} -exclude", 0, "abc"},
        {"filter v lo -var", 0, "llo"},
        {"filter nosuch x -var", 1, nullptr, "filter: Variable 'nosuch' not found\r\n"},
        {"filter abc", 6, nullptr},
    });
    EXPECT_EQ(get("v"), "hello");
}

}  // namespace
