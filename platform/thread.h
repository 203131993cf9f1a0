// Running the interpreter on a thread with a large stack, so deep recursion
// in scripts ends with the interpreter's own error instead of a crash.
#pragma once
#include <cstddef>

int run_with_stack(size_t bytes, int (*fn)(void*), void* arg);
