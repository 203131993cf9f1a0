#include "incw/filefind.h"

#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

#include "incw/search.h"
#include "incw/strings.h"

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
    struct stat st;
    if (lstat(path, &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        // A link answers for its target; a link to nothing is an empty file.
        struct stat target;
        if (stat(path, &target) == 0) {
            st = target;
        } else {
            match->directory = false;
            match->size = 0;
            return true;
        }
    }
    match->directory = S_ISDIR(st.st_mode);
    match->size = match->directory ? 0 : (int64_t)st.st_size;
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
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::string best;
    bool found = false;
    while (struct dirent* entry = readdir(dir)) {
        if (!namematches(entry->d_name, pattern)) continue;
        if (!found || strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
        found = true;
    }
    closedir(dir);
    if (!found) return false;
    std::string whole = std::string(name, slash + 1) + best;
    if (whole.size() > (size_t)PATHBUF || !describe(whole.c_str(), match)) return false;
    strcpy(match->name, best.c_str());
    return true;
}
