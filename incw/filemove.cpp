// Moving files without replacing anything, and creating directory levels.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "incw/filefind.h"
#include "incw/files.h"

namespace {

// Copies a regular file to a destination that must not exist yet, keeping its
// permissions and times. On failure nothing of the destination is left.
bool copynew(const char* source, const char* destination, const struct stat& st) {
    int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    int out = open(destination, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    char block[65536];
    for (;;) {
        ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t put = write(out, block + done, (size_t)(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) ok = false;
            else done += put;
        }
        if (!ok) break;
    }
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (ok) futimens(out, times);
    if (close(out) != 0) ok = false;
    close(in);
    if (!ok) unlink(destination);
    return ok;
}

}  // namespace

int renamenoreplace(const char* source, const char* destination) {
    if (!source || !destination || !*source || !*destination) return 0;
    if (renameat2(AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0) return 1;
    int err = errno;
    struct stat st;
    if (lstat(source, &st) != 0) return 0;
    if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
        // The file system cannot rename without replacing: a new link fails
        // on an existing name. A directory can only be checked first.
        if (!S_ISDIR(st.st_mode)) {
            if (link(source, destination) != 0) return 0;
            if (unlink(source) == 0) return 1;
            unlink(destination);
            return 0;
        }
        struct stat there;
        if (lstat(destination, &there) == 0) return 0;
        return rename(source, destination) == 0 ? 1 : 0;
    }
    if (err == EXDEV && S_ISREG(st.st_mode)) {
        // Another file system: a file moves as a copy and a delete.
        if (!copynew(source, destination, st)) return 0;
        if (unlink(source) == 0) return 1;
        unlink(destination);
        return 0;
    }
    return 0;
}

int movefileto(const char* source, const char* destination, int overwrite) {
    char from[PATHBUF + 1] = "";
    char to[PATHBUF + 1] = "";
    if (!source || !destination) return 0;
    if (strlen(source) > (size_t)PATHBUF || strlen(destination) > (size_t)PATHBUF) return 0;
    fullpath(source, from);
    fullpath(destination, to);
    if ((*source && !*from) || (*destination && !*to)) return 0;
    // Into a directory the file keeps its name.
    if (isdirpath(to)) {
        size_t len = strlen(to);
        bool slash = len > 0 && to[len - 1] == '/';
        const char* name = from + lastslash(from) + 1;
        if (len + (slash ? 0 : 1) + strlen(name) > (size_t)PATHBUF) return 0;
        if (!slash) strcat(to, "/");
        strcat(to, name);
    }
    if (!fileexists(from)) return -1;
    if (!overwrite && fileexists(to)) return -2;
    // An existing destination is never replaced, overwrite or not.
    return renamenoreplace(from, to);
}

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
        if (mkdir(working.c_str(), 0777) == 0) created++;
        working += '/';
    }
    return created;
}
