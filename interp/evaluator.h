// The evaluator: runs Oxlin text command by command.
#pragma once
#include <cstdint>
#include <string>

struct OxlinInterp;

// Evaluates the text. With substonly the first command's words are substituted
// and joined into the result without running anything; with keepvars plain
// variable references stay as "$name".
int oxlinEval(OxlinInterp* interp, const char* text, int16_t substonly = 0, int16_t keepvars = 0);

extern int32_t _expand_line;
extern int32_t _encrypted_script;
