/*
 * Tests the expression reader behind oxlinExpr: how operators and function names are recognised,
 * and the order in which operator commands run. It also covers negative literals, the ternary, the
 * function table and its errors, malformed input, bracketed commands and the leading-number
 * readers. The Expr fixture builds on InterpTest and registers the langstubs commands. record()
 * swaps named operators for op_record, which appends each call to g_ran and then computes with
 * op_int, so a test can assert both the value and the exact sequence of operator commands.
 * Operators run as commands, so errors are read back from ::errorMsg through error_msg() and from
 * captured stdout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/format.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/expr.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "platform/thread.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"
#include "tests/unit/langstubs.h"

namespace {

using namespace langstubs;

// What the operator commands ran, in order, while a recorder stands in for them.
std::vector<std::string> g_ran;

// Records the command it was called as, then computes as op_int.
int op_record(OxlinInterp* in, int argc, char** argv, void* p) {
    std::string s = argv[0];
    for (int i = 1; i < argc; i++) {
        // An argument containing a space is logged in braces, so one word like "a b" can be told
        // from two.
        bool group = strchr(argv[i], ' ') != nullptr;
        s += group ? std::string(" {") + argv[i] + "}" : std::string(" ") + argv[i];
    }
    g_ran.push_back(s);
    // The value still comes from op_int, so recording does not change any result.
    return op_int(in, argc, argv, p);
}

struct Expr : InterpTest {
    void SetUp() override {
        InterpTest::SetUp();
        register_stubs(&in);
        // g_ran is global and is cleared per test so records from earlier tests cannot leak in.
        g_ran.clear();
    }
    void TearDown() override {
        InterpTest::TearDown();
    }
    // Puts a recorder in place of each named operator.
    void record(std::initializer_list<const char*> words) {
        for (const char* w : words) {
            // The existing command is unregistered first so the recorder takes its place.
            oxlinUnregisterCommand(&in, w);
            oxlinRegisterCommand(&in, w, op_record, nullptr, 0);
        }
    }
    // The value of the text, or "<none>" with the code when it fails.
    std::string expr(const char* text, int* code = nullptr) {
        char* v = nullptr;
        int c = oxlinExpr(&in, text, &v);
        if (code) *code = c;
        // Every call must leave last_code equal to the returned code.
        EXPECT_EQ(in.last_code, c) << text;
        std::string s = v ? v : "<none>";
        free(v);
        return s;
    }
    std::string result() { return in.result ? in.result : ""; }
};

TEST(ExprOperators, TypeTable) {
    struct {
        const char* text;
        int type;
    } cases[] = {
        {"+", 2}, {"-", 2}, {"++", 1}, {"-+", 1}, {"!", 1}, {"!x", 1}, {"!=", 2}, {"!*", 2},
        {"**", 2}, {"*", 2}, {"<=", 2}, {"&&", 2}, {"~", 1}, {",", 1}, {"?", 3}, {"  \t<", 2},
        {"eq", 2}, {"eQ", 2}, {"ne", 2}, {"gT", 2}, {"ge", 2}, {"lt", 2}, {"lE", 2},
        {"Eq", 0}, {"ex", 0}, {"5", 0}, {"", 0}, {"(", 0}, {":", 0},
    };
    // Type 0 means not an operator. Leading whitespace is skipped. Word operators count only with
    // a lowercase first letter, so "eQ" is accepted but "Eq" is not.
    for (auto& c : cases) EXPECT_EQ(oxlinExprOperatorType(c.text), c.type) << "'" << c.text << "'";
}

TEST(ExprOperators, ReadingTable) {
    struct {
        const char* text;
        const char* op;  // nullptr: no operator
        int length;
    } cases[] = {
        {"+ 1", "+", 1},   {"  <= 3", "<=", 4}, {"+-3", "-", 2},  {"-+3", "-", 2},  {"*-2", "*", 1},
        {"--1", "-", 1},   {"++1", "+", 1},     {"**2", "**", 2}, {"%=2", "%=", 2}, {"/=2", "/=", 2},
        {"*=2", "*=", 2},  {"&&b", "&&", 2},    {"||b", "||", 2}, {"<<1", "<<", 2}, {">>1", ">>", 2},
        {"==1", "==", 2},  {"!=1", "!=", 2},    {"+=1", "+=", 2}, {"!x", "!", 1},   {"?1", "?", 1},
        {",2", ",", 1},    {"~5", "~", 1},      {"^=1", "^=", 2}, {"eq b", "eq", 2}, {" nE\tb", "nE", 3},
        {"eqx b", nullptr, 0}, {"eq", nullptr, 0}, {"Eq b", nullptr, 0}, {"5", nullptr, 0},
        {"", nullptr, 0},  {"(", nullptr, 0},   {"   ", nullptr, 0},
    };
    for (auto& c : cases) {
        char buf[3] = {'x', 'x', 'x'};
        int len = -1;
        // A sign pair such as "+-" folds into one "-" that consumes both characters. A word
        // operator needs whitespace after it, so "eqx b" and a lone "eq" are refused.
        char* got = oxlinExprGetOperator(c.text, buf, &len);
        if (!c.op) {
            EXPECT_EQ(got, nullptr) << "'" << c.text << "'";
            EXPECT_EQ(len, 0) << "'" << c.text << "'";
            continue;
        }
        ASSERT_NE(got, nullptr) << "'" << c.text << "'";
        EXPECT_STREQ(got, c.op) << "'" << c.text << "'";
        // The length includes skipped whitespace. For example, "  <= 3" gives 4: two spaces plus
        // two operator characters.
        EXPECT_EQ(len, c.length) << "'" << c.text << "'";
    }
}

TEST(ExprFunctions, TableAndArity) {
    EXPECT_EQ(oxlinFunctArity("hypot"), 2);
    EXPECT_EQ(oxlinFunctArity("HYPOT"), 2);
    EXPECT_EQ(oxlinFunctArity("sqrt"), 1);
    EXPECT_EQ(oxlinFunctArity("rand"), 0);
    EXPECT_EQ(oxlinFunctArity("srand"), 0);
    // round reports arity 2, yet round(2.5) with one argument works in the Functions test.
    EXPECT_EQ(oxlinFunctArity("round"), 2);
    EXPECT_EQ(oxlinFunctArity("nosuch"), -1);
    // A null name gives -1, the same as an unknown one.
    EXPECT_EQ(oxlinFunctArity(nullptr), -1);
    EXPECT_TRUE(oxlinIsFunctName("Div"));
    EXPECT_FALSE(oxlinIsFunctName("sqr2"));
    const char* all =
        "abs acos asin atan bool ceil decr div cos cosh degrees double exp fib fix floor fmod "
        "fraction hypot incr int integral log log10 max min mul pow rand rnd round sgn sin sinh sqr "
        "sqrt srand tan tanh wide";
    int count = 0;
    for (const char* p = all; *p;) {
        const char* q = strchr(p, ' ');
        std::string name = q ? std::string(p, q) : std::string(p);
        EXPECT_TRUE(oxlinIsFunctName(name.c_str())) << name;
        count++;
        p = q ? q + 1 : p + strlen(p);
    }
    // The list holds 40 names, and each one must be recognised.
    EXPECT_EQ(count, 40);
}

TEST_F(Expr, StrictlyLeftToRight) {
    record({"+", "-", "*"});
    // There is no precedence: 1 + 2 runs first, and its 3 is then multiplied by 3.
    EXPECT_EQ(expr("1 + 2 * 3"), "9");
    EXPECT_EQ(g_ran, (std::vector<std::string>{"+ 1 2", "* 3 3"}));
    g_ran.clear();
    // Parentheses are the only way to change the order.
    EXPECT_EQ(expr("1 + (2 * 3)"), "7");
    EXPECT_EQ(g_ran, (std::vector<std::string>{"* 2 3", "+ 1 6"}));
    g_ran.clear();
    EXPECT_EQ(expr("10 - 4 - 3"), "3");
    EXPECT_EQ(g_ran, (std::vector<std::string>{"- 10 4", "- 6 3"}));
    g_ran.clear();
    EXPECT_EQ(expr("2*(3+4)*5"), "70");
    EXPECT_EQ(g_ran, (std::vector<std::string>{"+ 3 4", "* 2 7", "* 14 5"}));
}

TEST_F(Expr, NegativeLiteralsAndLoneSigns) {
    record({"+", "-", "*"});
    struct {
        const char* text;
        const char* want;
        const char* ran;  // the last operator command
    } cases[] = {
        {"-5 + 2", "-3", "+ -5 2"},
        {"3 * -2", "-6", "* 3 -2"},
        {"3*-2", "-6", "* 3 -2"},
        {"3 - -2", "5", "- 3 -2"},
        {"3+-2", "1", "- 3 2"},
        {"5 -", "-5", "- 0 5"},
        {"5 +", "5", "+ 0 5"},
        {"-(3)", "-3", "- 0 3"},
        {"2 * -$n", "-8", "* 2 -4"},
    };
    oxlinSetVar(&in, "n", "4", -1);
    // "3+-2" folds into a subtraction of 2, while "3*-2" keeps -2 as a literal. A trailing lone
    // sign works against 0, so "5 -" is 0 - 5. In "2 * -$n" the sign is applied to the substituted
    // value.
    for (auto& c : cases) {
        g_ran.clear();
        EXPECT_EQ(expr(c.text), c.want) << c.text;
        ASSERT_FALSE(g_ran.empty()) << c.text;
        EXPECT_EQ(g_ran.back(), c.ran) << c.text;
    }
}

TEST_F(Expr, OperandsAreSubstitutedByTheCommand) {
    record({"+", "=="});
    oxlinSetVar(&in, "a", "5", -1);
    EXPECT_EQ(expr("$a + 1"), "6");
    // Operands reach the operator already substituted, so the log shows 5, not $a.
    EXPECT_EQ(g_ran.back(), "+ 5 1");
    EXPECT_EQ(expr("$::a+1"), "6");
    EXPECT_EQ(g_ran.back(), "+ 5 1");
    EXPECT_EQ(expr("[code 0 5] + 1"), "6");
    EXPECT_EQ(g_ran.back(), "+ 5 1");
    EXPECT_EQ(expr("\"a b\" == 1"), "0");
    // The quoted "a b" arrives as one argument, which op_record logs in braces.
    EXPECT_EQ(g_ran.back(), "== {a b} 1");
    EXPECT_EQ(expr("${a b} 1"), "${a b} 1") << "a ${...} group is one operand";
}

TEST_F(Expr, ValuesWithoutOperators) {
    oxlinSetVar(&in, "x", "42", -1);
    oxlinSetVar(&in, "e", "", -1);
    EXPECT_EQ(expr("7"), "7");
    EXPECT_EQ(expr("1 2 3"), "1 2 3");
    EXPECT_EQ(expr("x"), "42");     // a name with a value stands for it
    EXPECT_EQ(expr("1 x"), "1 42");  // the top operand only
    EXPECT_EQ(expr("x 1"), "x 1");
    EXPECT_EQ(expr("e"), "e");  // an empty value does not replace the name
    EXPECT_EQ(expr("$x"), "42");
    EXPECT_EQ(expr("\"q\""), "\"q\"");
    EXPECT_EQ(expr("{}"), "{}");
    EXPECT_EQ(expr("{[code 1]}"), "code 1 {}") << "a brace group keeps its brackets from running";
    EXPECT_EQ(expr("(5)"), "5");
}

TEST_F(Expr, Ternary) {
    EXPECT_EQ(expr("1 ? 10 : 20"), "10");
    EXPECT_EQ(expr("0 ? 10 : 20"), "20");
    EXPECT_EQ(expr("2 < 1 ? 10 : 20"), "20");
    // With no ':' and a false condition, the value is empty.
    EXPECT_EQ(expr("0 ? 10"), "");
    oxlinSetVar(&in, "c", "1", -1);
    EXPECT_EQ(expr("$c ? 10 : 20"), "10");
    // The branches are scripts: only the chosen one runs.
    std::string out = capture_stdout([&] { EXPECT_EQ(expr("1 ? note yes : note no"), "yes"); });
    EXPECT_EQ(out, "note yes\n");
    // "$::c" is substituted only when its branch runs, which gives note 1.
    out = capture_stdout([&] { EXPECT_EQ(expr("0 ? note yes : note $::c"), "1"); });
    EXPECT_EQ(out, "note 1\n");
    // A failing branch fails the expression.
    int code = 0;
    expr("1 ? code 1 : 2", &code);
    EXPECT_EQ(code, 1);
}

TEST_F(Expr, Functions) {
    struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"sqrt(16)", "4.000000000000000"},
        {"SQRT(16)", "4.000000000000000"},
        {"int(-2.5)", "-3"},
        {"int(2.9)", "2"},
        {"wide(7.5)", "7"},
        {"round(2.567, 2)", "2.57"},
        {"round(2.5)", "3"},
        {"round(-2.5)", "-3"},
        {"degrees(1)", "57.295779514719953"},
        {"abs(-2)", "2.000000000000000"},
        {"max(3, 7)", "7.000000000000000"},
        {"min(3,7)", "3.000000000000000"},
        {"div(7, 2)", "3.500000000000000"},
        {"div(7, 0)", "0.000000000000000"},
        {"mul(3, 4)", "12.000000000000000"},
        {"fmod(7, 4)", "3.000000000000000"},
        {"hypot(3, 4)", "5.000000000000000"},
        {"pow(2, 10)", "1024.000000000000000"},
        {"incr(5)", "6"},
        {"decr(0)", "-1"},
        {"fib(10)", "55"},
        {"fix(-2.7)", "-2"},
        {"integral(9.9)", "9"},
        {"sgn(-0.5)", "-1"},
        {"sgn(0)", "0"},
        {"sqr(3)", "9.000000000000000"},
        {"bool(5)", "1"},
        {"bool(0.5)", "0"},
        {"bool(TRUE)", "1"},
        {"bool(yes)", "0"},
        {"ceil(1.2)", "2.000000000000000"},
        {"floor(-1.2)", "-2.000000000000000"},
        {"fraction(2.25)", "0.250000000000000"},
        {"double(3)", "3.000000000000000"},
        {"srand(1)", "0"},
        {"sqrt()", "0.000000000000000"},
        {"rnd(4, 4)", "4"},
        {"sqrt(sqrt(16))", "2.000000000000000"},
        {"max(1, max(2, 3))", "3.000000000000000"},
        {"sqrt(8 + 8)", "4.000000000000000"},
    };
    // The cases pin rounding and typing rules. int floors, so -2.5 gives -3, while fix truncates.
    // round goes half away from zero, and floating results print with 15 decimals. div by 0 yields
    // 0. bool accepts numbers and TRUE, but not yes.
    for (auto& c : cases) {
        int code = -1;
        EXPECT_EQ(expr(c.text, &code), c.want) << c.text;
        EXPECT_EQ(code, 0) << c.text;
    }
    oxlinSetVar(&in, "x", "16", -1);
    EXPECT_EQ(expr("sqrt($x)"), "4.000000000000000");
    // A bare name inside the parentheses is replaced by its variable's value, just as $x is.
    EXPECT_EQ(expr("sqrt(x)"), "4.000000000000000");
    double r = atof(expr("rand()").c_str());
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    for (int i = 0; i < 20; i++) {
        // Despite the -3 lower bound, every draw lands in 0..2.
        int32_t v = atoi(expr("rnd(-3, 2)").c_str());
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 2);
    }
}

TEST_F(Expr, FunctionFailures) {
    struct {
        const char* text;
        const char* message;
        const char* want;  // the value, when the failure leaves one
    } cases[] = {
        {"acos(2)", "acos(2): Domain error\r\n", "<none>"},
        {"asin(-1.5)", "asin(-1.5): Domain error\r\n", "<none>"},
        {"sqrt(-1)", "sqrt(-1): Domain error\r\n", "<none>"},
        {"log(-1)", "log(-1): Domain error\r\n", "<none>"},
        {"acos(2) + 1", "acos(2): Domain error\r\n", "1"},
        {"pow(2, 1001)", "Error: RValue overflow - pow(2,1001)\r\n", "<none>"},
        {"max(3,)", "Error: Improper argument for function max(3,)\r\n", "<none>"},
        {"max(,3)", "Error: Improper argument for function max(,3)\r\n", "<none>"},
        {"rand(1)", "function: Error, wrong # of args (1) for 'rand'\r\n", "<none>"},
        {"hypot(1)", "function: Error, wrong # of args (1) for 'hypot'\r\n", "<none>"},
        {"sqrt(1, 2)", "Error: Wrong number of arguments (2) for function 'sqrt'\r\n", "<none>"},
    };
    for (auto& c : cases) {
        // errorMsg is reset before each case so error_msg() sees only that case's message.
        oxlinSetVar(&in, "::errorMsg", "", -1);
        int code = -1;
        std::string got;
        std::string out = capture_stdout([&] { got = expr(c.text, &code); });
        EXPECT_EQ(got, c.want) << c.text;
        // The code is 1 exactly when no value is left. "acos(2) + 1" drops the failing call and
        // still yields 1 with code 0.
        EXPECT_EQ(code, got == "<none>" ? 1 : 0) << c.text;
        EXPECT_EQ(error_msg(), c.message) << c.text;
        // The printed text must contain the message without its trailing "\r\n".
        EXPECT_NE(out.find(std::string(c.message, strlen(c.message) - 2)), std::string::npos) << c.text;
    }
    // An unknown name ends the scan with no value and no message.
    oxlinSetVar(&in, "::errorMsg", "", -1);
    int code = 0;
    EXPECT_EQ(expr("nosuch(1)", &code), "<none>");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(error_msg(), "");
    // In an operand position, the same silent failure surfaces as a missing operand for '+'.
    capture_stdout([&] { EXPECT_EQ(expr("1 + nosuch(1)", &code), "<none>"); });
    EXPECT_EQ(error_msg(), "expr@2110: Missing operand at '+' (arity 2)\r\n");
}

TEST_F(Expr, MalformedExpressionsFailWithCodeOne) {
    struct {
        const char* text;
        const char* message;  // in errorMsg; "" for printed-only failures
        const char* printed;
    } cases[] = {
        {"", "expr: Empty expression\r\n", ""},
        {"   ", "", ""},
        {"5 *", "expr@2110: Missing operand at '*' (arity 2)\r\n", ""},
        {"!", "expr@2110: Missing operand at '!' (arity 1)\r\n", ""},
        {"1 ?", "expr@2110: Missing operand at '?' (arity 2)\r\n", ""},
        {"(1 + 2", "", "expr: bracket mismatch: '(1 + 2' - 1 too many (\n"},
        {"1 + 2)", "", "expr: bracket mismatch: '1 + 2)' - 1 too many )\n"},
        {"1 + ()", "expr: Empty expression\r\n", ""},
        {") 1 (", "expr: bracket mismatch: '('\r\n", ""},
        {"sqrt(", "", "expr: bracket mismatch: 'sqrt(' - 1 too many (\n"},
        {"7 / 0", "Integer division by zero (7 / 0)\r\n", ""},
    };
    for (auto& c : cases) {
        oxlinSetVar(&in, "::errorMsg", "", -1);
        int code = -1;
        std::string got;
        std::string out = capture_stdout([&] { got = expr(c.text, &code); });
        EXPECT_EQ(code, 1) << "'" << c.text << "'";
        EXPECT_EQ(got, "<none>") << "'" << c.text << "'";
        EXPECT_EQ(error_msg(), c.message) << "'" << c.text << "'";
        // Bracket mismatches are only printed, not stored in errorMsg, so for them the exact
        // output is checked. Whitespace-only text fails with neither a message nor output.
        if (*c.printed) {
            EXPECT_EQ(out, c.printed) << "'" << c.text << "'";
        }
    }
    // Without the verbose switch the mismatch is not printed.
    _opt_verbose = 0;
    std::string out = capture_stdout([&] { expr("(1"); });
    _opt_verbose = 1;
    EXPECT_EQ(out, "");
}

TEST_F(Expr, EvalExpressionReportsItsOwnCodes) {
    const char* text = "5 *";
    int error = -1;
    char* v = nullptr;
    capture_stdout([&] { v = oxlinEvalExpression(&in, &text, &error); });
    EXPECT_EQ(v, nullptr);
    // oxlinEvalExpression reports its own error numbers: 4 for a missing operand and 1 for empty
    // text.
    EXPECT_EQ(error, 4);
    text = "";
    capture_stdout([&] { v = oxlinEvalExpression(&in, &text, &error); });
    EXPECT_EQ(error, 1);
    text = "1 + 1";
    v = oxlinEvalExpression(&in, &text, &error);
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v, "2");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(*text, 0) << "the holder moves to the end of the scan";
    free(v);
    // A failing operator command passes its code on.
    text = "7 / 0";
    capture_stdout([&] { v = oxlinEvalExpression(&in, &text, &error); });
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(error, 1);
    // The operator command's code also lands in last_code.
    EXPECT_EQ(in.last_code, 1);
}

TEST_F(Expr, BracketedCommands) {
    int code = -1;
    EXPECT_EQ(expr("[code 0 3] + [code 0 4]", &code), "7");
    // Codes 2 and 4 from a bracket still hand over the bracket's result, so 3 + 1 gives 4 both
    // times.
    EXPECT_EQ(expr("[code 2 3] + 1", &code), "4");
    EXPECT_EQ(expr("[code 4 3] + 1", &code), "4");
    // An empty bracket contributes nothing, which leaves 5. A backslash keeps the following
    // bracket from running.
    EXPECT_EQ(expr("[] 5", &code), "5");
    EXPECT_EQ(expr("\\[code 1] 5", &code), "code 1 5");
    oxlinSetVar(&in, "::errorMsg", "", -1);
    std::string got;
    capture_stdout([&] { got = expr("[code 1 x] + 1", &code); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(got, "<none>");
    // Code 1 fails the expression with a message naming the bracket's text.
    EXPECT_EQ(error_msg(), "expr@2112: Code 1 (error) returned from sub-expression 'code 1 x'\r\n");
    // An ending code passes through the expression.
    capture_stdout([&] { got = expr("[code 5] + 1", &code); });
    EXPECT_EQ(code, 5);
    EXPECT_EQ(in.last_code, 5);
    // With a further bracket inside, other codes are dropped.
    EXPECT_EQ(expr("[code [code 0 3] 9] 1", &code), "1");
    EXPECT_EQ(code, 0);
}

TEST_F(Expr, WithTheOperatorCommands) {
    // The real operator commands, not the stand-ins.
    OxlinCmdCall call;
    ASSERT_TRUE(oxlinLookupCommand(&in, "+", &call));
    // The handler differs from op_int, which confirms these cases run the registered operator
    // commands.
    ASSERT_NE(call.handler, op_int);
    oxlinSetVar(&in, "a", "4", -1);
    struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"1 + 2 * 3", "9"},
        {"1 + (2 * 3)", "7"},
        {"10 - 4 - 3", "3"},
        {"-5 + 2", "-3"},
        {"3 * -2", "-6"},
        {"5 -", "-5"},
        {"1.5 + 2", "3.500000000000000"},
        {"$a * 2 + 1", "9"},
        {"2 ** 10", "1024"},
        {"7 % 3", "1"},
        {"1 << 4", "16"},
        {"6 & 3", "2"},
        {"1 && 0", "0"},
        {"0 || 3", "1"},
        {"1 == 1.0", "1"},
        {"1 < 2", "1"},
        {"10 < 9", "0"},
        {"$a >= 4", "1"},
        {"1 != 2", "1"},
        {"\"a\" eq \"a\"", "1"},
        {"\"a b\" eq \"a b\"", "1"},
        {"abc eq abd", "0"},
        {"abc ne abd", "1"},
        {"abc lt abd", "1"},
        {"! 0", "1"},
        {"!5", "0"},
        {"~ 0", "-1"},
        {"sqrt(16) + 1", "5.000000000000000"},
        {"max(2, 3) * 2", "6.000000000000000"},
        {"(1 + 2) * (3 + 4)", "21"},
        {"1 + 2 < 4 ? 10 : 20", "10"},
        {"2 * 3 == 6 ? 1 ? 5 : 6 : 7", "1"},  // the branch is a script: its first word is a number
    };
    for (auto& c : cases) {
        int code = -1;
        // Order is still strictly left to right, so "1 + 2 * 3" is 9. Integer arithmetic prints
        // integers, while 1.5 + 2 prints with 15 decimals.
        EXPECT_EQ(expr(c.text, &code), c.want) << c.text;
        EXPECT_EQ(code, 0) << c.text;
    }
    oxlinSetVar(&in, "::errorMsg", "", -1);
    int code = 0;
    std::string got;
    capture_stdout([&] { got = expr("7 / 0", &code); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(got, "<none>");
    EXPECT_EQ(error_msg(), "Integer division by zero (7 / 0)\r\n");
    // Applying ! to a non-numeric word fails with code 1.
    capture_stdout([&] { got = expr("! abc", &code); });
    EXPECT_EQ(code, 1);
}

TEST_F(Expr, HolderMustBeEmpty) {
    char* v = strdup("held");
    // A holder that is already set makes oxlinExpr refuse with 1 and leave the holder as it was.
    EXPECT_EQ(oxlinExpr(&in, "1", &v), 1);
    EXPECT_STREQ(v, "held");
    free(v);
}

TEST_F(Expr, ArityAndFunctCommands) {
    struct {
        const char* script;
        int code;
        const char* result;
    } cases[] = {
        {"arity hypot", 0, "2"},
        {"arity nosuch", 0, "-1"},
        {"arity rand", 0, "0"},
        {"funct max 3 7", 0, "7.000000000000000"},
        {"funct sqrt 16", 0, "4.000000000000000"},
        {"funct rand", 0, nullptr},
        {"funct nosuch 1", 1, nullptr},
        {"funct sqrt -1", 1, ""},
        {"arity", 6, nullptr},
        {"funct", 6, nullptr},
    };
    // funct applies a function to its arguments, and arity reports the argument count, or -1 for
    // unknown names. Calling either with no arguments returns code 6.
    for (auto& c : cases) {
        int code = -1;
        capture_stdout([&] { code = oxlinEval(&in, c.script); });
        EXPECT_EQ(code, c.code) << c.script;
        if (c.result) {
            EXPECT_EQ(result(), c.result) << c.script;
        }
    }
    capture_stdout([&] { oxlinEval(&in, "funct nosuch 1"); });
    EXPECT_EQ(error_msg(), "funct: nosuch is not a funct\r\n");
}

int deep_expression(void* p) {
    OxlinInterp* in = (OxlinInterp*)p;
    // 5000 levels of parentheses around one literal, enough to exceed OXLIN_MAX_EXPR_NESTING.
    std::string text(5000, '(');
    text += "1";
    text += std::string(5000, ')');
    char* v = nullptr;
    int code = -1;
    capture_stdout([&] { code = oxlinExpr(in, text.c_str(), &v); });
    free(v);
    return code;
}

TEST_F(Expr, DeepNestingEndsWithError) {
    // The 1 GiB stack lets the nesting limit end the scan, not the thread's stack. The message
    // names the limit.
    EXPECT_EQ(run_with_stack((size_t)1 << 30, deep_expression, &in), 1);
    EXPECT_EQ(error_msg(), formatstr("expr: Expression nested too deeply (%li)\r\n", OXLIN_MAX_EXPR_NESTING));
    // A reasonable depth still computes.
    std::string text = std::string(200, '(') + "2" + std::string(200, ')');
    // 200 levels stay under the limit and still yield 2.
    EXPECT_EQ(expr(text.c_str()), "2");
}

TEST(NumberReadings, LeadingValues) {
    struct {
        const char* text;
        double number;
        int32_t integer;
        int64_t wide;
    } cases[] = {
        {"1.5x", 1.5, 1, 1},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"  -12.5e1z", -125, -12, -12},
        {"+7", 7, 7, 7},
        {".5", 0.5, 0, 0},
        {"5.", 5, 5, 5},
        {"1e", 1, 1, 1},
        {"0x10", 0, 0, 0},
        {"\t\n42", 42, 42, 42},
        {"4294967297", 4294967297.0, INT32_MAX, 4294967297},
        {"-4294967297", -4294967297.0, INT32_MIN, -4294967297},
        {"-", 0, 0, 0},
        {"1e400", HUGE_VAL, 1, 1},
    };
    for (auto& c : cases) {
        // Each reader takes only the leading part of the text. "-12.5e1z" is -125 as a number but
        // -12 as an integer, since the integer readers stop at '.'. "0x10" reads only its 0.
        // Out-of-range integers clamp to INT32_MAX or INT32_MIN, while the wide reader keeps the
        // full value. "1e400" overflows to HUGE_VAL.
        EXPECT_EQ(oxlinLeadingNumber(c.text), c.number) << c.text;
        EXPECT_EQ(oxlinLeadingInteger(c.text), c.integer) << c.text;
        EXPECT_EQ(oxlinLeadingWide(c.text), c.wide) << c.text;
    }
    // Null text reads as 0.
    EXPECT_EQ(oxlinLeadingNumber(nullptr), 0);
    EXPECT_EQ(oxlinLeadingInteger(nullptr), 0);
}

}  // namespace
