// Questions about files and directories by name: existence, kind and size.
#include <cstdio>
#include <cstring>
#include <string>

#include "incw/filefind.h"
#include "incw/fileopen.h"
#include "incw/files.h"

// Goes through findfirstmatch, so a wildcard name answers 1 when any entry matches.
int fileexists(const char* name) {
    FileMatch m;
    return findfirstmatch(name, &m) ? 1 : 0;
}

namespace {

// The path without its trailing "/" characters (the root stays "/").
std::string withouttrailingslash(const char* path, bool all) {
    // With all set, "/a//" becomes "/a"; without it, only one "/" is removed, giving "/a/".
    std::string s(path);
    while (s.size() > 1 && s.back() == '/') {
        s.pop_back();
        if (!all) break;
    }
    return s;
}

}  // namespace

int isdirpath(const char* path) {
    if (!path || !*path) return 0;
    // A last level that holds wildcards is never taken for a directory.
    if (haswildcards(path + lastslash(path) + 1)) return 0;
    if (strcmp(path, ".") == 0) return 1;
    FileMatch m;
    return findfirstmatch(withouttrailingslash(path, true).c_str(), &m) && m.directory ? 1 : 0;
}

int direxists(const char* path) {
    if (!path || !*path) return 0;
    FileMatch m;
    return findfirstmatch(withouttrailingslash(path, false).c_str(), &m) && m.directory ? 1 : 0;
}

int direxistsnowild(const char* path) {
    // Refuses "?" or "*" anywhere in the path, not only in its last level.
    if (!path || strchr(path, '?') || strchr(path, '*')) return 0;
    return direxists(path);
}

int64_t filesize64(const char* name) {
    if (!name || !*name || haswildcards(name + lastslash(name) + 1)) return 0;
    FileMatch m;
    return findfirstmatch(name, &m) ? m.size : 0;
}

// Keeps the low 32 bits: a 5368709120-byte file gives 1073741824.
int32_t filesize32(const char* name) { return (int32_t)(uint32_t)(uint64_t)filesize64(name); }

int32_t filesizeraw(const char* name) {
    FileMatch m;
    // Unlike filesize64, wildcards are not refused here; the size of the first match is used.
    return findfirstmatch(name, &m) ? (int32_t)(uint32_t)(uint64_t)m.size : 0;
}

int32_t filesizebyseek(const char* path) {
    FILE* f = openfile(path, "rb");
    if (!f) return 0;
    int64_t end = 0;
    // If the seek fails, end stays 0 and the answer is 0.
    if (fseeko(f, 0, SEEK_END) == 0) end = (int64_t)ftello(f);
    fclose(f);
    // A position beyond what a 32-bit offset can tell is a failed seek.
    return end > 0 && end <= INT32_MAX ? (int32_t)end : 0;
}
