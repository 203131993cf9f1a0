// Process memory service: how much of a process's memory is resident.
#pragma once
#include <cstdint>

// Resident bytes of the process (0 = this process); -1 when the process cannot
// be looked at.
int64_t procmem_resident_bytes(uint32_t pid);
// Resident kilobytes that no other process shares; -1 when the process cannot
// be looked at.
int64_t procmem_private_kb(uint32_t pid);
