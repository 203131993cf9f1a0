// Core only: the evaluator's bound on nesting and its routines for the tokenizer's element references.
#pragma once
#include <cstdint>
#include <string>

struct OxlinInterp;
struct OxlinScript;
struct OxlinTokenizer;

// Nested evaluations allowed, of every interpreter together (they share the
// one stack), before an evaluation refuses to go deeper.
constexpr int32_t OXLIN_MAX_EVAL_NESTING = 20000;

// Evaluates a script held while it runs (a bracket or a braced word of the
// running script, as the evaluator or a handler would evaluate it); its code.
int oxlinEvalInner(OxlinInterp* interp, OxlinScript* script);

// Resolves the subscript of the tokenizer's current variable token against
// the array; a heap copy of the element's value goes to *out.
int eval_resolve(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, char** out);
// The same into value, without the heap copy, and without a substitution
// for the common subscript "$name".
int oxlinResolveElement(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, std::string& value);
