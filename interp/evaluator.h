// The evaluator: runs Oxlin text command by command.
#pragma once
#include <cstdint>
#include <string>

struct OxlinInterp;

// Evaluates the text. With substonly the first command's words are substituted
// and joined into the result without running anything; with keepvars plain
// variable references stay as "$name".
int oxlinEval(OxlinInterp* interp, const char* text, int16_t substonly = 0, int16_t keepvars = 0);
// oxlinEval of a text that is seldom evaluated again (an operator command
// the expression engine put together of values): compiled for this
// evaluation only, so that such texts do not fill the cache of compiled texts.
int oxlinEvalOnce(OxlinInterp* interp, const char* text);

// The result oxlinEval(interp, text, 1) would leave for the n bytes of a
// plain text: words of literal characters (no bracket, brace, quote,
// backslash, semicolon, "#" or line end) and references "$name" to plain
// variables, none empty or holding a blank, the words joined with one blank.
// True with that text in out; false when the text is of any other kind or
// the substitution would fail, nothing changed.
bool oxlinSubstitutePlain(OxlinInterp* interp, const char* text, size_t n, std::string& out);

extern int32_t _expand_line;
extern int32_t _encrypted_script;
