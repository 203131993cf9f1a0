// The array command, array_set and dim.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture.h"
#include "commands/data/data.h"
#include "incw/hashtable.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/varaccess.h"
#include "platform/keyboard.h"
#include "tests/unit/interp_fixture.h"

namespace {

// Keeps a hundred 'x' keys waiting as test keyboard input for as long as the object lives, and
// ends the test input when it goes out of scope.
struct KeysWaiting {
    KeysWaiting() { keyboard_test_begin(std::string(100, 'x'), false); }
    ~KeysWaiting() { keyboard_test_end(); }
};

// Saves _opt_verbose and _debug_mode, zeroes them for each test, and puts them back after the base
// tear-down, so no test's change to either leaks into the next.
struct Arrays : InterpTest {
    int16_t verbose = 0, debug = 0;
    void SetUp() override {
        InterpTest::SetUp();
        verbose = _opt_verbose;
        debug = _debug_mode;
        _opt_verbose = 0;  // reports still reach ::errorMsg
        _debug_mode = 0;
    }
    void TearDown() override {
        InterpTest::TearDown();
        _opt_verbose = verbose;
        _debug_mode = debug;
    }
    // Empties ::errorMsg first, but only if it already exists, so message() shows just what this
    // evaluation reported and the variable is never created here; answers oxlinEval's code.
    int run(const char* text) {
        if (oxlinGetVar(&in, "::errorMsg", -1)) oxlinSetVar(&in, "::errorMsg", "", -1);
        return oxlinEval(&in, text);
    }
    // For commands given too few words: whatever they print goes to the capture and is dropped,
    // and only the return code is kept.
    int wrong(const char* text) {
        int code = 0;
        capture_stdout([&] { code = run(text); });
        return code;
    }
    OxlinVar* var(const char* name) { return oxlinGetVar(&in, name, -1); }
    std::string value(const char* name) {
        OxlinVar* v = var(name);
        return v ? (v->val ? v->val : "") : "<none>";
    }
    std::string message() {
        OxlinVar* v = oxlinGetVar(&in, "::errorMsg", -1);
        return v && v->val ? v->val : "";
    }
    // The keys of a table in its walking order.
    std::vector<std::string> order(const char* name) {
        std::vector<std::string> out;
        OxlinVar* v = var(name);
        if (!v || !v->table) return out;
        hash_table* t = v->table;
        for (int32_t i = 0; i < t->size(); i++)
            for (hash_node* n = t->table()[i]; n; n = n->next) out.push_back(n->key);
        return out;
    }
    // The start-up argv: the program path, then the arguments.
    void make_argv(const std::vector<const char*>& args) {
        // Element 0 is the program path and the arguments start at 1, so "array find" answers
        // 1-based argument positions: with /fast /demo /Quiet, /DEMO -nocase answers 2 and "array
        // size" answers 4.
        oxlinSetArrayItem(&in, "argv", "0", "/usr/local/bin/kesmoor", 0, 0, 0);
        for (size_t i = 0; i < args.size(); i++)
            oxlinSetArrayItem(&in, "argv", std::to_string(i + 1).c_str(), args[i], 0, 0, 0);
    }
};

// Every subcommand listed stops with OXLIN_STOP when it lacks words, while an unknown subcommand
// is an ordinary error (1) with a "Not implemented" report.
TEST_F(Arrays, WordCountsAndUnknownSubcommands) {
    EXPECT_EQ(wrong("array size"), OXLIN_STOP);
    for (const char* text : {"array item a", "array find a", "array set a", "array setint a",
                             "array append a", "array blank a"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(wrong(text), OXLIN_STOP);
    }
    EXPECT_EQ(run("array foo a"), 1);
    EXPECT_EQ(message(), "array foo: Not implemented\r\n");
}

// ---- the switches of the simulation

TEST_F(Arrays, FindAnArgumentWithoutRegardToCase) {
    // A failed search still answers code 0 with an empty result; only a missing array is an error.
    make_argv({"/fast", "/demo", "/Quiet"});
    EXPECT_EQ(run("array find argv /DEMO -nocase"), 0);
    EXPECT_EQ(result(), "2");
    EXPECT_EQ(run("array find argv /quiet -nocase"), 0);
    EXPECT_EQ(result(), "3");
    EXPECT_EQ(run("array find argv /DEMO"), 0);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("array find argv /nosuch -nocase"), 0);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("array size argv"), 0);
    EXPECT_EQ(result(), "4");
    EXPECT_EQ(run("array find nosuch /demo -nocase"), 1);
    EXPECT_EQ(message(), "array find: Array 'nosuch' not found\r\n");
}

// With -length 2 only "/d" is compared, which all three arguments share, so any index is accepted.
// A trailing number picks the nth of the duplicate /demo (at 1 and 3), so the 1st and 2nd differ
// and there is no 3rd.
TEST_F(Arrays, FindLengthAndMatchNumber) {
    make_argv({"/demo", "/dx", "/demo"});
    EXPECT_EQ(run("array find argv /d -length 2"), 0);
    std::string first = result();
    EXPECT_TRUE(first == "1" || first == "2" || first == "3");
    EXPECT_EQ(run("array find argv /demo 2"), 0);
    std::string second = result();
    EXPECT_EQ(run("array find argv /demo 1"), 0);
    EXPECT_NE(result(), second);
    EXPECT_EQ(run("array find argv /demo 3"), 0);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("array find argv /de -length 0"), 0);  // whole text then
    EXPECT_EQ(result(), "");
}

// Calls the command routine directly with three words and null client data: size of a missing
// array answers 0 and leaves the earlier result, and a scalar does the same.
TEST_F(Arrays, SizeOfMissingLeavesTheResult) {
    oxlinSetResult(&in, "before", 0);
    char w0[] = "array", w1[] = "size", w2[] = "nosuch";
    char* words[] = {w0, w1, w2, nullptr};
    EXPECT_EQ(oxlinCommandArray(&in, 3, words, nullptr), 0);
    EXPECT_EQ(result(), "before");
    run("set p 1");
    EXPECT_EQ(run("setresult x; array size p"), 0);
    EXPECT_EQ(result(), "x");
}

// ---- names and get

TEST_F(Arrays, NamesAndGetLayout) {
    // Expected strings are built from order(), so only the layout is pinned, not the hash order;
    // y's value "2 3" comes back braced, e.g. "x 1 y {2 3}".
    run("array set a {x 1 y {2 3}}");
    std::vector<std::string> keys = order("a");
    ASSERT_EQ(keys.size(), 2u);
    std::string k0 = keys[0], k1 = keys[1];
    auto val = [](const std::string& k) { return k == "x" ? std::string("1") : std::string("{2 3}"); };
    EXPECT_EQ(run("array names a"), 0);
    EXPECT_EQ(result(), k0 + "  " + k1 + " ");
    EXPECT_EQ(run("array names a -pair"), 0);
    EXPECT_EQ(result(), "{" + k0 + " } {" + k1 + " } ");
    EXPECT_EQ(run("array get a"), 0);
    EXPECT_EQ(result(), k0 + " " + val(k0) + " " + k1 + " " + val(k1));
    EXPECT_EQ(run("array get a -PAIR"), 0);
    EXPECT_EQ(result(), "{" + k0 + " " + val(k0) + "} {" + k1 + " " + val(k1) + "} ");
}

// Matching is case-sensitive unless -nocase is given or the array itself is marked to ignore case.
// The first "b " in the a* result must be the end of "ab", and a key with a blank, {k l}, comes
// back braced.
TEST_F(Arrays, NamesPatterns) {
    run("array set a {ab 1 ac 2 b 3 {k l} 4}");
    EXPECT_EQ(run("array names a a*"), 0);
    std::string r = result();
    EXPECT_NE(r.find("ab"), std::string::npos);
    EXPECT_NE(r.find("ac"), std::string::npos);
    EXPECT_EQ(r.find("b "), r.find("ab") + 1);  // no lone b
    EXPECT_EQ(run("array names a B"), 0);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("array names a B -nocase"), 0);
    EXPECT_NE(result().find("b"), std::string::npos);
    EXPECT_EQ(run("array names a B -exact -nocase"), 0);
    EXPECT_NE(result().find("b"), std::string::npos);
    EXPECT_EQ(run("array get a {k l}"), 0);
    EXPECT_EQ(result().rfind("{k l} 4", 0), 0u);
    // The array's own case flag counts too.
    oxlinSetArrayNocase(&in, "a");
    EXPECT_EQ(run("array names a AB"), 0);
    EXPECT_EQ(result().rfind("ab", 0), 0u);
}

// An empty array from dim answers 1 to names and get without a report and keeps the prior result;
// a missing one is reported by get unless -nocomplain, and by names only when _opt_verbose is set.
TEST_F(Arrays, NamesAndGetOfEmptyAndMissingArrays) {
    run("dim e 5");
    oxlinSetResult(&in, "kept", 0);
    EXPECT_EQ(run("setresult kept; array names e"), 1);
    EXPECT_EQ(result(), "kept");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(run("setresult kept; array get e"), 1);
    EXPECT_EQ(result(), "kept");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(run("array get nosuch"), 1);
    EXPECT_EQ(message(), "array get: No array variable 'nosuch'\r\n");
    EXPECT_EQ(run("array get nosuch -nocomplain"), 1);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(run("array names nosuch"), 1);
    EXPECT_EQ(message(), "");  // only in verbose mode
    _opt_verbose = 1;
    capture_stdout([&] { run("array names nosuch"); });
    _opt_verbose = 0;
    EXPECT_EQ(message(), "array names: No such array variable 'nosuch'\r\n");
}

// ---- exists

TEST_F(Arrays, ExistsForms) {
    // Each row gives the code and the result, which is "0" even on a syntax error. Element lookups
    // are case-sensitive until the array is marked to ignore case, and a scalar or a missing array
    // answers 0.
    run("set a(k) 1; set p 1");
    struct Case {
        const char* text;
        int code;
        const char* answer;
    } cases[] = {
        {"array exists a", 0, "1"},       {"array exists a(k)", 0, "1"},
        {"array exists a(K)", 0, "0"},    {"array existing a(k)", 0, "1"},
        {"array EXISTS a(zz)", 0, "0"},   {"array is_set a(k)", 0, "1"},
        {"array exists p", 0, "0"},       {"array exists nosuch(k)", 0, "0"},
        {"array exists a()", 1, "0"},     {"array exists a(k", 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run(c.text), c.code);
        EXPECT_EQ(result(), c.answer);
    }
    EXPECT_EQ(run("array exists a()"), 1);
    EXPECT_EQ(message(), "array exists: Syntax error 'a()'\r\n");
    oxlinSetArrayNocase(&in, "a");
    EXPECT_EQ(run("array exists a(K)"), 0);
    EXPECT_EQ(result(), "1");
}

// ---- trim

TEST_F(Arrays, TrimModes) {
    // The element is reset to "  x  " before each case. A word after the array name gives the
    // characters to strip: "{ x}" strips blanks and the x, leaving "", while "x -left" meets a
    // blank first and changes nothing.
    struct Case {
        const char* words;
        const char* expect;
    } cases[] = {
        {"", "x"},          {"-left", "x  "},    {"-RIGHT", "  x"},
        {"{ x}", ""},       {"x -left", "  x  "}, {"{ } -right", "  x"},
        {"a b -right", "  x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        run("set a(1) {  x  }");
        std::string text = std::string("array trim a ") + c.words;
        EXPECT_EQ(run(text.c_str()), 0);
        EXPECT_EQ(element("a", "1"), c.expect);
    }
    EXPECT_EQ(run("array trim nosuch"), 1);
    EXPECT_EQ(message(), "array trim: Invalid array\r\n");
}

// ---- sort and list

TEST_F(Arrays, SortAndList) {
    // -numeric puts 9 before 10, unlike a text sort, and the value with a blank keeps its braces.
    // "array list" follows table order, so only its length is checked.
    run("array set a {1 pear 2 Apple 3 fig}");
    EXPECT_EQ(run("array sort a"), 0);
    EXPECT_EQ(result(), "Apple fig pear");
    EXPECT_EQ(run("array sort a -REVERSE"), 0);
    EXPECT_EQ(result(), "pear fig Apple");
    EXPECT_EQ(run("array sort a -normal -reverse"), 0);
    EXPECT_EQ(result(), "Apple fig pear");
    EXPECT_EQ(run("array sort a -names -reverse"), 0);
    EXPECT_EQ(result(), "3 2 1");
    run("array set n {a 10 b 9 c -2 d {1 1}}");
    EXPECT_EQ(run("array sort n -numeric"), 0);
    EXPECT_EQ(result(), "-2 {1 1} 9 10");
    EXPECT_EQ(run("array list n"), 0);  // table order, not sorted
    std::string listed = result();
    EXPECT_EQ(listed.size(), std::string("10 9 -2 {1 1}").size());
}

// With a variable name the sorted list goes into it, and -array stores it from index 0; both
// answer the count, 3, and a missing array fails silently.
TEST_F(Arrays, SortIntoVariablesAndArrays) {
    run("array set a {x c y a z b}");
    EXPECT_EQ(run("array sort a out"), 0);
    EXPECT_EQ(result(), "3");
    EXPECT_EQ(value("out"), "a b c");
    EXPECT_EQ(run("array sort a -array t"), 0);
    EXPECT_EQ(result(), "3");
    EXPECT_EQ(element("t", "0"), "a");
    EXPECT_EQ(element("t", "2"), "c");
    EXPECT_EQ(run("array sort nosuch"), 1);
    EXPECT_EQ(message(), "");
}

// ---- foreach

TEST_F(Arrays, ForeachWalksInTableOrder) {
    // Both iterator variables are removed once the loop ends; with only a value iterator the body
    // still runs once per element.
    run("array set a {x 1 y 2 z 3}");
    EXPECT_EQ(run("set seen {}; array foreach a v k {set seen \"$seen$k=$v \"}"), 0);
    std::string expect;
    for (const std::string& k : order("a")) expect += k + "=" + element("a", k.c_str()) + " ";
    EXPECT_EQ(value("seen"), expect);
    EXPECT_EQ(var("v"), nullptr);
    EXPECT_EQ(var("k"), nullptr);
    EXPECT_EQ(run("set n 0; array foreach a v {++ n}"), 0);
    EXPECT_EQ(value("n"), "3");
}

// Ends with the code its word gives.
int code_command(OxlinInterp*, int argc, char** argv, void*) { return argc > 1 ? atoi(argv[1]) : 0; }

// Code 3 ends the loop after one pass with 0, and code 4 lets all three passes run but is answered
// as 4. Other codes end after the first pass and are passed up; an error also removes the
// iterator.
TEST_F(Arrays, ForeachCodes) {
    oxlinRegisterCommand(&in, "code", code_command, nullptr, 0);
    run("array set a {x 1 y 2 z 3}");
    EXPECT_EQ(run("set n 0; array foreach a v {++ n; code 3}"), 0);  // break
    EXPECT_EQ(value("n"), "1");
    EXPECT_EQ(run("set n 0; array foreach a v {++ n; code 4}"), 4);  // continue goes on
    EXPECT_EQ(value("n"), "3");
    for (int c : {2, 5, 6, 7}) {
        std::string text = "set n 0; array foreach a v {++ n; code " + std::to_string(c) + "}";
        // At the top level the evaluator ends a return with code 0.
        EXPECT_EQ(run(text.c_str()), c == 2 ? 0 : c);
        EXPECT_EQ(value("n"), "1");
    }
    EXPECT_EQ(run("set n 0; array foreach a v {++ n; nosuchcommand}"), 1);
    EXPECT_EQ(value("n"), "1");
    EXPECT_EQ(var("v"), nullptr);
    // The body may change or delete the array as it goes.
    EXPECT_EQ(run("array foreach a v k {unset a($k); set a(new$k) 1}"), 0);
    EXPECT_EQ(run("set n 0; array foreach a v {unset a}"), 1);  // unset answers 1 the second time
    EXPECT_EQ(var("a"), nullptr);
}

// An existing variable of either iterator's name is refused with its own report, as is a scalar. A
// missing or empty array answers 1 without a report and leaves no iterator behind.
TEST_F(Arrays, ForeachRefusals) {
    run("array set a {x 1}; set v 1; set k 1; set p 1; dim e 3");
    EXPECT_EQ(run("array foreach a v {}"), 1);
    EXPECT_EQ(message(), "foreach: Value iterator 'v' already exists\r\n");
    EXPECT_EQ(run("array foreach a w k {}"), 1);
    EXPECT_EQ(message(), "foreach: Subscript iterator 'k' already exists\r\n");
    EXPECT_EQ(run("array foreach p w {}"), 1);
    EXPECT_EQ(message(), "foreach: 'p' is not an array\r\n");
    EXPECT_EQ(run("array foreach nosuch w {}"), 1);
    EXPECT_EQ(run("array foreach e w {}"), 1);  // no elements, no message
    EXPECT_EQ(message(), "");
    EXPECT_EQ(var("w"), nullptr);
    EXPECT_EQ(wrong("array foreach a"), OXLIN_STOP);
}

// ---- unset

TEST_F(Arrays, UnsetArraysAndElements) {
    // The result counts what was removed: a(1) and b make 2. A constant needs -const. -nocomplain
    // turns the missing a(zz) into no error while still counting a as removed, so the result is 1.
    run("array set a {1 x 2 y}; array set b {1 x}; const c 1");
    EXPECT_EQ(run("array unset a(1) b"), 0);
    EXPECT_EQ(result(), "2");
    EXPECT_EQ(element("a", "1"), "<none>");
    EXPECT_EQ(element("a", "2"), "y");
    EXPECT_EQ(var("b"), nullptr);
    EXPECT_EQ(run("array unset a()"), 1);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(message(), "array unset: a() Syntax error\r\n");
    EXPECT_EQ(run("array unset nosuch"), 1);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(run("setresult q; array unset nosuch -nocomplain"), 0);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(run("array unset c"), 1);
    EXPECT_NE(var("c"), nullptr);
    EXPECT_EQ(run("array unset c -const"), 0);
    EXPECT_EQ(var("c"), nullptr);
    EXPECT_EQ(run("array unset a(zz)"), 1);
    EXPECT_EQ(run("array unset a(zz) a -nocomplain"), 0);
    EXPECT_EQ(result(), "1");
    EXPECT_EQ(var("a"), nullptr);
}

// ---- walk and statistics

TEST_F(Arrays, WalkIntegerMode) {
    // Indices 0 to 3 hold p q r s, and removing 2 leaves 3 elements; the integer walk counts from
    // 0 and stops at the first gap, so s at 3 is never printed, and a limit of 1 prints only index
    // 0.
    run("array setint a {p q r s}");
    run("array unset a(2)");
    std::string out = capture_stdout([&] { EXPECT_EQ(run("array walk a -integer"), 0); });
    EXPECT_EQ(out, "ARRAY WALK: a (3 elements)\r\n\r\n0:\t'p'\r\n1:\t'q'\r\n");
    out = capture_stdout([&] { EXPECT_EQ(run("array walk a 1 -integer"), 0); });
    EXPECT_EQ(out, "ARRAY WALK: a (3 elements)\r\n\r\n0:\t'p'\r\n");
    {
        KeysWaiting keys;  // a key that is no Esc lets the dump run to its end
        out = capture_stdout([&] { EXPECT_EQ(run("array walk a -bare"), 0); });
    }
    EXPECT_NE(out.find("q"), std::string::npos);
    EXPECT_EQ(out.find("Bucket"), std::string::npos);
    EXPECT_EQ(run("array walk nosuch"), 1);
    EXPECT_EQ(message(), "array walk: Variable 'nosuch' not found\r\n");
}

// dim gives 10 empty buckets; only the first line of the report is checked.
TEST_F(Arrays, Statistics) {
    run("dim a 10");
    std::string out = capture_stdout([&] { EXPECT_EQ(run("array statistics a"), 0); });
    EXPECT_EQ(out.rfind("0 entries in table, 10 bucket(s) (0.00% use)", 0), 0u);
    EXPECT_EQ(run("array statistics nosuch"), 1);
}

// ---- item

TEST_F(Arrays, Item) {
    // Keys are case-sensitive unless -NOCASE is given. A trailing word is the default for a
    // missing key, and a missing array yields it only with -nocomplain; a scalar is reported as an
    // empty variable.
    run("array set a {Key v}; set p 1");
    EXPECT_EQ(run("array item a Key"), 0);
    EXPECT_EQ(result(), "v");
    EXPECT_EQ(run("array item a key"), 0);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("array item a key -NOCASE"), 0);
    EXPECT_EQ(result(), "v");
    EXPECT_EQ(run("array item a zz dflt"), 0);
    EXPECT_EQ(result(), "dflt");
    EXPECT_EQ(run("array item nosuch k dflt"), 1);
    EXPECT_EQ(result(), "");
    EXPECT_EQ(run("array item nosuch k dflt -nocomplain"), 0);
    EXPECT_EQ(result(), "dflt");
    EXPECT_EQ(run("array item p k"), 1);
    EXPECT_EQ(message(), "array item: Empty variable\r\n");
}

// ---- set, array_set, setint, append, blank

TEST_F(Arrays, SetFromListsAndWords) {
    // Both forms answer the number of pairs added. An odd or empty list is refused with its word
    // count, a constant array refuses later assignment, and -nocase lets n(k) find the key K.
    EXPECT_EQ(run("array set a {x 1 y {2 3}}"), 0);
    EXPECT_EQ(result(), "2");
    EXPECT_EQ(element("a", "y"), "2 3");
    EXPECT_EQ(run("array_set a z 9 w {}"), 0);
    EXPECT_EQ(result(), "2");
    EXPECT_EQ(element("a", "z"), "9");
    EXPECT_EQ(element("a", "w"), "");
    EXPECT_EQ(run("array set a {x 1 y}"), 1);
    EXPECT_EQ(message(), "array set: Bad list pair count (3) for 'a'\r\n");
    EXPECT_EQ(run("array set a {}"), 1);
    EXPECT_EQ(message(), "array set: Bad list pair count (0) for 'a'\r\n");
    EXPECT_EQ(run("array set c {k v} -CONST"), 0);
    EXPECT_EQ(var("c")->is_constant, 1);
    EXPECT_EQ(run("array set c {k w}"), 1);
    EXPECT_EQ(message(), "array set: Can't assign to const 'c'\r\n");
    EXPECT_EQ(run("array set n {K v} -nocase"), 0);
    EXPECT_EQ(run("set n(k)"), 0);
    EXPECT_EQ(result(), "v");
    EXPECT_EQ(wrong("array_set a"), OXLIN_STOP);
}

// The lists are flattened onto consecutive indices from 0 (or from -base), so five words fill 0 to
// 4 and nothing lands at 5; the first list must not be empty.
TEST_F(Arrays, SetInt) {
    EXPECT_EQ(run("array setint a {x y} {z} {p q}"), 0);
    EXPECT_EQ(result(), "");
    const char* expect[] = {"x", "y", "z", "p", "q"};
    for (int i = 0; i < 5; i++) EXPECT_EQ(element("a", std::to_string(i).c_str()), expect[i]);
    EXPECT_EQ(element("a", "5"), "<none>");
    EXPECT_EQ(run("array setint b {x y} -base 7"), 0);
    EXPECT_EQ(element("b", "7"), "x");
    EXPECT_EQ(element("b", "8"), "y");
    EXPECT_EQ(run("array setint b {} x"), 1);
    EXPECT_EQ(message(), "array setint: Requires at least 1 list item\r\n");
    run("set p 1");
    EXPECT_EQ(run("array setint p {x}"), 1);
    EXPECT_EQ(message(), "array setint: Error setting 'p' using 'x'... (arg 3)\r\n");
    EXPECT_EQ(run("array setint c {x} -const"), 0);
    EXPECT_EQ(var("c")->is_constant, 1);
    EXPECT_EQ(run("array setint c {y}"), 1);
}

// An empty list answers 1 with a count of 0. With base 3, "p q" lands at 3 and 4, and with these
// arguments the new array ignores case and has 100 buckets.
TEST_F(Arrays, SetIntRoutine) {
    int32_t count = -1;
    EXPECT_EQ(oxlinArraySetInt(&in, "a", "", &count, 0, 0, 0), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(oxlinArraySetInt(&in, "a", "p q", &count, 3, 0, 1), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(var("a")->table->size(), 100);
    EXPECT_EQ(var("a")->ignore_case, 1);
    EXPECT_EQ(element("a", "4"), "q");
}

// Elements are appended after the target's last index: t's x at 0 gains a, b, c at 1 to 3. A count
// takes only the first ones, so u gets a and b at 0 and 1; a count above the source's size takes
// all, and appending s onto itself doubles it to 6.
TEST_F(Arrays, Append) {
    run("array setint s {a b c}; array setint t {x}");
    EXPECT_EQ(run("array append t s"), 0);
    EXPECT_EQ(result(), "4");
    EXPECT_EQ(element("t", "1"), "a");
    EXPECT_EQ(element("t", "3"), "c");
    EXPECT_EQ(run("array append u s 2"), 0);
    EXPECT_EQ(result(), "2");
    EXPECT_EQ(element("u", "1"), "b");
    EXPECT_EQ(element("u", "2"), "<none>");
    EXPECT_EQ(run("array append v s 9"), 0);  // more than there are: all
    EXPECT_EQ(result(), "3");
    EXPECT_EQ(run("array append s s"), 0);  // onto itself
    EXPECT_EQ(result(), "6");
    EXPECT_EQ(element("s", "5"), "c");
}

// Count 3 from start 10 fills 10 to 12. A negative count answers 0, keeps the result and creates
// nothing, and an oversized count is refused before anything is created.
TEST_F(Arrays, Blank) {
    EXPECT_EQ(run("array blank a 3 v -start 10"), 0);
    EXPECT_EQ(result(), "3");
    EXPECT_EQ(element("a", "10"), "v");
    EXPECT_EQ(element("a", "12"), "v");
    EXPECT_EQ(element("a", "13"), "<none>");
    EXPECT_EQ(run("array blank b 2"), 0);
    EXPECT_EQ(element("b", "1"), "");
    EXPECT_EQ(run("array blank b 2 -start 5"), 0);
    EXPECT_EQ(element("b", "6"), "");
    EXPECT_EQ(run("setresult q; array blank c -4"), 0);
    EXPECT_EQ(result(), "q");
    EXPECT_EQ(var("c"), nullptr);
    EXPECT_EQ(run("array blank c 2147483647"), 1);
    EXPECT_EQ(message(), "array blank: Count 2147483647 is too large\r\n");
    EXPECT_EQ(var("c"), nullptr);
}

// ---- dim and create

TEST_F(Arrays, Dim) {
    // dim 0 and a negative size both give one bucket and the value "<array>". dim over an existing
    // array is reported, and over a scalar it answers 1 without a report.
    EXPECT_EQ(run("dim a 0"), 0);
    ASSERT_NE(var("a"), nullptr);
    EXPECT_EQ(var("a")->type, OXLIN_VAR_ARRAY);
    EXPECT_EQ(var("a")->table->size(), 1);
    EXPECT_STREQ(var("a")->val, "<array>");
    EXPECT_EQ(run("dim a 5"), 1);
    EXPECT_EQ(message(), "dim: Array 'a' already exists\r\n");
    run("set p 1");
    EXPECT_EQ(run("dim p 5"), 1);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(run("dim n -3"), 0);
    EXPECT_EQ(var("n")->table->size(), 1);
    EXPECT_EQ(run("dim b 300"), 0);
    EXPECT_EQ(var("b")->table->size(), 300);
    EXPECT_EQ(wrong("dim x"), OXLIN_STOP);
}

// Each size, from 16777217 up to values beyond 32 bits, is refused with "too large" and leaves no
// variable.
TEST_F(Arrays, HugeSizesAreRefused) {
    for (const char* text : {"dim h 2147483647", "dim h 99999999999999", "array create h 2147483647",
                             "dim h 16777217"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(run(text), 1);
        EXPECT_NE(message().find("too large"), std::string::npos);
        EXPECT_EQ(var("h"), nullptr);
    }
}

// Unlike dim, create refuses sizes of 0 or less, and without a size it makes one bucket; an
// existing name gets dim's report.
TEST_F(Arrays, Create) {
    EXPECT_EQ(run("array create a"), 0);
    EXPECT_EQ(var("a")->table->size(), 1);
    EXPECT_EQ(run("array create b 40"), 0);
    EXPECT_EQ(var("b")->table->size(), 40);
    EXPECT_EQ(run("array create c 0"), 1);
    EXPECT_EQ(message(), "array create: size <=0 (try: array set)\r\n");
    EXPECT_EQ(run("array create c -1"), 1);
    EXPECT_EQ(run("array create a 3"), 1);
    EXPECT_EQ(message(), "dim: Array 'a' already exists\r\n");
}

}  // namespace
