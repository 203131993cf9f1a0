// Disk space service: the size and free room of the file system that holds
// a path.
#pragma once
#include <cstdint>

// Free bytes that the program's user may take, and the whole size, of the
// file system holding the path; false when the system cannot tell.
bool diskspace_query(const char* path, int64_t* free_bytes, int64_t* total_bytes);
