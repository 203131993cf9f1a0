// Opening files for the whole-file routines.
#pragma once
#include <cstdint>
#include <cstdio>

// fopen that refuses a directory, as the system's file open does.
FILE* openfile(const char* path, const char* mode);
// Up to attempts tries (at least one), pause_ms apart on the clock service.
FILE* openretrying(const char* path, const char* mode, int32_t attempts, uint32_t pause_ms);
