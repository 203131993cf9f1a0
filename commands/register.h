// The built-in command words: the table of every word with its handler, and
// the registration that enters them into an interpreter.
#pragma once
#include "interp/cmdtable.h"

// Every built-in word in groups by subject, NULL handler while a word has none.
extern const OxlinCommandRow _core_commands[];
extern const int _core_command_count;

// Enters every built-in command that has a handler, exit last unless
// leave_out_exit, and installs the interpreter's hooks (interp/interp.h): the
// exec fallback, unset, and this registration for interpreters the core
// makes. 0, or 1 when a registration failed for want of memory.
int oxlinRegisterCoreCommands(OxlinInterp* interp, int leave_out_exit);
