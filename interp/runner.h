// Setting an interpreter up as the program does and running one script text
// in it: start-up variables from the arguments, preprocessing, radix
// literals, one top-level evaluation. The caller names the registration of
// the built-in words. argc and argv are the process's arguments as the script
// sees them, the program first. Answers the process exit code: 1 when
// preprocessing fails or leaves nothing (nothing is evaluated), else 0.
#pragma once

#include "interp/interp.h"

int oxlinRunMain(const char* script, int argc, char** argv, OxlinRegisterWords register_words);
