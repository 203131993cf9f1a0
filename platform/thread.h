// Running the interpreter on a thread with a large stack, so deep recursion
// in scripts ends with the interpreter's own error instead of a crash.
// Signals sent to the process reach that thread only: the calling thread
// blocks them while it starts and waits for it, so the terminal's handlers
// (platform/terminal.h) run on the thread that draws.
#pragma once
#include <cstddef>

// Runs fn(arg) on a thread with a stack of the bytes given (of half as many,
// and so on down to 16 MB, when the address space allows no more; on the
// caller's own stack when no thread can be had) and answers what it answered.
int run_with_stack(size_t bytes, int (*fn)(void*), void* arg);

