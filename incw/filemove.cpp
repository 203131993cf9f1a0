// Moving files without replacing anything, and creating directory levels.
#include <cstring>
#include <string>
#include <vector>

#include "incw/filefind.h"
#include "incw/files.h"
#include "platform/files.h"

// Null or empty names are refused before the platform call.
int renamenoreplace(const char* source, const char* destination) {
    if (!source || !destination || !*source || !*destination) return 0;
    return files_rename_noreplace(source, destination) ? 1 : 0;
}

int movefileto(const char* source, const char* destination, int overwrite) {
    char from[PATHBUF + 1] = "";
    char to[PATHBUF + 1] = "";
    if (!source || !destination) return 0;
    if (strlen(source) > (size_t)PATHBUF || strlen(destination) > (size_t)PATHBUF) return 0;
    fullpath(source, from);
    fullpath(destination, to);
    // A non-empty name that fullpath leaves empty is refused.
    if ((*source && !*from) || (*destination && !*to)) return 0;
    // Into a directory the file keeps its name.
    if (isdirpath(to)) {
        size_t len = strlen(to);
        bool slash = len > 0 && to[len - 1] == '/';
        const char* name = from + lastslash(from) + 1;
        // The check keeps both strcat calls within PATHBUF. For example, "/tmp" with source
        // "/home/u/a.txt" becomes "/tmp/a.txt".
        if (len + (slash ? 0 : 1) + strlen(name) > (size_t)PATHBUF) return 0;
        if (!slash) strcat(to, "/");
        strcat(to, name);
    }
    if (!fileexists(from)) return -1;
    // A return of -2 comes only when overwrite is 0. With overwrite set, an existing destination
    // makes the rename fail and return 0.
    if (!overwrite && fileexists(to)) return -2;
    // An existing destination is never replaced, overwrite or not.
    return renamenoreplace(from, to);
}

// Empty pieces from repeated slashes are skipped: "/a//b" gives "a" and "b", creating "/a" and
// then "/a/b". The whole length is checked before any level is made, so a path that is too long
// creates nothing.
int32_t makedirs(const char* path) {
    if (!path || !*path) return 0;
    std::string working;
    const char* rest = path;
    if (*rest == '/') {
        working = "/";
        while (*rest == '/') rest++;
    }
    std::vector<std::string> pieces;
    size_t total = working.size();
    for (const char* p = rest; *p;) {
        const char* end = strchr(p, '/');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        if (len > 0) {
            // Each piece after the first also counts its "/" separator.
            total += len + (pieces.empty() ? 0 : 1);
            if (total > (size_t)PATHBUF) return 0;
            pieces.emplace_back(p, len);
        }
        p += len;
        if (*p) p++;
    }
    int32_t created = 0;
    for (const std::string& piece : pieces) {
        working += piece;
        // Only the levels that files_make_dir reports as made are counted.
        if (files_make_dir(working.c_str())) created++;
        working += '/';
    }
    return created;
}
