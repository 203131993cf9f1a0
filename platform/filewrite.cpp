#include "platform/filewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/filefault.h"

namespace {

constexpr int LINK_LEVELS = 40;      // symbolic links followed before giving up
constexpr size_t TEMP_BASE_MAX = 200;  // characters of the target's name kept in a temporary name
constexpr size_t COPY_BLOCK = 65536;

bool refuse(int e) {
    errno = e;
    return false;
}

bool fault_readonly() {
    FilesFault* fault = files_fault_now();
    return fault && fault->readonly;
}

// Closes fd keeping the errno of an earlier failure.
void close_quietly(int fd) {
    int e = errno;
    close(fd);
    errno = e;
}

// Puts the n bytes down; false with errno set when the device takes no more.
bool put_all(int fd, const char* data, size_t n) {
    FilesFault* fault = files_fault_now();
    while (n > 0) {
        size_t chunk = n;
        if (fault && fault->room >= 0) {
            if (fault->room == 0) return refuse(ENOSPC);
            if ((int64_t)chunk > fault->room) chunk = (size_t)fault->room;
        }
        ssize_t put = write(fd, data, chunk);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put == 0 ? refuse(EIO) : false;
        if (fault && fault->room >= 0) fault->room -= put;
        data += put;
        n -= (size_t)put;
    }
    return true;
}

// Copies what is left of the stream in to out.
bool copy_stream(int in, int out) {
    char block[COPY_BLOCK];
    for (;;) {
        ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!put_all(out, block, (size_t)got)) return false;
    }
}

// The name a chain of symbolic links leads to (the path itself when it is no
// link); a link to nothing leads to the name it holds. False for a loop.
bool follow_links(const char* path, std::string* out) {
    std::string p = path;
    for (int i = 0; i < LINK_LEVELS; i++) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *out = p;
            return true;
        }
        char link[4096];
        ssize_t len = readlink(p.c_str(), link, sizeof link - 1);
        if (len < 0) return false;
        link[len] = 0;
        if (link[0] == '/') {
            p = link;
        } else {
            size_t slash = p.rfind('/');
            p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + link;
        }
    }
    return refuse(ELOOP);
}

// The caller may write the existing file: the replacement must not get round
// a refusal that writing the file itself would meet.
bool may_write(const std::string& path) {
    if (fault_readonly()) return refuse(EROFS);
    int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// Gives the new file the old one's owner and group. Only the superuser may
// give a file away: elsewhere the new file stays ours, which is no failure.
bool keep_owner(int fd, const struct stat& old) { return fchown(fd, old.st_uid, old.st_gid) == 0; }

// Cuts a file back to the length it had; a failure here leaves nothing more
// to be done, the write is reported as failed all the same.
bool cut_back(int fd, off_t length) { return ftruncate(fd, length) == 0; }
bool cut_back_path(const char* path, off_t length) { return truncate(path, length) == 0; }

// The permission bits a new file gets.
mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// What fills a file: the bytes of a buffer, or the rest of an open file.
struct Content {
    const char* data;  // the bytes, when from is -1
    size_t n;          // their count
    int from;          // an open file whose rest is the content, or -1
};

bool put_content(int fd, const Content& c) {
    return c.from >= 0 ? copy_stream(c.from, fd) : put_all(fd, c.data, c.n);
}

// Writes an existing file where it stands (for devices and pipes, and for a
// file whose folder takes no new names).
bool write_in_place(const std::string& path, const Content& c) {
    if (fault_readonly()) return refuse(EROFS);
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = put_content(fd, c);
    if (!ok) close_quietly(fd);
    else ok = close(fd) == 0;
    return ok;
}

// A new file beside the target, named after it; -1 when none can be made.
int make_beside(const std::string& target, std::string* temp) {
    if (fault_readonly()) {
        errno = EROFS;
        return -1;
    }
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    if (base.size() > TEMP_BASE_MAX) base.resize(TEMP_BASE_MAX);
    *temp = folder + "." + base + ".XXXXXX";
    return mkostemp(temp->data(), O_CLOEXEC);
}

// Writes the content into a new file beside the target and puts it in the
// target's place once complete. old is the existing target (its owner is
// kept where the system allows), or NULL; mode gives the new file's bits and
// times, when set, its times.
bool replace_with(const std::string& target, const struct stat* old, mode_t mode,
                  const struct timespec* times, const Content& c) {
    std::string temp;
    int fd = make_beside(target, &temp);
    if (fd < 0) {
        // A folder that takes no new names may still hold a file we may write.
        if (old && (errno == EACCES || errno == EPERM)) return write_in_place(target, c);
        return false;
    }
    bool ok = fchmod(fd, mode) == 0;
    if (ok && old) keep_owner(fd, *old);
    if (ok) ok = put_content(fd, c);
    if (ok && times) futimens(fd, times);
    if (!ok) close_quietly(fd);
    else ok = close(fd) == 0;
    if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        int e = errno;
        unlink(temp.c_str());
        errno = e;
    }
    return ok;
}

// The existing target that a replacement takes the place of: what its links
// lead to, whether it is there and what it is.
struct Target {
    std::string path;  // the name to replace
    bool exists;       // something is there
    struct stat st;    // what it is, when it exists
};

bool find_target(const char* path, Target* t) {
    if (!follow_links(path, &t->path)) return false;
    t->exists = stat(t->path.c_str(), &t->st) == 0;
    if (t->exists && S_ISDIR(t->st.st_mode)) return refuse(EISDIR);
    return true;
}

// A copy to a target that must not exist yet.
bool copy_new(int in, const struct stat& from, const char* target) {
    if (fault_readonly()) return refuse(EROFS);
    int out = open(target, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, from.st_mode & 07777);
    if (out < 0) return false;
    bool ok = copy_stream(in, out) && fchmod(out, from.st_mode & 07777) == 0;
    struct timespec times[2] = {from.st_atim, from.st_mtim};
    if (ok) futimens(out, times);
    if (!ok) close_quietly(out);
    else ok = close(out) == 0;
    if (!ok) {
        int e = errno;
        unlink(target);
        errno = e;
    }
    return ok;
}

bool copy_replacing(int in, const struct stat& from, const char* target) {
    Target t;
    if (!find_target(target, &t)) return false;
    Content c{nullptr, 0, in};
    if (t.exists) {
        if (t.st.st_dev == from.st_dev && t.st.st_ino == from.st_ino) return refuse(EINVAL);
        if (!S_ISREG(t.st.st_mode)) return write_in_place(t.path, c);
        if (!may_write(t.path)) return false;
    }
    struct timespec times[2] = {from.st_atim, from.st_mtim};
    return replace_with(t.path, t.exists ? &t.st : nullptr, from.st_mode & 07777, times, c);
}

}  // namespace

bool files_write_replace(const char* path, const char* data, size_t n) {
    Target t;
    if (!find_target(path, &t)) return false;
    Content c{data, n, -1};
    if (!t.exists) return replace_with(t.path, nullptr, new_file_mode(), nullptr, c);
    if (!S_ISREG(t.st.st_mode)) return write_in_place(t.path, c);
    if (!may_write(t.path)) return false;
    return replace_with(t.path, &t.st, t.st.st_mode & 07777, nullptr, c);
}

bool files_write_append(const char* path, const char* data, size_t n) {
    if (fault_readonly()) return refuse(EROFS);
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close_quietly(fd);
        return false;
    }
    bool regular = S_ISREG(st.st_mode);
    if (put_all(fd, data, n)) {
        if (close(fd) == 0) return true;
        // A close that fails may have lost bytes already written.
        int e = errno;
        if (regular) cut_back_path(path, st.st_size);
        errno = e;
        return false;
    }
    if (regular) cut_back(fd, st.st_size);
    close_quietly(fd);
    return false;
}

bool files_copy(const char* source, const char* target, bool replace) {
    int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat from;
    bool ok = fstat(in, &from) == 0;
    if (ok && S_ISDIR(from.st_mode)) ok = refuse(EISDIR);
    if (ok) ok = replace ? copy_replacing(in, from, target) : copy_new(in, from, target);
    close_quietly(in);
    return ok;
}
