// Dictionaries: the dictionary text, key paths, the address numbers the
// reports print, and the dictionary variable as the core reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/data/dictcmd.h"
#include "incw/addrnumber.h"
#include "incw/hashtable.h"
#include "interp/blocks.h"
#include "interp/dicttext.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/varaccess.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Each case appends one item to an empty string, so the output is that item's text alone. A null
// item is treated like the empty string and comes out as a pair of braces. An item already in
// braces passes through unchanged.
TEST(DictText, ItemsAreBracedForBlanksAndTabsAndEmptyIsBraces) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"}, {"two words", "{two words}"}, {"tab\there", "{tab\there}"},
        {"", "{}"},         {nullptr, "{}"},             {"{x}", "{x}"},
    };
    for (const Case& c : cases) {
        std::string out;
        oxlinAppendDictItem(out, c.in);
        // The streamed note names the input so a failure shows which case broke, with "NULL"
        // marking the null-pointer case.
        EXPECT_EQ(out, c.out) << (c.in ? c.in : "NULL");
    }
}

// A one-key path replaces the value of a key already present, or else appends a new pair. A longer
// path builds nested text for keys that are absent. Text with an odd number of words, at the top
// or at any level the path enters, makes the call return 0.
TEST(DictText, SetPathFollowsReplacesAndAppends) {
    struct Case {
        const char* text;
        std::vector<std::string> keys;
        const char* value;
        const char* out;  // NULL: refused
    } cases[] = {
        {"x 0 y 2", {"x"}, "1", "x 1 y 2"},
        {"x 1 y 2", {"z", "w"}, "5", "x 1 y 2 z {w 5}"},
        {"", {"b", "c"}, "1", "b {c 1}"},
        {"a {b 1} a {b 2}", {"a", "b"}, "9", "a {b 9} a {b 2}"},  // the first equal key only
        {"A 1", {"a"}, "2", "A 1 a 2"},                             // byte for byte
        {"k {}", {"k", "j"}, "v", "k {j v}"},
        {"k v", {"k"}, "", "k {}"},
        {"x 0 y", {"x"}, "1", nullptr},
        {"x {p q r}", {"x", "p"}, "1", nullptr},  // an odd level further down
    };
    for (const Case& c : cases) {
        std::vector<char*> keys;
        // The keys are copied into held so that data() yields writable char pointers that stay
        // alive for the whole call; the const case strings cannot give those.
        std::vector<std::string> held = c.keys;
        for (std::string& k : held) keys.push_back(k.data());
        std::string out;
        // The call returns 1 with the new text in out, or 0 on refusal, and out is not checked
        // when the call refuses.
        int ok = oxlinDictSetPath(c.text, keys.data(), (int32_t)keys.size(), c.value, out);
        SCOPED_TRACE(c.text);
        if (!c.out) {
            EXPECT_EQ(ok, 0);
        } else {
            EXPECT_EQ(ok, 1);
            EXPECT_EQ(out, c.out);
        }
    }
}

// Each key and the value get the same bracing as single items, and every deeper level wraps the
// rest. With three keys, "x y" becomes {x y}, the empty key pairs it as {{} {x y}}, that pair is
// braced again under {c d}, and the whole pair sits under b.
TEST(DictText, NestedTextBracesEachWord) {
    std::string k1("b"), k2("c d"), k3("");
    char* keys[] = {k1.data(), k2.data(), k3.data()};
    // A count of 1 uses only the first key, so no nesting appears.
    EXPECT_EQ(oxlinDictNestedText(keys, 1, "1"), "b 1");
    EXPECT_EQ(oxlinDictNestedText(keys, 3, "x y"), "b {{c d} {{} {x y}}}");
}

// Gives every pointer the same number, so the test can tell when the installed numbering hook is
// the one answering.
uint32_t numbered_by_test(const void*) { return 77; }

// With no hook, addressnumber gives 0 for null and distinct nonzero numbers for distinct
// addresses. It repeats a number for the same address and never returns the raw address value. A
// hook takes over non-null pointers while null still gives 0. Clearing the hook brings the earlier
// numbers back.
TEST(AddressNumbers, StandInNumbersAreStableAndNoAddresses) {
    int a = 0, b = 0;
    setaddressnumbering(nullptr);
    EXPECT_EQ(addressnumber(nullptr), 0u);
    uint32_t na = addressnumber(&a);
    uint32_t nb = addressnumber(&b);
    EXPECT_NE(na, 0u);
    EXPECT_NE(na, nb);
    EXPECT_EQ(addressnumber(&a), na);
    EXPECT_NE(na, (uint32_t)(uintptr_t)&a);
    setaddressnumbering(numbered_by_test);
    EXPECT_EQ(addressnumber(&a), 77u);
    EXPECT_EQ(addressnumber(nullptr), 0u);
    setaddressnumbering(nullptr);
    EXPECT_EQ(addressnumber(&a), na);
    // The test leaves oxlinAddressOfRecord installed as the hook for whatever runs after it.
    setaddressnumbering(oxlinAddressOfRecord);
}

struct ReportNumbers : InterpTest {};

// Under the interpreter fixture, addressnumber agrees with oxlinAddressOfRecord and keeps one
// number per address. The numbers are at least 0x10000, and oxlinBlockResolve refuses such a
// number.
TEST_F(ReportNumbers, AnInterpreterShowsTheRegistrysNumbersWhichNameNoBlock) {
    int a = 0, b = 0;
    uint32_t na = addressnumber(&a);
    EXPECT_EQ(na, oxlinAddressOfRecord(&a));
    EXPECT_EQ(addressnumber(&a), na);
    EXPECT_NE(addressnumber(&b), na);
    EXPECT_GE(na, 0x10000u);
    OxlinSpan span;
    EXPECT_FALSE(oxlinBlockResolve(na, 0, &span));
}

struct DictVariables : InterpTest {};

// The dict variable's val field holds only "<dict>", and its content lives in a table whose size()
// reports 100. oxlinVarText rebuilds the key-value text in insertion order into a string the
// caller must free.
TEST_F(DictVariables, CoreReadsTheTextAndTheHandOverMakesTheTable) {
    ASSERT_EQ(oxlinEval(&in, "set d [dict create z 1 a {two words}]"), OXLIN_OK);
    OxlinVar* d = oxlinGetVar(&in, "d", -1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, OXLIN_VAR_DICT);
    EXPECT_STREQ(d->val, "<dict>");
    ASSERT_NE(d->table, nullptr);
    EXPECT_EQ(d->table->size(), 100);
    char* text = oxlinVarText(&in, d);
    EXPECT_STREQ(text, "z 1 a {two words}");
    free(text);
    // oxlinDictToList returns null both for a null variable and for a variable that is not a dict.
    EXPECT_EQ(oxlinDictToList(&in, nullptr), nullptr);
    oxlinSetVar(&in, "p", "x", -1);
    EXPECT_EQ(oxlinDictToList(&in, oxlinGetVar(&in, "p", -1)), nullptr);
    // Copying with $d hands r the plain list text rather than a table.
    ASSERT_EQ(oxlinEval(&in, "set r $d"), OXLIN_OK);
    EXPECT_EQ(var("r"), "z 1 a {two words}");
}

// The kind left by the last dict command in a script is still there after eval returns. A later
// set whose words hold no dict still makes an ordinary auto variable. Only a dict command inside
// the same set command makes the new variable a dict.
TEST_F(DictVariables, KindLastsOnlyIntoTheSetOfTheSameCommand) {
    ASSERT_EQ(oxlinEval(&in, "dict set d a 1\ndict unset d a"), OXLIN_OK);
    EXPECT_EQ(in.result_kind, DICT_RESULT_KIND);
    ASSERT_EQ(oxlinEval(&in, "set y 5"), OXLIN_OK);
    EXPECT_EQ(oxlinGetVar(&in, "y", -1)->type, OXLIN_VAR_AUTO);
    EXPECT_EQ(var("y"), "5");
    // A dict in the words of this very set still counts.
    ASSERT_EQ(oxlinEval(&in, "set e [dict create a 1]"), OXLIN_OK);
    EXPECT_EQ(oxlinGetVar(&in, "e", -1)->type, OXLIN_VAR_DICT);
}

// Every key and value the table road answers from must come back from the
// dictionary text as itself; the ordinary ones must be answered.
TEST_F(DictVariables, ItemsCountAsPlainOnlyWhenTheTextGivesThemBack) {
    // The items mix blanks, tabs, unmatched braces, quotes, trailing backslashes, line ends,
    // dollar and bracket words. The check therefore meets items the text can carry as themselves
    // and items it cannot.
    const char* items[] = {
        "plain", "two words", "tab\there", "", "{x}", "x}", "a{b", "{", "}", "a {b} c", "a {b c", "a }b{ c",
        "\"q\"", "q\"", "end\\", "end\\\\", "a\\b", "two \\", "line\nend", "cr\rend", "{a b}", "$x", "[y]",
    };
    for (const char* item : items) {
        SCOPED_TRACE(item);
        // Each pass starts from a fresh dict holding only k 1, so no earlier item can stay behind
        // in the table.
        ASSERT_EQ(oxlinEval(&in, "unset d -nocomplain"), OXLIN_OK);
        ASSERT_EQ(oxlinEval(&in, "dict set d k 1"), OXLIN_OK);
        OxlinVar* d = oxlinGetVar(&in, "d", -1);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(oxlinDictPlain(d));
        // The item goes straight into the table as both key and value, and oxlinDictWrote is then
        // told of that write, so the kept text and the plain flag can account for it.
        d->table->set(item, item);
        oxlinDictWrote(d, item, item);
        size_t length = 0;
        const char* text = oxlinDictText(d, &length);
        ASSERT_NE(text, nullptr);
        // back stays true only when the text splits into exactly the pair k 1 and the item paired
        // with itself.
        std::vector<std::string> elems = dict_elements(text);
        bool back = true;
        // Stepping by two reads key-value pairs; the bound skips a dangling last word, and the
        // size check after the loop catches that case.
        for (size_t i = 0; i + 1 < elems.size(); i += 2)
            back = back && (elems[i] == "k" ? elems[i + 1] == "1" : elems[i] == item && elems[i + 1] == item);
        back = back && elems.size() == 4;
        bool plain = oxlinDictPlain(d);
        // A dict that still reports itself plain must give each item back exactly from its text; a
        // dict that is not plain is not checked this way.
        if (plain) {
            EXPECT_TRUE(back) << text;
        }
        // Written bare or braced without a quote, brace, backslash or line end: plain.
        if (!strpbrk(item, "\"{}\\\r\n")) {
            EXPECT_TRUE(plain) << text;
        }
    }
}

// The text as kept, or "<none>".
std::string kept_text(OxlinVar* d) {
    size_t length = 0;
    const char* text = oxlinDictText(d, &length);
    return text ? std::string(text, length) : "<none>";
}

// After each script the kept text must equal what oxlinDictToList builds fresh, across set, unset,
// lappend, append, clear, merge and create.
TEST_F(DictVariables, KeptTextFollowsEveryWriterAndGoesWithTheTable) {
    ASSERT_EQ(oxlinEval(&in, "dict set d b 1\ndict set d a {2 3}"), OXLIN_OK);
    OxlinVar* d = oxlinGetVar(&in, "d", -1);
    size_t length = 0;
    EXPECT_EQ(kept_text(d), "b 1 a {2 3}");
    const char* first = oxlinDictKeptText(d, &length);
    EXPECT_NE(first, nullptr);
    // A second read returns the very pointer oxlinDictKeptText gave, so the text is held in the
    // variable and not rebuilt on each read.
    EXPECT_EQ(oxlinDictText(d, &length), first);  // kept, not made again
    struct Step {
        const char* script;
        const char* text;
    } steps[] = {
        {"dict set d b 9", "b 9 a {2 3}"}, {"dict unset d a", "b 9"},      {"dict lappend d b x", "b {9 x}"},
        {"dict append d b y", "b {9 xy}"}, {"dict clear d", ""},           {"dict set d z 1", "z 1"},
        {"set d [dict merge {}]", ""},     {"set d [dict create b 1]", "b 1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.script);
        ASSERT_EQ(oxlinEval(&in, s.script), OXLIN_OK);
        // d is fetched again after every script, so each check reads whatever record the script
        // left behind.
        d = oxlinGetVar(&in, "d", -1);
        EXPECT_EQ(kept_text(d), s.text);
        char* fresh = oxlinDictToList(&in, d);
        EXPECT_EQ(kept_text(d), fresh);
        free(fresh);
    }
    // A plain value ends the dictionary and what it kept.
    ASSERT_EQ(oxlinEval(&in, "set d plain"), OXLIN_OK);
    d = oxlinGetVar(&in, "d", -1);
    EXPECT_EQ(oxlinDictText(d, &length), nullptr);
}

// upvar 0 makes e a link to d in the same frame. A dict set through e changes d's content and
// clears d's kept text. Reads through both names, by text and by dict get, then agree on the new
// value.
TEST_F(DictVariables, AWriteThroughALinkDropsTheOwnersText) {
    ASSERT_EQ(oxlinEval(&in, "dict set d a 1\nset t $d\nupvar 0 d e"), OXLIN_OK);
    OxlinVar* d = oxlinGetVar(&in, "d", -1);
    size_t length = 0;
    ASSERT_NE(oxlinDictKeptText(d, &length), nullptr);
    ASSERT_EQ(oxlinEval(&in, "dict set e a 2"), OXLIN_OK);
    // The owner's text is dropped rather than rewritten when the write comes through the link.
    EXPECT_EQ(oxlinDictKeptText(d, &length), nullptr);
    // A link keeps nothing of its own.
    EXPECT_EQ(oxlinDictText(oxlinGetVar(&in, "e", -1), &length), nullptr);
    ASSERT_EQ(oxlinEval(&in, "set t \"$d|$e|[dict get $d a]|[dict get $e a]\""), OXLIN_OK);
    EXPECT_EQ(var("t"), "a 2|a 2|2|2");
}

}  // namespace
