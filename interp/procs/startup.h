// Core only: the standard constants and variables of a new interpreter.
#pragma once

struct OxlinInterp;

// Creates the start-up constants (argv0, argc, the argv and env arrays,
// tcl_version and the others) and variables in the interpreter's current
// frame. args holds count entries: a fixed first entry, which is skipped,
// then the process arguments, the program first; NULL for none.
void oxlinSetStartupVars(OxlinInterp* interp, int count, char** args);
