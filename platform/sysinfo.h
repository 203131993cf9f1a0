// System service: what the operating system says about itself and the program.
#pragma once
#include <cstddef>
#include <cstdint>

struct SysVersion {
    char name[65];     // the system's name, "Linux"
    char release[65];  // its release text, "6.8.0-45-generic"
    int32_t major, minor, build;  // the first three numbers of the release
};

bool sysinfo_version(SysVersion* v);
// The machine runs a 64-bit system.
bool sysinfo_is_64bit();
// The program's own file; false when it cannot be read or does not fit.
bool sysinfo_program_path(char* buf, size_t size);

// Test mode: the version reads as given.
void sysinfo_test_version(const SysVersion* v);  // NULL: the system's own again

uint32_t sysinfo_process_id();
uint32_t sysinfo_thread_id();  // the calling thread's id
// The machine's host name; false when it cannot be read or does not fit in
// size - 1 characters.
bool sysinfo_host_name(char* buf, size_t size);
