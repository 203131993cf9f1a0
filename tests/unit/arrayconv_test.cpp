// Conversions between arrays and texts or lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "incw/hashtable.h"
#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/varaccess.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct Outcome {
    int code;
    std::string result;
    std::string msg;
};

struct ArrayConv : InterpTest {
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
        // Clears ::errorMsg before each run so msg holds only what this script set; without it, a
        // message left by an earlier failing run would show up after a successful one.
        oxlinSetVar(&in, "::errorMsg", "", -1);
        Outcome r{0, "", ""};
        // Stdout is captured so command output stays out of the test log; only the return code is
        // taken from inside the callback, and a null interpreter result becomes an empty text.
        capture_stdout([&] { r.code = oxlinEval(&in, script.c_str()); });
        r.result = in.result ? in.result : "";
        OxlinVar* m = oxlinGetVar(&in, "::errorMsg", -1);
        r.msg = (m && m->val) ? m->val : "";
        return r;
    }
    std::string element(const char* array, const char* key) {
        const char* out = nullptr;
        if (!oxlinGetArrayItem(&in, array, key, &out, 0)) return "<none>";
        return out ? out : "";
    }
    // Gives -1 when the name is unknown or has no table, so a count of 0 means an array that
    // exists but holds nothing.
    int32_t count(const char* array) {
        OxlinVar* v = oxlinGetVar(&in, array, -1);
        return (v && v->table) ? v->table->count() : -1;
    }
    // The array's keys in table order, each as the callback writes it.
    template <typename F>
    std::string in_table_order(const char* array, F write) {
        // The hash table's listing order is not fixed, so expected texts are built from that same
        // order, with each key and value passed through the callback and joined by single spaces;
        // the caller frees both arrays that lists fills, using the count it returns.
        OxlinVar* v = oxlinGetVar(&in, array, -1);
        char** keys = nullptr;
        char** values = nullptr;
        int32_t n = v->table->lists(&keys, &values);
        std::string out;
        for (int32_t i = 0; i < n; i++) {
            if (i) out += ' ';
            out += write(std::string(keys[i]), std::string(values[i]));
        }
        strarrayfree(&keys, n);
        strarrayfree(&values, n);
        return out;
    }
};

TEST_F(ArrayConv, StringToArrayByLines) {
    // The blank line between a and b is skipped and the trailing line break adds nothing, so only
    // two elements are stored, at keys 0 and 1.
    Outcome r = run("string_to_array {a\r\n\r\nb\r\n} x");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.result, "2");
    EXPECT_EQ(element("x", "0"), "a");
    EXPECT_EQ(element("x", "1"), "b");
    EXPECT_EQ(count("x"), 2);

    // Without -append, writing into an array that already exists fails with code 1.
    r = run("string_to_array {c} x");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.msg, "string_to_array: Array variable 'x' exists\r\n");

    // -append numbers after the elements there, whatever -start says.
    r = run("string_to_array {cd\nef} x -append -start 7");
    // x already holds keys 0 and 1, so appended lines go to keys 2 and 3 and -start 7 has no
    // effect.
    EXPECT_EQ(r.result, "2");
    EXPECT_EQ(element("x", "2"), "cd");
    EXPECT_EQ(element("x", "3"), "ef");

    r = run("string_to_array cd nosuch -append");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.msg, "string_to_array: Array variable 'nosuch' does not exist with -append\r\n");

    r = run("string_to_array {p\nq} s -start 3");
    EXPECT_EQ(r.result, "2");
    EXPECT_EQ(element("s", "3"), "p");
    EXPECT_EQ(element("s", "4"), "q");

    // A negative -start is treated as 0.
    r = run("string_to_array {p} t -start -4");
    EXPECT_EQ(element("t", "0"), "p");

    // An empty text stores nothing and makes no variable.
    r = run("string_to_array {\r\n} e");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.result, "0");
    EXPECT_EQ(oxlinGetVar(&in, "e", -1), nullptr);
}

TEST_F(ArrayConv, StringToArrayByCharacters) {
    // With -asc, each byte is stored as its decimal code, so 'A' gives 65 and 'B' gives 66.
    Outcome r = run("string_to_array AB x -chars -asc");
    EXPECT_EQ(r.result, "2");
    EXPECT_EQ(element("x", "0"), "65");
    EXPECT_EQ(element("x", "1"), "66");

    // -stopchar b ends the split before the b, so only "a" is stored and the count of 1 shows
    // nothing past the b was kept.
    r = run("string_to_array abc y -chars -stopchar b");
    EXPECT_EQ(r.result, "1");
    EXPECT_EQ(element("y", "0"), "a");
    EXPECT_EQ(count("y"), 1);

    // A blank is a character like any other, so "a b" gives three elements and key 1 holds " ".
    r = run("string_to_array {a b} z -chars");
    EXPECT_EQ(r.result, "3");
    EXPECT_EQ(element("z", "1"), " ");

    // Codes are of unsigned bytes.
    r = run("string_to_array \xe9 h -chars -asc");
    // 0xE9 is stored as 233, not as a negative code.
    EXPECT_EQ(element("h", "0"), "233");

    // z still holds keys 0 to 2 from the run above, so x and y are appended at keys 3 and 4.
    r = run("string_to_array xy z -chars -append");
    EXPECT_EQ(element("z", "3"), "x");
    EXPECT_EQ(element("z", "4"), "y");
}

TEST_F(ArrayConv, StringToArrayOptions) {
    // Each case fails with "Unknown option": -stopchar given no value, -start used together with
    // -chars, and option names written in the wrong case.
    const char* cases[][2] = {
        {"string_to_array a x -bogus", "string_to_array: Unknown option '-bogus'\r\n"},
        {"string_to_array a x -stopchar", "string_to_array: Unknown option '-stopchar'\r\n"},
        {"string_to_array a x -chars -start", "string_to_array: Unknown option '-start'\r\n"},
        {"string_to_array a x -CHARS", "string_to_array: Unknown option '-CHARS'\r\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c[0]);
        Outcome r = run(c[0]);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.msg, c[1]);
    }
    // None of the failing runs created x, so option errors stop the command before anything is
    // stored.
    EXPECT_EQ(oxlinGetVar(&in, "x", -1), nullptr);
    // A missing array name gives return code 6, not the 1 that option errors give.
    EXPECT_EQ(run("string_to_array a").code, 6);
}

TEST_F(ArrayConv, FailedStoresNameTheKey) {
    ASSERT_EQ(run("string_to_array {a\nb} x").code, 0);
    // Marking the variable constant makes every write into it fail, so the failing key appears in
    // the message.
    oxlinGetVar(&in, "x", -1)->is_constant = 1;
    Outcome r = run("string_to_array {c} x -append");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.result, "");
    // x holds keys 0 and 1, so the first append targets key 2.
    EXPECT_EQ(r.msg, "string_to_array: Failed to write x(2)\r\n");
    r = run("string_to_array cd x -append -chars");
    EXPECT_EQ(r.code, 1);
    // In -chars mode the result is the count stored before the failure, "0", while line mode
    // leaves the result empty.
    EXPECT_EQ(r.result, "0");
    EXPECT_EQ(r.msg, "string_to_array: Failed to write x(2)\r\n");
    // list_to_array names the item's place in the list, not its key.
    r = run("list_to_array {p q} x 5");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.result, "");
    EXPECT_EQ(r.msg, "list_to_array: Failed to write x(0)\r\n");
    oxlinGetVar(&in, "x", -1)->is_constant = 0;
}

TEST_F(ArrayConv, ArrayToString) {
    ASSERT_EQ(run("string_to_array {a\nb\nc} x").code, 0);
    // -start past the last index gives only the last element, and a negative start counts as 0;
    // -stop 2 keeps indexes 0 and 1, and a -stop that is past the end or negative keeps all;
    // -stopstr ends the text before the matching element, case-sensitively unless -nocase is
    // given, so a match on the first element gives an empty text.
    struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"array_to_string x", "abc"},
        {"array_to_string x -join ,", "a,b,c"},
        {"array_to_string x -join , -start 1", "b,c"},
        {"array_to_string x -start 99", "c"},
        {"array_to_string x -start -2 -join +", "a+b+c"},
        {"array_to_string x -join , -stop 2", "a,b"},
        {"array_to_string x -join , -stop 9", "a,b,c"},
        {"array_to_string x -join , -stop -1", "a,b,c"},
        {"array_to_string x -join , -stopstr b", "a"},
        {"array_to_string x -join , -stopstr B", "a,b,c"},
        {"array_to_string x -join , -stopstr B -nocase", "a"},
        {"array_to_string x -stopstr a", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome r = run(c.script);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.result, c.result);
    }
    // A -join with no value is reported as an unknown option, just as a misspelled option name is.
    const char* errors[][2] = {
        {"array_to_string nosuch", "array_to_string: Error accessing array 'nosuch'\r\n"},
        {"array_to_string x -join", "array_to_string: Unknown option '-join'\r\n"},
        {"array_to_string x -Join ,", "array_to_string: Unknown option '-Join'\r\n"},
    };
    for (auto& c : errors) {
        SCOPED_TRACE(c[0]);
        Outcome r = run(c[0]);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.msg, c[1]);
    }
    oxlinSetVar(&in, "plain", "text", -1);
    // A plain scalar cannot be read as an array and fails with the same message as a missing name.
    EXPECT_EQ(run("array_to_string plain").msg, "array_to_string: Error accessing array 'plain'\r\n");
}

TEST_F(ArrayConv, ArrayToStringWalksIndexesUpToTheCount) {
    // Keys 1 and 2: two elements, so indexes 0 and 1 are looked at; the
    // missing 0 is skipped, and 1 still gets the separator, being after the
    // start index.
    ASSERT_EQ(oxlinSetArrayItem(&in, "g", "1", "b", 0, 0, 0), 0);
    ASSERT_EQ(oxlinSetArrayItem(&in, "g", "2", "c", 0, 0, 0), 0);
    EXPECT_EQ(run("array_to_string g -join ,").result, ",b");
    // Here index 1 is the start index and gets no separator, and key 2 is never read because the
    // walk stops below the count of 2.
    EXPECT_EQ(run("array_to_string g -join , -start 1").result, "b");
}

TEST_F(ArrayConv, ListToArray) {
    // The braced item {q r} becomes the single element "q r", and keys count up from the start
    // argument 5.
    Outcome r = run("list_to_array {p {q r}} z 5");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.result, "2");
    EXPECT_EQ(element("z", "5"), "p");
    EXPECT_EQ(element("z", "6"), "q r");

    // A negative start is treated as 0, the same as in string_to_array.
    r = run("list_to_array {a b} w -3");
    EXPECT_EQ(element("w", "0"), "a");
    EXPECT_EQ(element("w", "1"), "b");

    // An empty list stores nothing and succeeds with "0".
    r = run("list_to_array {} e");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.result, "0");
    EXPECT_EQ(run("list_to_array {a}").code, 6);
}

TEST_F(ArrayConv, ArrayToList) {
    ASSERT_EQ(run("list_to_array {p {q r}} z 5").code, 0);
    std::string pairs = in_table_order("z", [](const std::string& k, const std::string& v) {
        // Each pair is braced, and a value containing a blank is braced again, so q r becomes {6
        // {q r}}.
        return "{" + k + " " + (v.find(' ') != std::string::npos ? "{" + v + "}" : v) + "}";
    });
    // Only two orders are possible for two keys, and both are accepted.
    EXPECT_TRUE(pairs == "{5 p} {6 {q r}}" || pairs == "{6 {q r}} {5 p}");
    Outcome r = run("array_to_list z");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.result, pairs);

    std::string values = in_table_order("z", [](const std::string&, const std::string& v) {
        return v.find(' ') != std::string::npos ? "{" + v + "}" : v;
    });
    EXPECT_EQ(run("array_to_list z -values").result, values);

    // Given a variable name, the list is stored in that variable and also returned as the result.
    r = run("array_to_list z out -values");
    EXPECT_EQ(r.result, values);
    OxlinVar* out = oxlinGetVar(&in, "out", -1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(out->val), values);

    // Keys with blanks are braced too.
    ASSERT_EQ(oxlinSetArrayItem(&in, "k", "a b", "c", 0, 0, 0), 0);
    EXPECT_EQ(run("array_to_list k").result, "{{a b} c}");
}

TEST_F(ArrayConv, ArrayToListEmptyValuesAndErrors) {
    // An empty value keeps its place as "{}".
    ASSERT_EQ(oxlinSetArrayItem(&in, "m", "1", "", 0, 0, 0), 0);
    EXPECT_EQ(run("array_to_list m").result, "{1 {}}");
    EXPECT_EQ(run("array_to_list m -values").result, "{}");
    OxlinVar* m = oxlinGetVar(&in, "m", -1);
    // After its only key is removed, the array still exists with an empty table, and the result is
    // just "{}".
    m->table->remove("1");
    EXPECT_EQ(run("array_to_list m").result, "{}");

    oxlinSetVar(&in, "plain", "x", -1);
    const char* errors[][2] = {
        {"array_to_list nosuch", "array_to_list: Array 'nosuch' does not exist\r\n"},
        {"array_to_list plain", "array_to_list: plain is not an array\r\n"},
    };
    for (auto& c : errors) {
        SCOPED_TRACE(c[0]);
        Outcome r = run(c[0]);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.msg, c[1]);
    }
    OxlinVar* p = oxlinGetVar(&in, "plain", -1);
    // Forcing the array type onto a variable that has no table gives the "is empty" error instead
    // of "not an array".
    p->type = OXLIN_VAR_ARRAY;
    Outcome r = run("array_to_list plain");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.msg, "array_to_list: Array 'plain' is empty\r\n");
    p->type = OXLIN_VAR_AUTO;
    // A missing array name gives code 6 here too.
    EXPECT_EQ(run("array_to_list").code, 6);
}

}  // namespace
