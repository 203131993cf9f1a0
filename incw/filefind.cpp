#include "incw/filefind.h"

#include <cstring>
#include <string>
#include <vector>

#include "incw/search.h"
#include "incw/strings.h"
#include "platform/files.h"

int lastslash(const char* path) {
    const char* p = strrchr(path, '/');
    return p ? (int)(p - path) : -1;
}

namespace {

bool namematches(const char* name, const char* pattern) {
    if (wildcmp(name, pattern, 0)) return true;
    size_t len = strlen(pattern);
    if (len < 2 || strcmp(pattern + len - 2, ".*") != 0 || strchr(name, '.')) return false;
    std::string stem(pattern, len - 2);
    return wildcmp(name, stem.c_str(), 0) != 0;
}

bool describe(const char* path, FileMatch* match) {
    FilesEntry entry;
    if (!files_describe(path, &entry)) return false;
    match->directory = entry.directory;
    match->size = entry.size;
    return true;
}

}  // namespace

bool findfirstmatch(const char* name, FileMatch* match) {
    if (!name || !*name || strlen(name) > (size_t)PATHBUF) return false;
    int slash = lastslash(name);
    const char* pattern = name + slash + 1;
    if (!haswildcards(pattern)) {
        if (!describe(name, match)) return false;
        strcpy(match->name, pattern);
        return true;
    }
    std::string folder = slash < 0 ? std::string(".") : std::string(name, slash == 0 ? 1 : slash);
    std::vector<std::string> names;
    if (!files_list(folder.c_str(), &names)) return false;
    std::string best;
    bool found = false;
    for (const std::string& entry : names) {
        if (!namematches(entry.c_str(), pattern)) continue;
        if (!found || strcmp(entry.c_str(), best.c_str()) < 0) best = entry;
        found = true;
    }
    if (!found) return false;
    std::string whole = std::string(name, slash + 1) + best;
    if (whole.size() > (size_t)PATHBUF || !describe(whole.c_str(), match)) return false;
    strcpy(match->name, best.c_str());
    return true;
}
