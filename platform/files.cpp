/*
 * Answers file-system questions with statx, falling back to fstatat where the kernel has no statx,
 * and maps the answers into FilesEntry and FilesStatus. status_at is the single query point;
 * files_describe, files_status and files_describe_stream differ in whether links are followed and
 * how size is reported. The routines that change files, rename and remove, check the test fault
 * from filefault.h first. A rename across file systems hands the copy to files_copy from
 * filewrite.h.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/filefault.h"
#include "platform/filewrite.h"
#include "platform/syserror.h"

namespace {

// Drops the nanoseconds: every time these structs report is in whole seconds.
int64_t seconds(const struct statx_timestamp& t) { return (int64_t)t.tv_sec; }

// The status of what the path names; follow says whether a symbolic link
// answers for its target.
// Where the system has no statx the classic status query stands in, without
// a birth time.
bool status_at(int dir, const char* path, int flags, struct statx* st) {
    if (statx(dir, path, flags, STATX_BASIC_STATS | STATX_BTIME, st) == 0) return true;
    // Only a missing system call falls back; any other errno, such as ENOENT, is a real failure.
    if (errno != ENOSYS) return false;
    struct stat old;
    if (fstatat(dir, path, &old, flags) != 0) return false;
    // Zeroing leaves the birth time empty, and a mask without STATX_BTIME makes birth_or_change
    // use the change time instead.
    memset(st, 0, sizeof *st);
    st->stx_mask = STATX_BASIC_STATS;
    st->stx_mode = (uint16_t)old.st_mode;
    st->stx_size = (uint64_t)old.st_size;
    st->stx_nlink = (uint32_t)old.st_nlink;
    st->stx_uid = old.st_uid;
    st->stx_gid = old.st_gid;
    st->stx_ino = old.st_ino;
    st->stx_dev_major = major(old.st_dev);
    st->stx_dev_minor = minor(old.st_dev);
    st->stx_rdev_major = major(old.st_rdev);
    st->stx_rdev_minor = minor(old.st_rdev);
    st->stx_atime.tv_sec = old.st_atim.tv_sec;
    st->stx_mtime.tv_sec = old.st_mtim.tv_sec;
    st->stx_ctime.tv_sec = old.st_ctim.tv_sec;
    return true;
}

bool status_of(const char* path, bool follow, struct statx* st) {
    return status_at(AT_FDCWD, path, follow ? 0 : AT_SYMLINK_NOFOLLOW, st);
}

int64_t birth_or_change(const struct statx& st) {
    return (st.stx_mask & STATX_BTIME) ? seconds(st.stx_btime) : seconds(st.stx_ctime);
}

void fill_entry(const struct statx& st, FilesEntry* entry) {
    entry->directory = S_ISDIR(st.stx_mode);
    // A directory reports size 0 whatever the file system holds for it.
    entry->size = entry->directory ? 0 : (int64_t)st.stx_size;
    // Only the owner's write bit counts; group and other bits, and who the caller is, play no
    // part.
    entry->readonly = (st.stx_mode & S_IWUSR) == 0;
    entry->write_time = seconds(st.stx_mtime);
    entry->create_time = birth_or_change(st);
}

}  // namespace

bool files_describe(const char* path, FilesEntry* entry) {
    struct statx st;
    if (!status_of(path, false, &st)) return false;
    // The first query does not follow links, so a link is recognised before its target's status
    // takes its place.
    bool link = S_ISLNK(st.stx_mode);
    if (link) {
        struct statx target;
        if (status_of(path, true, &target)) {
            st = target;
        } else {
            // A link that leads nowhere is an empty file of its own.
            st.stx_mode = (uint16_t)(S_IFREG | (st.stx_mode & 07777));
            st.stx_size = 0;
        }
    }
    fill_entry(st, entry);
    // Set after fill_entry, so it describes the path itself rather than the target.
    entry->link = link;
    return true;
}

bool files_status(const char* path, FilesStatus* status) {
    struct statx st;
    if (!status_of(path, true, &st)) return false;
    status->mode = st.stx_mode;
    status->size = (int64_t)st.stx_size;
    status->access_time = seconds(st.stx_atime);
    status->write_time = seconds(st.stx_mtime);
    status->create_time = birth_or_change(st);
    status->device = makedev(st.stx_dev_major, st.stx_dev_minor);
    status->inode = st.stx_ino;
    status->links = st.stx_nlink;
    status->user = st.stx_uid;
    status->group = st.stx_gid;
    status->rdev = makedev(st.stx_rdev_major, st.stx_rdev_minor);
    return true;
}

bool files_describe_stream(FILE* stream, FilesEntry* entry) {
    struct statx st;
    // AT_EMPTY_PATH with an empty path queries the descriptor itself rather than any name.
    if (!stream || !status_at(fileno(stream), "", AT_EMPTY_PATH, &st)) return false;
    fill_entry(st, entry);
    // Unlike a path, a stream reports its byte size even for a directory, overwriting fill_entry's
    // 0.
    entry->size = (int64_t)st.stx_size;
    entry->link = false;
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
    // readlink writes no terminator, so one byte is held back for the 0 added below.
    ssize_t len = readlink("/proc/self/exe", buf, n - 1);
    if (len <= 0) return false;
    buf[len] = 0;
    return true;
}

bool files_rename_noreplace(const char* source, const char* destination) {
    FilesFault* fault = files_fault_now();
    if (fault && fault->readonly) {
        errno = EROFS;
        return false;
    }
    // A faked cross-device move skips the real rename and goes straight to the EXDEV handling.
    int err = EXDEV;
    if (!fault || !fault->other_device) {
        if (renameat2(AT_FDCWD, source, AT_FDCWD, destination, RENAME_NOREPLACE) == 0) return true;
        err = errno;
    }
    struct stat st;
    // The source's type decides the fallback; if it cannot be queried, nothing is moved.
    if (lstat(source, &st) != 0) return false;
    // These errors mean the file system lacks RENAME_NOREPLACE; any other error, EEXIST included,
    // falls through to false.
    if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
        // The file system cannot rename without replacing: a new link fails
        // on an existing name. A directory can only be checked first.
        if (!S_ISDIR(st.st_mode)) {
            if (link(source, destination) != 0) return false;
            // If the old name cannot be removed, the new link is taken back so the file keeps only
            // its old name.
            if (unlink(source) == 0) return true;
            unlink(destination);
            return false;
        }
        struct stat there;
        // A destination that already exists in any form stops the move.
        if (lstat(destination, &there) == 0) return false;
        return rename(source, destination) == 0;
    }
    // Only regular files are copied; a directory or special file on another file system is not
    // moved.
    if (err == EXDEV && S_ISREG(st.st_mode)) {
        // Another file system: a file moves as a copy and a delete, the
        // source deleted only once the copy is complete.
        if (!files_copy(source, destination, false)) return false;
        if (unlink(source) == 0) return true;
        unlink(destination);
        return false;
    }
    return false;
}

bool files_make_dir(const char* path) { return mkdir(path, 0777) == 0; }

bool files_remove_dir(const char* path) { return rmdir(path) == 0; }

bool files_remove_file(const char* path) {
    FilesFault* fault = files_fault_now();
    if (fault && fault->readonly) errno = EROFS;
    else if (unlink(path) == 0) return true;
    // The reason, EROFS under the fault, is stored as the last system error for the caller to read
    // after false.
    syserror_set_last(syserror_from_errno(errno));
    return false;
}

bool files_change_dir(const char* path) { return chdir(path) == 0; }

// access checks the real user and group ids, not the effective ones.
bool files_access(const char* path, bool write) { return access(path, write ? W_OK : R_OK) == 0; }
