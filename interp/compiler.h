// The expression compiler. aop prepares infix text for the left-to-right
// evaluator by adding parentheses, so that products, quotients and powers
// bind before sums and the logical operators after everything else.
// DecomposeExpression turns infix text into nested command form:
// $a + 2 becomes [+ $a 2].
#pragma once
#include <string>
#include <vector>

struct OxlinInterp;

// The character that stands for the colon of a ternary expression.
constexpr char OXLIN_TERNARY_COLON = 5;

// Most tokens aop holds for one text, and most postfix entries of one
// decomposed expression; a longer expression fails.
constexpr int OXLIN_AOP_TOKENS = 2000;
constexpr int OXLIN_DECOMPOSE_TOKENS = 1000;

// Rewrites the infix text of the heap string *holder, replacing it. Answers
// 0; 1 when the text holds more than two + or - signs in a row (the text is
// left as it was) or a parenthesised part fails; 2 when the text has more
// tokens or deeper parentheses than the compiler holds.
int aop(char** holder);

// A name that stands for a value in the command form ("True" for "1").
struct OxlinNamedConstant {
    const char* name;   // the operand as written, compared byte for byte
    const char* value;  // the operand that takes its place
};

// Compiles the infix text into command form. *out must be NULL on entry
// (otherwise nothing is done) and receives the form as a heap string; it
// stays NULL when the form is empty. While _explain is on, a form without
// variables or commands (funct aside) is computed in _pglobal_interp and
// replaced by its value. An operand that is exactly the name of one of the
// count entries of constants stands as its value. Answers 0, or 1 on
// failure (*out stays NULL).
int DecomposeExpression(const char* text, char** out, const OxlinNamedConstant* constants = nullptr,
                        int count = 0);

// A "," stands outside parentheses.
bool oxlinHasTopLevelComma(const char* text);
// Cuts the text at each separator outside parentheses into the string array
// *parts (NULL on entry), dropping empty parts; answers the number of parts.
int oxlinSplitTopLevel(const char* text, char*** parts, char separator);
// The same parts as texts.
std::vector<std::string> oxlinSplitTopLevelParts(const char* text, char separator);
// Apart from "funct NAME " words the text holds only digits, points,
// operator characters, parentheses, brackets, blanks and tabs.
bool oxlinIsCommandForm(const char* text);
// A "(" occurs with no ")" after it, a ")" directly followed by another ")"
// not counting.
bool oxlinHasUnclosedParen(const char* text);

// Commands
int oxlinCommandCalc(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandExpr(OxlinInterp* interp, int argc, char** argv, void* privdata);
