// The evaluator: runs Oxlin text command by command.
#pragma once
#include <cstdint>

struct OxlinInterp;
struct OxlinTokenizer;

// Evaluates the text. With substonly the first command's words are substituted
// and joined into the result without running anything; with keepvars plain
// variable references stay as "$name".
int oxlinEval(OxlinInterp* interp, const char* text, int16_t substonly = 0, int16_t keepvars = 0);

// Joins words as list text into *held, which must be NULL; answers the text.
char* oxlinJoinList(char** held, int argc, char** argv);

// Resolves the subscript of the tokenizer's current variable token against
// the array; a heap copy of the element's value goes to *out.
int eval_resolve(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, char** out);

// Appends one quoted, comma-separated line to the trace log.
void oxlinTraceLog(const char* filename, char** items, int count);

extern char _trace_log_name[];
extern int32_t _expand_line;
extern int32_t _encrypted_script;

// Nested evaluations allowed before an evaluation refuses to go deeper.
constexpr int32_t OXLIN_MAX_EVAL_NESTING = 20000;
