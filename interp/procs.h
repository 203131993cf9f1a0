// Procedures: defining them, calling them, and return and level.
//
// A procedure is a command whose handler is oxlinInvokeProc and whose
// privdata is its OxlinProc descriptor (interp/interp.h). Each call opens a
// call frame one level deeper, binds the words to the parameters (missing
// words take the default or the empty text, surplus words are ignored unless
// the last parameter is named args), evaluates the body and drops the frame.
// The body's code is handed back as it is: a return gives 2, which the
// calling evaluator takes as the end of this procedure only.
#pragma once
#include <cstdint>

struct OxlinInterp;

// The frame level at which calls are refused.
extern int32_t _max_proc_depth;

// The handler of every procedure.
int oxlinInvokeProc(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Commands
int oxlinCommandProc(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandReturn(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLevel(OxlinInterp* interp, int argc, char** argv, void* privdata);
