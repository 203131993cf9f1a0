// Core only: the macro preprocessor and the radix-literal rewrite: the two steps every
// script text passes before it is evaluated. The preprocessor removes
// comments, joins continued lines, rewrites backslash escapes, obeys the #
// directives, expands macros, checks that quotes and brackets balance and
// hands each calc and expr expression to the expression compiler.
#pragma once
#include <cstdint>

#include "interp/interp.h"

struct VariantList;

// What one preprocessor run found; the balances are opening minus closing.
struct MppResults {
    int32_t brace_balance;        // { minus }
    int32_t bracket_balance;      // [ minus ]
    int32_t paren_balance;        // ( minus )
    int32_t quote_count;          // double quotes outside escapes
    int32_t if_count;             // conditional blocks opened minus #endif; #exit zeroes it
    int32_t open_brace_line;      // line of the innermost open {, or of the { matched last when a } had none
    int32_t last_close_brace_line;    // line of the last }
    int32_t last_open_bracket_line;   // line of the last [
    int32_t last_close_bracket_line;  // line of the last ]
    int32_t last_directive_line;  // line of the last conditional directive
    int32_t line_count;           // line ends passed
    int32_t error_line;           // line of the fault that ended the run's first pass, 0 for none
    int16_t escape_fault;         // an invalid hex escape ended the first pass: its line, else 0
    int32_t status;               // 0, -12 (#exit with text after it) or -13 (an expression refused)
};

// Preprocesses the heap string *holder in place. Answers the length of the
// result (more than 0); 0 when the text or the result is empty; -10 when the
// holder holds no text; -1 to -9, -12 or -13 for a failure, whose message is
// already printed. With evaluate off, #if never skips and #exec runs nothing.
int oxlinPreprocess(char** holder, int evaluate);

// One preprocessor run over *holder. Answers the processed text (which has
// then replaced *holder), or NULL after a failure it has reported (*holder
// unchanged). results (may be NULL) receives what the run found.
char* MPP(char** holder, MppResults* results, int evaluate);

// Replaces each word of *holder that is a defined name by its value (one
// level) and drops one leading and one trailing double quote. Answers the
// new text, which has replaced *holder, or NULL when it is empty (then
// *holder is unchanged).
char* oxlinMppExpandMacros(char** holder, VariantList* definitions);

// The two steps together, as every script text passes them: preprocesses
// *holder (oxlinPreprocess, whose answer it answers), then rewrites its
// radix literals when the preprocessor gave a text (an answer above 0) or,
// with after_exit, the text before an "#exit" that more text follows (-12).
int oxlinPrepareScript(char** holder, int evaluate, bool after_exit = false);

// Rewrites the hexadecimal, binary and octal literals of *holder outside
// double quotes as decimal text. 1, or 0 when the holder holds no text.
int oxlinConvertRadixLiterals(char** holder);

// The registration of the words of the preprocessor's private interpreter.
// NULL (the default) gives it those of the interpreter current when the run
// begins; a test may name a narrower set.
extern OxlinRegisterWords _mpp_register_words;

// Makes the private interpreter of one run, with the words given (NULL:
// those of _mpp_register_words, else of the current interpreter) and its
// start-up variables; it becomes _pglobal_interp. The caller restores that.
OxlinInterp* oxlinMppOpenInterp(OxlinRegisterWords words = nullptr);
void oxlinMppCloseInterp(OxlinInterp* interp);
