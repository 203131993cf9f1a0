// Process memory figures.
#include "incw/winsys.h"
#include "platform/procmem.h"

int32_t GetWorkingSetSize(uint32_t pid) {
    // Process 0 and a failed read both give -3.
    if (pid == 0) return -3;  // process 0 cannot be opened
    int64_t bytes = procmem_resident_bytes(pid);
    if (bytes < 0) return -3;
    return (int32_t)(uint32_t)bytes;
}

uint32_t GetPrivateWorkingSet(uint32_t pid) {
    int64_t kb = procmem_private_kb(pid);
    // A failed read gives 0.
    return kb < 0 ? 0 : (uint32_t)kb;
}

int cmpuint(const void* a, const void* b) {
    uint32_t x = *(const uint32_t*)a, y = *(const uint32_t*)b;
    // The values are compared rather than subtracted, because the unsigned difference would wrap.
    return x == y ? 0 : x > y ? 1 : -1;
}
