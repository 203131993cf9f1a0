#include "platform/procmem.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

FILE* open_proc(uint32_t pid, const char* leaf) {
    char path[64];
    if (pid == 0)
        snprintf(path, sizeof path, "/proc/self/%s", leaf);
    else
        snprintf(path, sizeof path, "/proc/%u/%s", pid, leaf);
    return fopen(path, "r");
}

// Adds up the kilobytes of every line that begins with one of the keys.
int64_t sum_fields(FILE* f, const char* const* keys, int nkeys) {
    char line[256];
    int64_t total = 0;
    while (fgets(line, sizeof line, f)) {
        for (int k = 0; k < nkeys; k++) {
            size_t len = strlen(keys[k]);
            if (strncmp(line, keys[k], len) != 0) continue;
            uint64_t kb = 0;
            if (sscanf(line + len, "%" SCNu64, &kb) == 1) total += (int64_t)kb;
        }
    }
    return total;
}

}  // namespace

int64_t procmem_resident_bytes(uint32_t pid) {
    FILE* f = open_proc(pid, "status");
    if (!f) return -1;
    const char* keys[] = {"VmRSS:"};
    int64_t kb = sum_fields(f, keys, 1);
    fclose(f);
    return kb * 1024;
}

int64_t procmem_private_kb(uint32_t pid) {
    const char* keys[] = {"Private_Clean:", "Private_Dirty:"};
    FILE* f = open_proc(pid, "smaps_rollup");
    if (!f) f = open_proc(pid, "smaps");
    if (!f) return -1;
    int64_t kb = sum_fields(f, keys, 2);
    fclose(f);
    return kb;
}
