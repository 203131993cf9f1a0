// Setting an interpreter up as the program does and running one script text
// in it: start-up variables from the arguments, preprocessing, radix
// literals, one top-level evaluation. The caller names the registration of
// the built-in words. Answers the process exit code.
#pragma once

#include "interp/interp.h"

int oxlinRunMain(const char* script, int argc, char** argv, OxlinRegisterWords register_words);
