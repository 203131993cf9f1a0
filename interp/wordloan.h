// Words that borrow a variable's value text instead of a copy.
//
// A word of a command (not its first) that is exactly one plain variable's
// long value may point at the variable's own buffer (NUL-ended, as every
// value is) instead of a copy in the evaluator's words, when the command's
// handler is marked here: one that only reads its words, changes and frees
// no variable's value text (a report's ::errorMsg and ::errorCode aside,
// which are never lent) and runs no script. The evaluator decides once the
// handler is known, and copies the borrowed words into its own buffer for
// any other.
#pragma once

#include "interp/interp.h"

// Marks a handler whose words may be borrowed. subcommands, when not NULL,
// is a NULL-ended list of the word-1 names (matched without regard to case)
// for which it qualifies; any other word 1 takes the copies.
void oxlinMarkBorrowing(OxlinCmdProc handler, const char* const* subcommands);
// Whether a command of these words, run by handler, may keep borrowed words.
bool oxlinMayBorrow(OxlinCmdProc handler, int argc, char** argv);
