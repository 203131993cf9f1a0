// Whole files by name: writing a buffer (a failure never loses the file),
// reading a buffer or its lines, and the program's own directory.
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "incw/fileopen.h"
#include "incw/files.h"
#include "platform/files.h"
#include "platform/filewrite.h"

namespace {

constexpr uint32_t RETRY_PAUSE_MS = 1000;
constexpr int32_t MAX_ATTEMPTS = 100;
constexpr int LINE_CHARS = 8191;
constexpr int32_t LINES_STEP = 4096;

bool usablepath(const char* path) {
    return path && *path && strlen(path) <= (size_t)PATHBUF;
}

// retries 0 (or 1) is one attempt; more is up to that many, at most 100.
int32_t attempts(int32_t retries) {
    if (retries < 1) return 1;
    return retries > MAX_ATTEMPTS ? MAX_ATTEMPTS : retries;
}

}  // namespace

int writefilebuf(const char* path, const char* data, int32_t length, int replace) {
    if (!usablepath(path) || !data || length < 0) return 0;
    // A failed write leaves the file as it was (platform/filewrite.h).
    bool ok = replace ? files_write_replace(path, data, (size_t)length)
                      : files_write_append(path, data, (size_t)length);
    return ok ? 1 : 0;
}

int32_t readfilebuf(const char* path, char** holder, int32_t maximum, const char* mode,
                    int32_t retries) {
    if (!usablepath(path) || !holder || !fileexists(path)) return 0;
    int32_t size = filesizeraw(path);
    if (size <= 0) return size;
    if (maximum > 0 && maximum < size) size = maximum;
    bool allocated = false;
    if (!*holder) {
        *holder = (char*)calloc((size_t)size + 1, 1);
        if (!*holder) return 0;
        allocated = true;
    }
    FILE* f = openretrying(path, mode, attempts(retries), RETRY_PAUSE_MS);
    size_t got = f ? fread(*holder, 1, (size_t)size, f) : 0;
    if (f) fclose(f);
    if (got == 0 && allocated) {
        free(*holder);
        *holder = nullptr;
    }
    return (int32_t)got;
}

int32_t readlines(const char* path, char*** holder, int32_t* status, const char* mode,
                  const char* prefix, int keepblank, int32_t retries) {
    int32_t unused;
    if (!status) status = &unused;
    *status = 0;
    // The array is built afresh: a holder that already holds one is refused.
    if (!path || !*path || !holder || *holder) {
        *status = 1;
        return 0;
    }
    if (!usablepath(path) || !fileexists(path)) {
        *status = 2;
        return 0;
    }
    FILE* f = openretrying(path, mode, attempts(retries), RETRY_PAUSE_MS);
    if (!f) return 0;
    size_t prefixlen = prefix ? strlen(prefix) : 0;
    char line[LINE_CHARS + 2];
    char** lines = nullptr;
    int32_t count = 0, slots = 0;
    // The end mark is set only by a read that finds nothing, so a final line
    // break is followed by one more (empty) line.
    while (!feof(f)) {
        line[0] = 0;
        if (!fgets(line, LINE_CHARS + 1, f)) {
            if (ferror(f)) break;
            line[0] = 0;
        }
        size_t len = strlen(line);
        while (len > 0 && line[len - 1] == '\n') line[--len] = 0;
        while (len > 0 && line[len - 1] == '\r') line[--len] = 0;
        if (len == 0 && !keepblank) continue;
        if (prefixlen > 0 && strncasecmp(line, prefix, prefixlen) == 0) continue;
        if (count == slots) {
            char** grown = (char**)realloc(lines, sizeof(char*) * (size_t)(slots + LINES_STEP));
            if (!grown) break;
            lines = grown;
            slots += LINES_STEP;
        }
        char* copy = strdup(line);
        if (!copy) break;
        lines[count++] = copy;
    }
    fclose(f);
    if (count == 0) {
        free(lines);
        lines = nullptr;
    } else if (count < slots) {
        char** exact = (char**)realloc(lines, sizeof(char*) * (size_t)count);
        if (exact) lines = exact;
    }
    *holder = lines;
    return count;
}

char* exedir(void* module) {
    if (module) return nullptr;
    char self[4096];
    if (!files_program_path(self, sizeof self)) return nullptr;
    char dir[PATHBUF + 1];
    getdirpart(self, dir, PATHBUF);
    if (!*dir) return nullptr;
    return strdup(dir);
}
