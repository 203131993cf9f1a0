// Core only: the evaluator's bound on nesting and its routines for the tokenizer's element references.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct OxlinCode;
struct OxlinInterp;
struct OxlinScript;
struct OxlinTokenizer;

// Nested evaluations allowed, of every interpreter together (they share the
// one stack), before an evaluation refuses to go deeper.
constexpr int32_t OXLIN_MAX_EVAL_NESTING = 20000;
// Evaluations running now, of every interpreter together (the bound counts them).
int32_t oxlinEvalNesting();

// Evaluations running now on the one stack, of every interpreter (see
// evaluator.cpp).
extern int32_t g_eval_nesting;

// oxlinEvalScript of a script on the general road from its code from (NULL:
// from its start, the result cleared), the script held while it runs: after
// the direct runs of the commands before from.
int oxlinEvalHeldFrom(OxlinInterp* interp, OxlinScript* script, OxlinCode* from);
// oxlinEvalScript of a script whose direct run runs scripts (kDirectRuns,
// kDirectShort, kDirectEmpty), below the nesting bound.
int oxlinEvalHeldRuns(OxlinInterp* interp, OxlinScript* script);

// Evaluates a script held while it runs (a bracket or a braced word of the
// running script, as the evaluator or a handler would evaluate it); its code.
int oxlinEvalInner(OxlinInterp* interp, OxlinScript* script);
// The same as from inside an evaluation one deeper: a bracket among the
// words of a bracketed command that a direct run stands in for.
int oxlinEvalDeeper(OxlinInterp* interp, OxlinScript* script);
// The same as from inside evaluations levels deeper (brackets inside
// brackets of such a command).
int oxlinEvalNested(OxlinInterp* interp, OxlinScript* script, int32_t levels);
// The general road's evaluation of the script from code from on (NULL: from
// its start), held while it runs: what oxlinEvalScript does after a direct
// run of its commands (oxlinRunDirectScript) refused at from.
int oxlinEvalScriptFrom(OxlinInterp* interp, OxlinScript* script, OxlinCode* from);

// Whether evaluating the script (oxlinEvalScript) replaces the result
// before anything else it does: a script of some text, below the nesting
// bound, while the run budget counts nothing.
bool oxlinEvalReplacesResult(const OxlinScript* script);

// Runs the command of count words whose first code is first (in script)
// with those texts, as the evaluation of the script would once it had made
// them: in the running evaluation, whose words are empty (deeper 0), or from
// inside evaluations deeper levels deeper (a bracketed script of one
// command, in deeper - 1 brackets more). The code the evaluation answers
// after the command (OXLIN_OK when it goes on). keep_kind: the result's kind
// stays as the command's last word left it (a set whose last word was a
// bracket); else the words begin without one.
int oxlinRunWords(OxlinInterp* interp, OxlinScript* script, OxlinCode* first, int count, const char* const* texts,
                  const size_t* lengths, int32_t deeper, bool keep_kind = false);

// Runs the short-road command whose first code is c (in script) as the
// general road runs it in the running evaluation, whose words are empty:
// its code; *go_on says whether the evaluation goes on after it.
int oxlinRunShortCommand(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, bool* go_on);

// The word the short road makes of the plain variable reference of code c
// (no subscript; its slot made), into out: 0, or the code that ends the
// evaluation, its report made as the short road makes it.
int oxlinVariableWord(OxlinInterp* interp, OxlinScript* script, OxlinCode& c, std::string& out);

// Resolves the subscript of the tokenizer's current variable token against
// the array; a heap copy of the element's value goes to *out.
int eval_resolve(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, char** out);
// The same into value, without the heap copy, and without a substitution
// for the common subscript "$name".
int oxlinResolveElement(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, std::string& value);
