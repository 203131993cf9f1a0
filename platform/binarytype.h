// The kind of program a file holds, told from its header: the answer of the
// binary-type query of a system that runs several kinds of program.
#pragma once
#include <cstdint>

// The kinds, numbered as that query numbers them.
enum {
    BINARY_32BIT = 0,  // a 32-bit program (ELF class 1, PE32)
    BINARY_DOS = 1,    // an MZ program without a newer header
    BINARY_WOW = 2,    // a 16-bit Windows program (NE)
    BINARY_PIF = 3,    // never told from a header
    BINARY_POSIX = 4,  // a PE program of the POSIX subsystem
    BINARY_OS216 = 5,  // a 16-bit OS/2 program (LE, LX)
    BINARY_64BIT = 6   // a 64-bit program (ELF class 2, PE32+)
};

// The kind of the file's program; false when the file cannot be read or
// holds no program of a known kind.
bool binary_type(const char* path, int32_t* kind);
