// Process memory service: how much of a process's memory is resident.
#pragma once
#include <cstdint>

// Resident bytes of the process (0 = this process); -1 when the process cannot
// be looked at.
int64_t procmem_resident_bytes(uint32_t pid);
// Resident kilobytes that no other process shares; -1 when the process cannot
// be looked at.
int64_t procmem_private_kb(uint32_t pid);

// The machine's memory figures in bytes. Swap stands where a page file
// would; the address space is the process's own.
struct SystemMemory {
    uint64_t total_physical;  // installed memory the system can use
    uint64_t avail_physical;  // memory free for new work without swapping
    uint64_t total_swap;      // swap space
    uint64_t avail_swap;      // unused swap space
    uint64_t total_virtual;   // the process's address space
    uint64_t avail_virtual;   // the part of it not mapped yet
};
// False when the figures cannot be read.
bool procmem_system(SystemMemory* m);

// Test mode: the figures read as given (NULL: the system's own again).
void procmem_test_system(const SystemMemory* m);
