/*
 * Drives the interpreter's arithmetic, relational, string-comparison, increment and
 * compound-assignment commands through oxlinEval. Each run checks the return code, the interpreter
 * result and the captured stdout. The Ops fixture sets _opt_verbose to 1 for every test, and error
 * text is looked for in the captured output. Most tests pass OperatorCase tables to check_table.
 * Others call a handler directly with hand-built words when the command word itself matters, or
 * build variable links by hand to follow writes into the frame below. Integer sums and products
 * wrap around 64 bits, and float results normally print fifteen decimals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/lang/lang.h"
#include "commands/lang/numbermodel.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/intops.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// One evaluation: code is the return value, result is the interpreter result after it, and out is
// what was printed.
struct Outcome {
    int code;
    std::string result;
    std::string out;
};

struct Ops : InterpTest {
    int16_t saved_verbose = 0;
    // The flag is saved before it is changed, and restored only after the base TearDown has run.
    void SetUp() override {
        InterpTest::SetUp();
        saved_verbose = _opt_verbose;
        _opt_verbose = 1;
    }
    void TearDown() override {
        InterpTest::TearDown();
        _opt_verbose = saved_verbose;
    }
    // A null interpreter result is stored as empty text so tables can compare strings.
    Outcome run(const std::string& text) {
        Outcome r{0, "", ""};
        r.out = capture_stdout([&] { r.code = oxlinEval(&in, text.c_str()); });
        r.result = in.result ? in.result : "";
        return r;
    }
    // Calls a handler directly with the words given, as an alias would.
    Outcome call(OxlinCmdProc handler, std::vector<std::string> words) {
        // argv points into the by-value words, which outlive the handler call, and ends in a null
        // entry that argc does not count.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        Outcome r{0, "", ""};
        r.out = capture_stdout([&] { r.code = handler(&in, (int)words.size(), argv.data(), nullptr); });
        r.result = in.result ? in.result : "";
        return r;
    }
    void set(const char* name, const char* value) { ASSERT_EQ(oxlinSetVar(&in, name, value, -1), 0); }
    std::string get(const char* name) {
        OxlinVar* v = oxlinGetVar(&in, name, -1);
        return v ? (v->val ? v->val : "") : "<none>";
    }
    // A link in the current frame to a variable of the frame below, as upvar makes one.
    OxlinVar* link(const char* name, OxlinVar* target) {
        // calloc leaves the other fields zero. The link keeps its own copy of the value, points
        // parent at the target and goes on the head of the current frame's list.
        OxlinVar* v = (OxlinVar*)calloc(1, sizeof(OxlinVar));
        v->name = strdup(name);
        v->val = strdup(target->val ? target->val : "");
        v->parent = target;
        v->level = in.callframe->level;
        v->next = in.callframe->vars;
        in.callframe->vars = v;
        return v;
    }
};

struct OperatorCase {
    const char* script;
    int code;
    const char* result;
};

void check_table(Ops& t, const std::vector<OperatorCase>& cases) {
    for (const OperatorCase& c : cases) {
        Outcome r = t.run(c.script);
        // On a code mismatch the captured output is printed to show the message.
        EXPECT_EQ(r.code, c.code) << c.script << "\n" << r.out;
        EXPECT_EQ(r.result, c.result) << c.script;
    }
}

TEST_F(Ops, IntegerArithmetic) {
    // An operand that is not a number reads as 0. Division truncates toward zero and % takes the
    // dividend's sign. A negative exponent returns the base. 99999999999999999999 is 10^20-1,
    // which minus 5*2^64 gives 7766279631452241919.
    check_table(*this, {
        {"+ 1 2", 0, "3"},
        {"+ 0x10 1", 0, "17"},
        {"+ 010 1", 0, "11"},
        {"+ abc 1", 0, "1"},
        {"- 5 8", 0, "-3"},
        {"* 3000000000 3", 0, "9000000000"},
        {"+ 2147483647 1", 0, "2147483648"},
        {"+ 9223372036854775807 1", 0, "-9223372036854775808"},
        {"- -9223372036854775808 1", 0, "9223372036854775807"},
        {"* 4611686018427387904 2", 0, "-9223372036854775808"},
        {"+ 99999999999999999999 0", 0, "7766279631452241919"},
        {"+ {  42xyz} 0", 0, "42"},
        {"/ 7 2", 0, "3"},
        {"/ -7 2", 0, "-3"},
        {"% 7 3", 0, "1"},
        {"% -7 3", 0, "-1"},
        {"& 12 10", 0, "8"},
        {"| 12 10", 0, "14"},
        {"^ 12 10", 0, "6"},
        {"&& 2 3", 0, "1"},
        {"&& 0 5", 0, "0"},
        {"|| 0 0", 0, "0"},
        {"|| 0 5", 0, "1"},
        {"** 2 10", 0, "1024"},
        {"** 2 0", 0, "1"},
        {"** 2 -3", 0, "2"},
        {"** 3 40", 0, "-6289078614652622815"},
        {"** 2 64", 0, "0"},
        {"** 7 4294967296", 0, "1"},   // the low 32 bits of the exponent are 0
        {"** 7 4294967295", 0, "7"},   // and here -1
        {"** 3 2147483647", 0, "-2659239065858430293"},
        {"** -3 2147483647", 0, "2659239065858430293"},
    });
}

TEST_F(Ops, RadixOperands) {
    // Prefixes are matched in any case, and junk after hex digits is ignored. More than 16 hex
    // digits, a bad binary digit or an unknown &x give 0. A leading zero with no prefix stays
    // decimal.
    check_table(*this, {
        {"+ 0b101 &h10", 0, "21"},
        {"+ &b11 0o17", 0, "18"},
        {"+ 0X1f 0B1", 0, "32"},
        {"+ &H1F 0", 0, "31"},
        {"+ 0x1Fzz 0", 0, "31"},
        {"+ 0x12345678901234567 0", 0, "0"},  // more than 16 digits
        {"+ 0xFFFFFFFFFFFFFFFF 0", 0, "-1"},
        {"+ 0b102 0", 0, "0"},
        {"+ &x 5", 0, "5"},
        {"+ 0o777 0", 0, "511"},
        {"+ 00012 0", 0, "12"},
    });
}

TEST_F(Ops, Shifts) {
    // A width of 8, 16 or 32 masks the result and makes >> copy that width's top bit: -8 in 8 bits
    // is 0xF8, and shifting gives 0xFC, which is 252. Any other width, or none, shifts all 64 bits
    // with zeros coming in. The count uses its low 8 bits, and counts of 64 or more give 0.
    check_table(*this, {
        {">> -8 1", 0, "9223372036854775804"},
        {">> -8 1 8", 0, "252"},
        {"<< 1 8 8", 0, "0"},
        {"<< 1 64", 0, "0"},
        {">> -8 64", 0, "0"},
        {"<< 1 63", 0, "9223372036854775808"},
        {"<< 1 256", 0, "1"},  // the low 8 bits of the count
        {"<< 1 257", 0, "2"},
        {"<< 255 4 8", 0, "240"},
        {"<< 1 20 16", 0, "0"},
        {"<< 0xFFFF 4 16", 0, "65520"},
        {"<< 1 31 32", 0, "2147483648"},
        {"<< 1 32 32", 0, "0"},
        {"<< 0x100000001 1 32", 0, "2"},
        {"<< 1 40 7", 0, "1099511627776"},  // another width: the 64-bit shift
        {">> -1 70 8", 0, "255"},           // all sign bits
        {">> -256 4 16", 0, "65520"},
        {">> -1 1 32", 0, "4294967295"},
        {">> 256 4 7", 0, "16"},
        {">> -2 1 7", 0, "9223372036854775807"},
    });
}

TEST_F(Ops, FloatArithmetic) {
    // A point in either operand switches to float. Bitwise operators work on the truncated values
    // and still print as floats. % keeps the dividend's sign. The 3000000000.5 product prints one
    // decimal instead of fifteen, and the tables fix each exact text.
    check_table(*this, {
        {"+ 1.5 2", 0, "3.500000000000000"},
        {"+ 2 1.5", 0, "3.500000000000000"},
        {"- 1.5 2", 0, "-0.500000000000000"},
        {"* 1.5 2", 0, "3.000000000000000"},
        {"/ 1.0 4", 0, "0.250000000000000"},
        {"+ 0x10 0.5", 0, "16.500000000000000"},
        {"+ .5 -.25", 0, "0.250000000000000"},
        {"** 2.0 0.5", 0, "1.414213562373095"},
        {"% 7.5 2", 0, "1.500000000000000"},
        {"% -7.5 2", 0, "-1.500000000000000"},
        {"& 7.9 3", 0, "3.000000000000000"},
        {"| 4.2 1", 0, "5.000000000000000"},
        {"^ 6.0 3", 0, "5.000000000000000"},
        {">> 8.0 1", 0, "4.000000000000000"},
        {">> -8.0 1", 0, "-4.000000000000000"},
        {"<< 1.0 4", 0, "16.000000000000000"},
        // && and || are logical in float mode too
        {"&& 1.5 2.5", 0, "1.000000000000000"},
        {"&& 0.0 1", 0, "0.000000000000000"},
        {"|| 0.0 0", 0, "0.000000000000000"},
        {"|| 0.0 2", 0, "1.000000000000000"},
        {"* 2147483646.0 2147483647.0", 0, "4611686011984936960.000000000000000"},
        {"* 3000000000.5 3000000000.0", 0, "9000000001500000000.0"},
        // the fraction .0625 keeps its leading zero
        {"* 3000000000.000000476837158203125 2147614720.0", 0,
         "6442844160000001024.06250000000000"},
        {"+ 1.2.3 1", 0, "2"},  // two points: not a float
    });
}

TEST_F(Ops, ArithmeticFailures) {
    // Division by zero returns 1, leaves result 0 and prints both operands as they were written.
    Outcome r = run("/ 7 0");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.result, "0");
    EXPECT_NE(r.out.find("Integer division by zero (7 / 0)"), std::string::npos) << r.out;

    r = run("/ 1.0 0");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.result, "0");
    EXPECT_NE(r.out.find("Float division by zero (1.0 / 0)"), std::string::npos) << r.out;

    struct Failure {
        const char* script;
        const char* word;
        const char* detail;
    } failures[] = {
        {"% 7 0", "%", "Division by zero"},
        {"% 7.5 0", "%", "Division by zero"},
        {"/ -9223372036854775808 -1", "/", "Integer math error"},
        {"% -9223372036854775808 -1", "%", "Integer math error"},
        {"<< 3 -1", "<<", "Negative shift argument"},
        {">> 3 -1 8", ">>", "Negative shift argument"},
        {"** 2 63", "**", "** Math overflow"},
        {"** -9223372036854775808 1", "**", "** Math overflow"},
        {"* 4000000000.0 4000000000.0", "*", "* Math overflow"},
    };
    for (const Failure& f : failures) {
        oxlinSetResult(&in, "before", 0);
        r = run(f.script);
        EXPECT_EQ(r.code, 1) << f.script;
        std::string expected = std::string("Exception in '") + f.word + "'";
        EXPECT_NE(r.out.find(expected), std::string::npos) << f.script << "\n" << r.out;
        EXPECT_NE(r.out.find(std::string("(") + f.detail + ")"), std::string::npos)
            << f.script << "\n" << r.out;
    }
    // Too few words give OXLIN_STOP instead of the failure code 1.
    EXPECT_EQ(run("+ 1").code, OXLIN_STOP);
    EXPECT_EQ(run("+").code, OXLIN_STOP);
}

TEST_F(Ops, AliasOfAnOperatorTakesItsCalledName) {
    // The handler reads the word it was called by, so an alias changes its behaviour.
    ASSERT_EQ(run("alias +x +").code, 0);
    // An arithmetic word that is none of the family's answers 0 ...
    EXPECT_EQ(run("+x 1 2").result, "0");
    // ... but in float mode the first character decides.
    EXPECT_EQ(run("+x 1.5 2").result, "3.500000000000000");
    ASSERT_EQ(run("alias plus +").code, 0);
    EXPECT_EQ(run("plus 1.5 2").result, "0.000000000000000");
    ASSERT_EQ(run("alias same ==").code, 0);
    Outcome r = run("same 1 2");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Unhandled operator 'same' in relational"), std::string::npos) << r.out;
    // Text operands compare as text, so the alias answers 0 here and raises no error.
    EXPECT_EQ(run("same a b").result, "0");
    EXPECT_EQ(run("same 1.5 b").result, "0");
    EXPECT_EQ(run("same 1.5 2").result, "0");
}

TEST_F(Ops, Relational) {
    // Two numbers compare numerically, even across radix and float forms; otherwise bytes compare
    // as text, unsigned. "-unsigned" must be lower case. "1e3" is no number here, so it compares
    // as text.
    check_table(*this, {
        {"== 1 1.0", 0, "1"},
        {"== abc abc", 0, "1"},
        {"< 10 9", 0, "0"},
        {"< 10 abc", 0, "1"},  // a text: compared as text
        {"> -1 1 -unsigned", 0, "1"},
        {"> -1 1", 0, "0"},
        {"< -1 0 -unsigned", 0, "0"},
        {"> -1 1 -UNSIGNED", 0, "0"},  // the option is exact
        {"== 0x10 16", 0, "1"},
        {"< 0b11 4", 0, "1"},
        {"== 010 10", 0, "1"},
        {"!= 1.5 1.50", 0, "0"},
        {">= 2 2", 0, "1"},
        {"<= 3 2", 0, "0"},
        {"< abc abd", 0, "1"},
        {"> b abc", 0, "1"},
        {"< 1 1a", 0, "1"},
        {"== 1e3 1000", 0, "0"},
        {"< 9 10.5", 0, "1"},
        {"> 9223372036854775807 9223372036854775806", 0, "1"},
        {"< a \xe9", 0, "1"},  // bytes compare unsigned
        {"!= a b", 0, "1"},
        {"== {} {}", 0, "1"},
        {"< 0 -1 -unsigned", 0, "1"},
        {">= -1 -1 -unsigned", 0, "1"},
        {"> -9223372036854775808 9223372036854775807 -unsigned", 0, "1"},
        {"<= -9223372036854775808 9223372036854775807", 0, "1"},
    });
    EXPECT_EQ(run("== 1").code, OXLIN_STOP);
    // A "{}" word and an empty word both count as empty text.
    EXPECT_EQ(call(oxlinCommandRelational, {"==", "{}", ""}).result, "1");
    EXPECT_EQ(call(oxlinCommandRelational, {"<", "{}", "a"}).result, "1");
}

TEST(IntOperators, EachWordNamesItsOperatorExactly) {
    struct Word {
        const char* word;
        uint8_t op;
    } words[] = {
        {"+", OXLIN_OP_ADD},   {"-", OXLIN_OP_SUB},    {"*", OXLIN_OP_MUL},     {"/", OXLIN_OP_DIV},
        {"%", OXLIN_OP_MOD},   {">", OXLIN_OP_GT},     {">=", OXLIN_OP_GE},     {"<", OXLIN_OP_LT},
        {"<=", OXLIN_OP_LE},   {"==", OXLIN_OP_EQ},    {"!=", OXLIN_OP_NE},     {"**", OXLIN_OP_POW},
        {"&", OXLIN_OP_BITAND}, {"|", OXLIN_OP_BITOR}, {"^", OXLIN_OP_XOR},     {"&&", OXLIN_OP_AND},
        {"||", OXLIN_OP_OR},   {"<<", OXLIN_OP_SHL},   {">>", OXLIN_OP_SHR},    {"", OXLIN_OP_NONE},
        {"=", OXLIN_OP_NONE},  {"!", OXLIN_OP_NONE},   {"+=", OXLIN_OP_NONE},   {"++", OXLIN_OP_NONE},
        {"***", OXLIN_OP_NONE}, {">>=", OXLIN_OP_NONE}, {"<>", OXLIN_OP_NONE},  {"=>", OXLIN_OP_NONE},
        {"&|", OXLIN_OP_NONE}, {"%%", OXLIN_OP_NONE},  {"eq", OXLIN_OP_NONE},
    };
    // Only these exact words map to operators; prefixes, longer words and letters give
    // OXLIN_OP_NONE.
    for (const Word& w : words) EXPECT_EQ(oxlinOperatorOf(w.word), w.op) << w.word;
}

TEST_F(Ops, StringComparison) {
    // An "i" suffix or "-nocase" (any case) folds to lower case before comparing. The n forms
    // compare only the first n bytes, and a negative n counts as 0.
    check_table(*this, {
        {"eq a A", 0, "0"},
        {"eqi a A", 0, "1"},
        {"eq a A -nocase", 0, "1"},
        {"eq a A -NoCase", 0, "1"},
        {"eq a A -other", 0, "0"},
        {"eqn abc abd 2", 0, "1"},
        {"eqn abc abd 3", 0, "0"},
        {"nen abc abd 3", 0, "1"},
        {"eqn abc abd { -1}", 0, "1"},  // a negative length is 0
        {"eqn ABc abd 2 -nocase", 0, "1"},
        {"eqn ABc abd 2", 0, "0"},
        {"lt a b", 0, "1"},
        {"gt a b", 0, "0"},
        {"le a a", 0, "1"},
        {"ge a b", 0, "0"},
        {"ne a b", 0, "1"},
        {"lt B a", 0, "1"},
        {"lt B a -nocase", 0, "0"},
        {"lti A b", 0, "1"},
        {"gti a B", 0, "0"},
        {"lei B b", 0, "1"},
        {"gei a B", 0, "0"},
        {"nei a A", 0, "0"},
        {"lti _ A", 0, "1"},  // case folding goes to lower case
        {"lt 10 9", 0, "1"},   // always text
        {"lt \xe9 a", 0, "0"},
    });
    // A missing length, an extra word or an option that repeats the i suffix each give OXLIN_STOP.
    for (const char* bad : {"eqn a b", "eq a b 2", "eqi a b -nocase", "eq a", "lti a b 2"}) {
        Outcome r = run(bad);
        EXPECT_EQ(r.code, OXLIN_STOP) << bad;
    }
    // The command word is matched without regard to case.
    EXPECT_EQ(call(oxlinCommandStrRelational, {"EQ", "a", "a"}).result, "1");
    EXPECT_EQ(call(oxlinCommandStrRelational, {"Eqi", "a", "A"}).result, "1");
    EXPECT_EQ(call(oxlinCommandStrRelational, {"NEN", "ab", "ac", "1"}).result, "0");
    EXPECT_EQ(call(oxlinCommandStrRelational, {"xx", "a", "b"}).code, OXLIN_STOP);
    // A word beginning with "-" is an option, never a length.
    EXPECT_EQ(call(oxlinCommandStrRelational, {"eqn", "a", "b", "-1"}).code, OXLIN_STOP);
    // "{}" and "" words are emptied where they lie.
    std::vector<std::string> words = {"eq", "{}", "\"\""};
    // argv is built by hand so it can be read after the call; call() would throw the rewritten
    // words away.
    std::vector<char*> argv = {words[0].data(), words[1].data(), words[2].data(), nullptr};
    EXPECT_EQ(oxlinCommandStrRelational(&in, 3, argv.data(), nullptr), 0);
    EXPECT_STREQ(in.result, "1");
    EXPECT_STREQ(argv[1], "");
    EXPECT_STREQ(argv[2], "");
}

TEST_F(Ops, NotAndComplement) {
    check_table(*this, {
        {"! {}", 0, "1"},
        {"~ {}", 0, "1"},
        {"! 0", 0, "1"},
        {"! 5", 0, "0"},
        {"~ 0", 0, "-1"},
        {"~ 0 -unsigned", 0, "18446744073709551615"},
        {"~ 0 -UNSIGNED", 0, "18446744073709551615"},
        {"! 0 -unsigned", 0, "1"},
        {"! 0x10", 0, "0"},
        {"~ 0x0F", 0, "-16"},
        {"~ 0X0F", 0, "-16"},
        {"~ -5", 0, "4"},
        {"! 1.5", 0, "0"},
        {"! 0.5", 0, "1"},  // read by its leading integer
        {"! { 0}", 0, "1"},
    });
    for (const char* bad : {"! abc", "~ 0xZZ", "! &h10", "~ 0x", "! 5x"}) {
        Outcome r = run(bad);
        EXPECT_EQ(r.code, 1) << bad;
        EXPECT_NE(r.out.find("Invalid argument"), std::string::npos) << bad;
        EXPECT_NE(r.out.find("(expected a number)"), std::string::npos) << bad;
    }
    EXPECT_NE(run("! abc").out.find("!: Invalid argument 'abc' (expected a number)"), std::string::npos);
    EXPECT_EQ(run("! 5 6").code, OXLIN_STOP);
    EXPECT_EQ(run("!").code, OXLIN_STOP);
    // The handler does not depend on its command word.
    EXPECT_EQ(call(oxlinCommandNot, {"not", "5"}).result, "0");
}

struct IncrCase {
    // The same text is both x's final value and the result.
    const char* value;  // of x before
    const char* script;
    const char* after;  // value of x and result
};

TEST_F(Ops, IncrementVariables) {
    IncrCase cases[] = {
        {"5", "++ x", "6"},
        {"5", "++ x 3", "8"},
        {"5", "++ x -unsigned", "6"},
        {"0x10", "-- x", "15"},
        {"5", "incr x", "6"},
        {"5", "decr x 2", "3"},
        {"5", "++ x -5", "0"},
        {"5", "-- x -5", "10"},
        {"", "++ x", "1"},
        {"&h10", "++ x", "17"},
        {"&b11", "-- x", "2"},
        {"0b11", "++ x", "4"},
        {"010", "++ x", "11"},
        {"1.5", "++ x", "2"},
        {"abc", "++ x", "1"},
        {"9223372036854775807", "++ x", "-9223372036854775808"},
        {"9223372036854775807", "++ x -unsigned", "9223372036854775808"},
        {"0", "-- x -unsigned", "18446744073709551615"},
        {"255", "++ x -width 8", "256"},  // widths are for array elements
        {"5", "++ x -width 8 3", "6"},
        {"5", "INCR x", "<wrong>"},
        {"123456789", "++ x", "123456790"},
        {"99", "++ x", "100"},  // grows past its old length
    };
    for (const IncrCase& c : cases) {
        set("x", c.value);
        Outcome r = run(c.script);
        if (strcmp(c.after, "<wrong>") == 0) {
            // INCR is no command: the table is case-sensitive
            EXPECT_NE(r.code, 0) << c.script;
            continue;
        }
        EXPECT_EQ(r.code, 0) << c.value << " " << c.script << "\n" << r.out;
        EXPECT_EQ(r.result, c.after) << c.value << " " << c.script;
        EXPECT_EQ(get("x"), c.after) << c.value << " " << c.script;
    }
}

TEST_F(Ops, IncrementValues) {
    check_table(*this, {
        {"++ 5", 0, "6"},
        {"-- 5", 0, "4"},
        {"++ 5 10", 0, "15"},
        {"++ -5", 0, "-4"},
        {"++ 1.5", 0, "2"},
        {"++ 5 -unsigned", 0, "6"},
        {"-- 0 -unsigned", 0, "18446744073709551615"},
        {"+++ 5", 0, "6"},
        {"+++ &b101", 0, "6"},
        {"+++ 0x10", 0, "17"},
        {"+++ abc", 0, "1"},
    });
    EXPECT_EQ(get("5"), "<none>");

    Outcome r = run("++ abc");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("++: 'abc' is neither scalar variable or number"), std::string::npos) << r.out;
    r = run("++ 0x10");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("is neither scalar variable or number"), std::string::npos) << r.out;
    r = run("+++ &z1");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("+++: Unknown type &z1"), std::string::npos) << r.out;
    set("x", "&q1");
    r = run("++ x");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("++: Unknown type &q1"), std::string::npos) << r.out;
    EXPECT_EQ(get("x"), "&q1");

    EXPECT_EQ(run("++").code, OXLIN_STOP);
    EXPECT_EQ(run("+++").code, OXLIN_STOP);
    // A word outside the family refuses a step, and with none adds one.
    EXPECT_EQ(call(oxlinCommandIncr, {"inc", "5", "2"}).code, OXLIN_STOP);
    EXPECT_EQ(call(oxlinCommandIncr, {"inc", "5"}).result, "6");
}

TEST_F(Ops, TriplePlusVariable) {
    set("x", "5");
    Outcome r = run("+++ x");
    EXPECT_EQ(r.result, "6");
    EXPECT_EQ(get("x"), "6");
    set("x", "0x1F");
    EXPECT_EQ(run("+++ x").result, "32");
    EXPECT_EQ(get("x"), "32");
}

TEST_F(Ops, ArrayElementWithoutArrays) {
    // No array holds the element: the word is neither a variable nor a number.
    Outcome r = run("++ a(1)");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("'a(1)' is neither scalar variable or number"), std::string::npos) << r.out;
}

TEST_F(Ops, CompoundAssignment) {
    struct AssignCase {
        const char* value;
        const char* script;
        const char* after;
    } cases[] = {
        {"1", "+= x 2.5", "3.500000000000000"},
        {"10", "-= x 3", "7"},
        {"10", "*= x 3", "30"},
        {"10", "/= x 3", "3"},
        {"-10", "/= x 3", "-3"},
        {"10", "|= x 5", "15"},
        {"10", "&= x 6", "2"},
        {"10", "^= x 3", "9"},
        {"", "+= x 1", "1"},
        {"1", "+= x 0x10", "1"},  // no radix prefixes here
        {"0x10", "+= x 1", "1"},
        {"-1", "/= x 2", "0"},
        {"-1", "/= x 2 -unsigned", "9223372036854775807"},
        {"-1", "+= x 1 -unsigned", "0"},
        {"0", "-= x 1 -unsigned", "18446744073709551615"},
        {"9223372036854775807", "+= x 1", "-9223372036854775808"},
        {"3", "*= x 2.0", "6.000000000000000"},
        {"7.5", "/= x 2", "3.750000000000000"},
        {"7.5", "-= x 0.5", "7.000000000000000"},
        {"12345", "+= x 1", "12346"},
    };
    for (const AssignCase& c : cases) {
        set("x", c.value);
        Outcome r = run(c.script);
        EXPECT_EQ(r.code, 0) << c.value << " " << c.script << "\n" << r.out;
        EXPECT_EQ(r.result, c.after) << c.value << " " << c.script;
        EXPECT_EQ(get("x"), c.after) << c.value << " " << c.script;
    }
    check_table(*this, {{"+= 5 1", 0, "6"}, {"*= 1.5 2", 0, "3.000000000000000"}});
    EXPECT_EQ(get("5"), "<none>");
}

TEST_F(Ops, CompoundAssignmentFailures) {
    struct Failure {
        const char* script;
        const char* message;
    } failures[] = {
        {"/= x 0", "/=: Division by zero"},
        {"/= x 0.0", "/=: Division by zero"},
        {"|= x 1.5", "|=: Unhandled float operator"},
    };
    for (const Failure& f : failures) {
        set("x", "10");
        Outcome r = run(f.script);
        EXPECT_EQ(r.code, 1) << f.script;
        EXPECT_NE(r.out.find(f.message), std::string::npos) << f.script << "\n" << r.out;
        EXPECT_EQ(get("x"), "10") << f.script;
    }
    set("x", "10");
    Outcome r = call(oxlinCommandCombiMath, {"%=", "x", "3"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("%=: Unhandled integer operator"), std::string::npos) << r.out;

    set("x", "-9223372036854775808");
    r = run("/= x -1");
    EXPECT_EQ(r.code, 1);
    // This failure names the handler instead of the operator word.
    EXPECT_NE(r.out.find("Exception in 'oxlinCommandCombiMath'"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(/=)"), std::string::npos) << r.out;
    EXPECT_EQ(get("x"), "-9223372036854775808");
    EXPECT_EQ(run("+= x").code, OXLIN_STOP);

    // A number never overwrites the marker of an array.
    set("arr", "<array>");
    // The type is changed by hand to make an array and changed back afterwards.
    oxlinGetVar(&in, "arr", -1)->type = OXLIN_VAR_ARRAY;
    r = run("+= arr 1");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(get("arr"), "<array>");
    r = run("++ arr");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(get("arr"), "<array>");
    oxlinGetVar(&in, "arr", -1)->type = OXLIN_VAR_AUTO;
}

TEST_F(Ops, WritesGoThroughLinks) {
    set("g", "1");
    OxlinVar* target = oxlinGetVar(&in, "g", -1);
    push_frame();
    OxlinVar* l = link("g", target);

    // The write reaches the target through parent and sets its changed flag.
    Outcome r = run("+= g 2.5");
    EXPECT_EQ(r.result, "3.500000000000000");
    EXPECT_STREQ(l->val, "3.500000000000000");
    EXPECT_STREQ(target->val, "3.500000000000000");
    EXPECT_EQ(target->changed, 1);

    target->val[0] = '9';  // 9.5...
    target->changed = 0;
    l->val[0] = '7';
    // The old value is read from the link's own copy, 7, not the target's 9.
    r = run("++ g");
    EXPECT_EQ(r.result, "8");
    EXPECT_STREQ(target->val, "8");
    EXPECT_EQ(target->changed, 1);

    r = run("+++ g");
    EXPECT_STREQ(target->val, "9");
    r = run("-= g 4");
    EXPECT_STREQ(target->val, "5");

    // A link two steps long reaches the real variable.
    push_frame();
    OxlinVar* l2 = link("h", l);
    r = run("*= h 3");
    EXPECT_EQ(r.result, "15");
    EXPECT_STREQ(l2->val, "15");
    EXPECT_STREQ(l->val, "15");
    EXPECT_STREQ(target->val, "15");
    oxlinDropCallFrame(&in);

    // "::" reaches the global from inside the frame.
    r = run("++ ::g");
    EXPECT_EQ(r.result, "16");
    EXPECT_STREQ(target->val, "16");
    oxlinDropCallFrame(&in);
    EXPECT_EQ(get("g"), "16");
}

TEST(NumberModel, Readers) {
    // The wide reader wraps modulo 2^64: 2^64+1 reads as 1.
    EXPECT_EQ(oxlinLeadingWide(" \t-12x"), -12);
    EXPECT_EQ(oxlinLeadingWide("+7"), 7);
    EXPECT_EQ(oxlinLeadingWide("- 7"), 0);
    EXPECT_EQ(oxlinLeadingWide(""), 0);
    EXPECT_EQ(oxlinLeadingWide("18446744073709551617"), 1);
    // Past the 32-bit range the leading integer is held at the nearest
    // bound; the low 32 bits are a reading of their own.
    struct {
        const char* text;
        int32_t held, low;
    } beyond[] = {
        {"2147483647", INT32_MAX, INT32_MAX},   {"2147483648", INT32_MAX, INT32_MIN},
        {"4294967296", INT32_MAX, 0},           {"4294967297x", INT32_MAX, 1},
        {"-2147483648", INT32_MIN, INT32_MIN},  {"-2147483649", INT32_MIN, INT32_MAX},
        {" -4294967297", INT32_MIN, -1},        {"99999999999999999999999", INT32_MAX, -159383553},
        {"+0002147483647", INT32_MAX, INT32_MAX},
    };
    for (auto& c : beyond) {
        EXPECT_EQ(oxlinLeadingInteger(c.text), c.held) << c.text;
        EXPECT_EQ(oxlinLeadingLow32(c.text), c.low) << c.text;
    }
    int unknown = 0;
    // An & prefix the reader does not know gives 0 and sets the flag.
    EXPECT_EQ(oxlinRadixInt64("&hFF", &unknown), 255);
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(oxlinRadixInt64("&o7", &unknown), 0);
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(oxlinIntPow(-2, 3), -8);
    EXPECT_EQ(oxlinIntPow(0, 0), 1);
    // A negative exponent returns the base, and 0 to the power 0 is 1.
    EXPECT_EQ(oxlinIntPow(5, -1), 5);
    char buf[OXLIN_FLOAT_TEXT];
    EXPECT_EQ(oxlinFloatText(buf, sizeof buf, 1e300), 317);
    // The returned count is the text length: 20 characters for INT64_MIN with its sign.
    EXPECT_EQ(oxlinInt64Text(buf, INT64_MIN), 20);
    EXPECT_STREQ(buf, "-9223372036854775808");
    EXPECT_EQ(oxlinUInt64Text(buf, UINT64_MAX), 20);
    EXPECT_STREQ(buf, "18446744073709551615");
}

}  // namespace
