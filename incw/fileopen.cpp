/*
 * Opens files for the whole-file routines. openfile refuses a stream that describes a directory,
 * and openretrying repeats openfile, pausing between tries.
 */
#include "incw/fileopen.h"

#include <cerrno>

#include "platform/clock.h"
#include "platform/files.h"

FILE* openfile(const char* path, const char* mode) {
    if (!path || !*path || !mode) return nullptr;
    FILE* f = fopen(path, mode);
    if (!f) return nullptr;
    FilesEntry entry;
    if (files_describe_stream(f, &entry) && entry.directory) {
        fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return f;
}

FILE* openretrying(const char* path, const char* mode, int32_t attempts, uint32_t pause_ms) {
    for (int32_t i = 0;; i++) {
        FILE* f = openfile(path, mode);
        // The last try answers its result, even NULL, without pausing.
        if (f || i + 1 >= attempts) return f;
        clock_sleep(pause_ms);
    }
}
