// System error codes as scripts see them: Windows error numbers, made from
// the C library's errno values by one mapping, and their texts.
#pragma once
#include <cstdint>

// The code of an errno value: 0 for 0, the Windows number where there is
// one, else 0x20000000 plus the errno value.
uint32_t syserror_from_errno(int e);
// The errno value of a code, 0 when none stands for it.
int syserror_to_errno(uint32_t code);
// The last error of the calling thread, and setting it.
uint32_t syserror_last();
void syserror_set_last(uint32_t code);
// The system's text of a code (no trailing line end), or NULL when it has none.
const char* syserror_text(uint32_t code);

