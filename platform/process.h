// Process service: running a command line through the command interpreter.
#pragma once
#include <cstdint>

// Runs the text with the command interpreter ($COMSPEC when set, else
// /bin/sh) as "interpreter -c text", inheriting the standard handles, and
// waits for it. Answers 0 and the exit code, or 1 when it could not start.
int process_run_shell(const char* text, int32_t* exitcode);
