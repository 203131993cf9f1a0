// The evaluator: runs Oxlin text command by command.
#pragma once
#include <cstdint>
#include <string>

struct OxlinInterp;
struct OxlinTokenizer;

// Evaluates the text. With substonly the first command's words are substituted
// and joined into the result without running anything; with keepvars plain
// variable references stay as "$name".
int oxlinEval(OxlinInterp* interp, const char* text, int16_t substonly = 0, int16_t keepvars = 0);

// Resolves the subscript of the tokenizer's current variable token against
// the array; a heap copy of the element's value goes to *out.
int eval_resolve(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, char** out);
// The same into value, without the heap copy, and without a substitution
// for the common subscript "$name".
int oxlinResolveElement(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, std::string& value);

extern int32_t _expand_line;
extern int32_t _encrypted_script;

// Nested evaluations allowed before an evaluation refuses to go deeper.
constexpr int32_t OXLIN_MAX_EVAL_NESTING = 20000;
