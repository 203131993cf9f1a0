// The process-wide table of open streams.
#include "commands/system/streams.h"

#include <strings.h>

#include <map>

#include "incw/numbers.h"
#include "incw/stdout.h"

namespace {

std::map<int32_t, FILE*>& table() {
    static std::map<int32_t, FILE*> streams;
    return streams;
}

int32_t g_last_handle = 0;

}  // namespace

int32_t oxlinStreamAdd(FILE* stream) {
    if (!stream) return 0;
    std::map<int32_t, FILE*>& t = table();
    // Not the guard: this is no handler, and a table that cannot grow
    // answers no handle (0); the caller closes the stream and reports a
    // failed open.
    try {
        // Handles count up; after the top they start again at 1, passing over
        // the ones still open.
        for (int32_t tries = 0; tries < INT32_MAX; tries++) {
            g_last_handle = g_last_handle == INT32_MAX ? 1 : g_last_handle + 1;
            if (t.find(g_last_handle) == t.end()) {
                t.emplace(g_last_handle, stream);
                return g_last_handle;
            }
        }
    } catch (...) {
    }
    return 0;
}

FILE* oxlinStreamFind(int32_t handle) {
    if (handle == 0) return nullptr;
    std::map<int32_t, FILE*>& t = table();
    auto it = t.find(handle);
    return it == t.end() ? nullptr : it->second;
}

int oxlinStreamRemove(int32_t handle) { return table().erase(handle) ? 1 : 0; }

int32_t oxlinStreamCount() { return (int32_t)table().size(); }

int oxlinStreamFlushAll() {
    out_flush();
    return fflush(nullptr) == 0 ? 1 : 0;
}

int32_t oxlinStreamHandle(const char* word) { return strtoint32(word); }

FILE* oxlinStandardStream(const char* word) {
    if (!word) return nullptr;
    if (strcasecmp(word, "stdin") == 0) return stdin;
    if (strcasecmp(word, "stdout") == 0) return stdout;
    if (strcasecmp(word, "stderr") == 0) return stderr;
    return nullptr;
}
