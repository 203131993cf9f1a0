/*
 * Checks three text stages of the expression compiler. aop rewrites an infix text in place and
 * answers 0, or a nonzero code when it refuses. DecomposeExpression turns infix text into a
 * bracketed prefix form and computes forms made only of constants. The comma-split and bracket
 * helpers are checked last. aop_of and form own every C buffer they receive and free it once it is
 * copied into a std::string. Tests that change _explain or _opt_verbose set them back to 1 before
 * they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "interp/compiler.h"
#include "interp/options.h"
#include "platform/thread.h"
#include "tests/unit/capture.h"
#include "tests/unit/interp_fixture.h"

namespace {

// aop on a text: its answer and the text it leaves.
std::string aop_of(const char* text, int* code = nullptr) {
    // aop gets the buffer's address, so the text is copied to the heap; the result is then read
    // and freed through the same pointer, whatever aop left there.
    char* t = strdup(text);
    int c = aop(&t);
    if (code) *code = c;
    std::string out = t;
    free(t);
    return out;
}

// aop on parentheses nested 3000 deep: its answer.
int deep_aop(void*) {
    int code = 0;
    // 3,000 opening and 3,000 closing parentheses around "1+2", deep enough that Refusals expects
    // the answer 2.
    std::string deep = std::string(3000, '(') + "1+2" + std::string(3000, ')');
    aop_of(deep.c_str(), &code);
    return code;
}

struct AopCase {
    const char* text;
    const char* rewritten;
};

TEST(Aop, Binding) {
    // A run of *, / or ** after a + or - is wrapped in parentheses; a run that starts the text
    // stays bare. A leading - becomes "0-" unless $ follows, and a leading + is dropped. Each &&
    // or || operand is wrapped, left to right, and tabs around those operators become spaces.
    const AopCase cases[] = {
        {"a+b*c-d", "a+(b*c)-d"},
        {"1+2*3", "1+(2*3)"},
        {"2*3+1", "2*3+1"},
        {"1+2*3*4", "1+(2*3*4)"},
        {"1+2*3+4*5", "1+(2*3)+(4*5)"},
        {"1 + 2 * 3", "1 +( 2 * 3)"},
        {"2**3+1", "2**3+1"},
        {"1-2**3", "1-(2**3)"},
        {"1+8/2", "1+(8/2)"},
        {"-5+2", "0-5+2"},
        {"- 5", "0- 5"},
        {"-$x+1", "-$x+1"},
        {"+5-1", "5-1"},
        {"3*-2", "3*-2"},
        {"1+2*-3", "1+(2*-3)"},
        {"3*(2+4)", "3*(2+4)"},
        {"(1+2*3)", "(1+(2*3))"},
        {"1+sqrt(4)*2", "1+(sqrt(4)*2)"},
        {"max(1+2*3,4)", "max(1+(2*3),4)"},
        {"1+[f a]*2", "1+([f a]*2)"},
        {"1+{a b}*2", "1+({a b}*2)"},
        {"$lever_y + 1", "$lever_y + 1"},
        {"~5 + 1", "~5 + 1"},
        {"$a(1)+2", "$a(1)+2"},
        {"a <= b+1", "a <= b+1"},
        {"a && b", "(a )&&( b)"},
        {"1 && 0 || 1", "((1 )&&( 0 ))||( 1)"},
        {"a && b && c && d", "(((a )&&( b ))&&( c ))&&( d)"},
        {"a\t&&\tb", "(a )&&( b)"},
        {"2*3", "2*3"},
        {"1 ++ 2", "1 ++ 2"},
    };
    for (const AopCase& c : cases) {
        int code = -1;
        EXPECT_EQ(aop_of(c.text, &code), c.rewritten) << c.text;
        EXPECT_EQ(code, 0) << c.text;
    }
}

TEST(Aop, Refusals) {
    int code = 0;
    // Three signs in a row are refused with code 1 and the text is left as it was; a single sign
    // after an operator, as in "1 + -2", is accepted.
    EXPECT_EQ(aop_of("1 +++ 2", &code), "1 +++ 2");
    EXPECT_EQ(code, 1);
    aop_of("1 -+- 2", &code);
    EXPECT_EQ(code, 1);
    aop_of("1 + -2", &code);
    EXPECT_EQ(code, 0);
    // Too many tokens, and too deep parentheses, fail instead of dropping anything.
    std::string many;
    // 1,100 copies of "1+" plus the final "1" make 2,201 tokens, which is refused with code 2.
    for (int i = 0; i < 1100; i++) many += "1+";
    many += "1";
    aop_of(many.c_str(), &code);
    EXPECT_EQ(code, 2);
    // On a stack as large as the interpreter's: a thousand levels take more
    // than a program's first stack holds in the sanitizer build.
    EXPECT_EQ(run_with_stack((size_t)1 << 30, deep_aop, nullptr), 2);
}

struct Compile : InterpTest {
    // The command form, or "<failed>"; what was printed goes to *printed.
    std::string form(const char* text, std::string* printed = nullptr) {
        char* out = nullptr;
        int code = 0;
        // Whatever DecomposeExpression prints is captured. A nonzero answer reads as "<failed>"
        // and a null output as the empty string; out is freed either way.
        std::string p = capture_stdout([&] { code = DecomposeExpression(text, &out); });
        if (printed) *printed = p;
        std::string s = code ? "<failed>" : out ? out : "";
        free(out);
        return s;
    }
};

TEST_F(Compile, CommandForm) {
    // With _explain at 0 nothing is computed, so each case shows the bare form. Operators nest
    // left to right without precedence, so "1 + 2 * 3" becomes [* [+ 1 2] 3]. A 0x05 byte works
    // where ':' would, surrounding quotes are dropped, and a top-level comma separates words.
    _explain = 0;
    const AopCase cases[] = {
        {"$a + 2", "[+ $a 2]"},
        {"1 + 2 * 3", "[* [+ 1 2] 3]"},
        {"sqrt(2) * $x", "[* [funct sqrt 2] $x]"},
        {"max(3, 7)", "[funct max 3 7]"},
        {"fmod(7 3)", "[funct fmod 7 3]"},
        {"rand()", "[funct rand ]"},
        {"(1 + 2) * 3", "[* [+ 1 2] 3]"},
        {"c ? a : b", "[? c a b]"},
        {"c ? a \x05 b", "[? c a b]"},
        {"!$x", "[! $x]"},
        {"3 * -2", "[* 3 -2]"},
        {"[f 1] + {a b}", "[+ [f 1] {a b}]"},
        {"$a eq $b", "[eq $a $b]"},
        {"\"1 + 2\"", "[+ 1 2]"},
        {"$::x - 1", "[- $::x 1]"},
        {"1, 2", "1 2"},
        {"", ""},
    };
    for (const AopCase& c : cases) EXPECT_EQ(form(c.text), c.rewritten) << c.text;
    _explain = 1;
}

TEST_F(Compile, ConstantsAreComputedWhole) {
    EXPECT_EQ(form("1 + 2"), "3");
    EXPECT_EQ(form("(1 + 2) * 3"), "9");
    // Computed functions come back with fifteen decimals, while whole-number arithmetic such as (1
    // + 2) * 3 gives a bare 9.
    EXPECT_EQ(form("sqrt(16)"), "4.000000000000000");
    EXPECT_EQ(form("fmod(7 3)"), "1.000000000000000");
    // A variable keeps the whole form, parts included, as written.
    EXPECT_EQ(form("sqrt(2) * $x"), "[* [funct sqrt 2] $x]");
    EXPECT_EQ(form("(1 + 2) * $x"), "[* [+ 1 2] $x]");
    std::string printed;
    // Dividing by zero fails while the constant form is computed, and the message quotes that
    // form.
    EXPECT_EQ(form("1 / 0", &printed), "<failed>");
    EXPECT_NE(printed.find("DecomposeExpression: Error 1: while optimising '[/ 1 0]' (Check /NEO /NES)"),
              std::string::npos)
        << printed;
}

TEST_F(Compile, Faults) {
    std::string printed;
    EXPECT_EQ(form("1 +", &printed), "<failed>");
    // Messages are compared whole, so no line end follows them.
    EXPECT_EQ(printed, "decompose_expression: Not enough args");
    EXPECT_EQ(form("! !", &printed), "<failed>");
    EXPECT_EQ(printed, "decompose_expression: Mismatched arguments");
    EXPECT_EQ(form("[open + 1", &printed), "<failed>");
    EXPECT_EQ(form("sqrt(2", &printed), "<failed>");
    _opt_verbose = 0;
    EXPECT_EQ(form("1 +", &printed), "<failed>");
    EXPECT_EQ(printed, "");
    _opt_verbose = 1;
    // An output that already holds text is left alone.
    char* held = strdup("kept");
    // A non-null output answers 0 and keeps its text, so a caller must pass a null pointer to
    // receive a form.
    EXPECT_EQ(DecomposeExpression("1 + 2", &held), 0);
    EXPECT_STREQ(held, "kept");
    free(held);
    // Parentheses 2,000 deep fail rather than give a form.
    std::string deep = std::string(2000, '(') + "1" + std::string(2000, ')');
    EXPECT_EQ(form(deep.c_str()), "<failed>");
}

TEST_F(Compile, NamedConstants) {
    const OxlinNamedConstant names[] = {{"True", "1"}, {"False", "0"}};
    auto named = [&](const char* text) {
        char* out = nullptr;
        // The table and its count of 2 go in as the last two arguments; form() passes neither.
        int code = DecomposeExpression(text, &out, names, 2);
        std::string s = code ? "<failed>" : out ? out : "";
        free(out);
        return s;
    };
    _explain = 0;
    const AopCase cases[] = {
        {"$a == True", "[== $a 1]"},
        {"False || $a", "[|| 0 $a]"},
        {"max(True, False) + (True)", "[+ [funct max 1 0] 1]"},
        {"c ? True : False", "[? c 1 0]"},
        // Only an operand that is exactly the name stands for its value.
        {"Truex + -True + true", "[+ [+ Truex -True] true]"},
        {"[True] + {False}", "[+ [True] {False}]"},
    };
    for (const AopCase& c : cases) EXPECT_EQ(named(c.text), c.rewritten) << c.text;
    // Without a table the names are operands like any other.
    EXPECT_EQ(form("$a == True"), "[== $a True]");
    _explain = 1;
    // A whole form of constants is still computed while _explain is on.
    EXPECT_EQ(named("True + True"), "2");
}

TEST(CompilerText, Helpers) {
    EXPECT_TRUE(oxlinHasTopLevelComma("a, b"));
    EXPECT_FALSE(oxlinHasTopLevelComma("f(a, b)"));
    char** parts = nullptr;
    // Empty pieces between ",," are dropped, commas inside parentheses do not split, and leading
    // blanks stay. The caller frees each piece and then the array.
    int n = oxlinSplitTopLevel("a,,f(b,c), d", &parts, ',');
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(parts[0], "a");
    EXPECT_STREQ(parts[1], "f(b,c)");
    EXPECT_STREQ(parts[2], " d");
    for (int i = 0; i < n; i++) free(parts[i]);
    free(parts);
    // Forms of numbers under *, funct and ? answer true; a form with a $ variable, or with the
    // word eq, answers false.
    EXPECT_TRUE(oxlinIsCommandForm("[* [funct sqrt 2] 3.5]"));
    EXPECT_TRUE(oxlinIsCommandForm("[? 1 2 3]"));
    EXPECT_FALSE(oxlinIsCommandForm("[+ $a 1]"));
    EXPECT_FALSE(oxlinIsCommandForm("[eq 1 2]"));
    // Only an opening parenthesis left open counts; a stray closing one does not.
    EXPECT_TRUE(oxlinHasUnclosedParen("a(b"));
    EXPECT_TRUE(oxlinHasUnclosedParen("(a) + (b"));
    EXPECT_FALSE(oxlinHasUnclosedParen("(a)"));
    EXPECT_FALSE(oxlinHasUnclosedParen("a)"));
}

}  // namespace
