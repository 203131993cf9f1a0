/*
 * Thin wrappers over the C library's environment calls, plus a snapshot of the environ array.
 */
#include "platform/environment.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

const char* environment_get(const char* name) {
    if (!name || !*name) return nullptr;
    return getenv(name);
}

bool environment_set(const char* name, const char* value) {
    if (!name || !*name || strchr(name, '=')) return false;
    // An empty or null value unsets the variable rather than storing an empty string.
    if (!value || !*value) return unsetenv(name) == 0;
    return setenv(name, value, 1) == 0;
}

std::vector<std::string> environment_entries() {
    std::vector<std::string> entries;
    // Each entry is copied into a string, so later changes to the environment leave the returned
    // list as it was.
    for (char** e = environ; e && *e; e++) entries.emplace_back(*e);
    return entries;
}
