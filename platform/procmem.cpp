/*
 * Reads memory figures from the /proc text files. Per-process counts come from a process's status
 * or smaps files, machine-wide ones from /proc/meminfo, and the address-space size from the
 * RLIMIT_AS limit. Both readers match lines by their leading key and parse the number after it,
 * which these files give in kilobytes. Fixed test figures replace the system's until
 * procmem_test_system gets NULL.
 */
#include "platform/procmem.h"

#include <sys/resource.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

struct SystemMemoryFake {
    bool on = false;  // the figures below stand for the system's
    SystemMemory figures{};
};

SystemMemoryFake g_memory_fake;

FILE* open_proc(uint32_t pid, const char* leaf) {
    char path[64];
    // pid 0 means this process, read through /proc/self.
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
            // sscanf skips the spaces between key and number, and a line that does not parse adds
            // nothing.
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
    // For example, "VmRSS:  2048 kB" gives 2048 * 1024 = 2097152 bytes. A status file with no
    // VmRSS line reads as 0.
    return kb * 1024;
}

int64_t procmem_private_kb(uint32_t pid) {
    const char* keys[] = {"Private_Clean:", "Private_Dirty:"};
    FILE* f = open_proc(pid, "smaps_rollup");
    // smaps_rollup already sums all mappings; the full smaps file reaches the same total because
    // sum_fields adds every mapping's lines.
    if (!f) f = open_proc(pid, "smaps");
    if (!f) return -1;
    int64_t kb = sum_fields(f, keys, 2);
    fclose(f);
    return kb;
}

namespace {

// The kilobytes of the first line that begins with the key, or -1.
int64_t field_kb(FILE* f, const char* key) {
    // Each lookup rewinds, so keys can be asked in any order on the same open file.
    rewind(f);
    char line[256];
    size_t len = strlen(key);
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, key, len) != 0) continue;
        uint64_t kb = 0;
        return sscanf(line + len, "%" SCNu64, &kb) == 1 ? (int64_t)kb : -1;
    }
    return -1;
}

// The size of a process's address space: its limit when one is set, else
// what the machine gives a user program.
uint64_t address_space_bytes() {
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return (uint64_t)limit.rlim_cur;
    // With no limit: 2^47 bytes on 64-bit builds, 3 GiB otherwise.
    return sizeof(void*) == 8 ? (uint64_t)1 << 47 : (uint64_t)3 << 30;
}

}  // namespace

bool procmem_system(SystemMemory* m) {
    if (g_memory_fake.on) {
        *m = g_memory_fake.figures;
        return true;
    }
    memset(m, 0, sizeof *m);
    FILE* f = fopen("/proc/meminfo", "r");
    if (!f) return false;
    int64_t total = field_kb(f, "MemTotal:");
    int64_t avail = field_kb(f, "MemAvailable:");
    // Without a MemAvailable line, MemFree stands in.
    if (avail < 0) avail = field_kb(f, "MemFree:");
    int64_t swap_total = field_kb(f, "SwapTotal:");
    int64_t swap_free = field_kb(f, "SwapFree:");
    fclose(f);
    if (total <= 0 || avail < 0) return false;
    m->total_physical = (uint64_t)total * 1024;
    m->avail_physical = (uint64_t)avail * 1024;
    m->total_swap = swap_total > 0 ? (uint64_t)swap_total * 1024 : 0;
    m->avail_swap = swap_free > 0 ? (uint64_t)swap_free * 1024 : 0;
    m->total_virtual = address_space_bytes();
    int64_t mapped_kb = -1;
    if (FILE* self = open_proc(0, "status")) {
        mapped_kb = field_kb(self, "VmSize:");
        fclose(self);
    }
    uint64_t mapped = mapped_kb > 0 ? (uint64_t)mapped_kb * 1024 : 0;
    // Free address space is the total less this process's VmSize, floored at 0. For example, a 3
    // GiB limit with 1 GiB mapped leaves 2 GiB.
    m->avail_virtual = mapped < m->total_virtual ? m->total_virtual - mapped : 0;
    return true;
}

void procmem_test_system(const SystemMemory* m) {
    g_memory_fake.on = m != nullptr;
    if (m) g_memory_fake.figures = *m;
}
