#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Copies a regular file to a destination that must not exist yet, keeping its
// permissions and times. On failure nothing of the destination is left.
bool copy_new(const char* source, const char* destination, const struct stat& st) {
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

bool files_describe(const char* path, FilesEntry* entry) {
    struct stat st;
    if (lstat(path, &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        if (stat(path, &target) != 0) {
            entry->directory = false;
            entry->size = 0;
            return true;
        }
        st = target;
    }
    entry->directory = S_ISDIR(st.st_mode);
    entry->size = entry->directory ? 0 : (int64_t)st.st_size;
    return true;
}

bool files_describe_stream(FILE* stream, FilesEntry* entry) {
    struct stat st;
    if (!stream || fstat(fileno(stream), &st) != 0) return false;
    entry->directory = S_ISDIR(st.st_mode);
    entry->size = (int64_t)st.st_size;
    return true;
}

bool files_list(const char* folder, std::vector<std::string>* names) {
    DIR* dir = opendir(folder);
    if (!dir) return false;
    while (struct dirent* entry = readdir(dir)) names->push_back(entry->d_name);
    closedir(dir);
    return true;
}

bool files_current_dir(char* buf, size_t n) { return getcwd(buf, n) != nullptr; }

bool files_program_path(char* buf, size_t n) {
    if (n == 0) return false;
    ssize_t len = readlink("/proc/self/exe", buf, n - 1);
    if (len <= 0) return false;
    buf[len] = 0;
    return true;
}

bool files_rename_noreplace(const char* source, const char* destination) {
    if (renameat2(AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0) return true;
    int err = errno;
    struct stat st;
    if (lstat(source, &st) != 0) return false;
    if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
        // The file system cannot rename without replacing: a new link fails
        // on an existing name. A directory can only be checked first.
        if (!S_ISDIR(st.st_mode)) {
            if (link(source, destination) != 0) return false;
            if (unlink(source) == 0) return true;
            unlink(destination);
            return false;
        }
        struct stat there;
        if (lstat(destination, &there) == 0) return false;
        return rename(source, destination) == 0;
    }
    if (err == EXDEV && S_ISREG(st.st_mode)) {
        // Another file system: a file moves as a copy and a delete.
        if (!copy_new(source, destination, st)) return false;
        if (unlink(source) == 0) return true;
        unlink(destination);
        return false;
    }
    return false;
}

bool files_make_dir(const char* path) { return mkdir(path, 0777) == 0; }
