// Setting an interpreter up as the program does and running one script text
// in it: start-up variables from the arguments, preprocessing, radix
// literals, then one top-level evaluation, or the processed text printed in
// its place. The caller names the registration of the built-in words.
#pragma once

#include "interp/interp.h"

// What every run of the program does first, once, before it reads its
// command line: a write past a file-size limit made a plain failure, the
// console opened and both random generators seeded (the
// run-time generator from the clock, then again with one draw of the
// twister, which seeds itself from the clock unless it was seeded before).
void oxlinPrepareProcess();

// argc and argv are the process's arguments as the script sees them, the
// program first. With echo the processed text is printed, followed by one
// line feed, and nothing is evaluated. Answers the process exit code: 1 when
// preprocessing fails or leaves nothing (nothing is evaluated), else 0,
// whatever the evaluation gave. code, when given, receives the result code of
// the top-level evaluation, -1 when none ran.
int oxlinRunMain(const char* script, int argc, char** argv, OxlinRegisterWords register_words,
                 bool echo = false, int* code = nullptr);
