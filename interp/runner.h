// Setting an interpreter up as the program does and running one script text
// in it: start-up variables from the arguments, preprocessing, radix
// literals, one top-level evaluation. Answers the process exit code.
#pragma once

int oxlinRunMain(const char* script, int argc, char** argv);
