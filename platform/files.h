// File-system service: the questions and changes on files and directories
// that the C run-time's streams do not cover. Paths are Linux paths.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What a path or an open stream names.
struct FilesEntry {
    bool directory;       // a directory (for a path: or a link to one)
    int64_t size;         // the bytes of a file; for a path 0 for a directory
    bool readonly;        // the owner may not write to it
    bool link;            // the path itself is a symbolic link (never for a stream)
    int64_t write_time;   // last change of its content, seconds since 1970-01-01 UTC
    int64_t create_time;  // its birth where the file system keeps one, else its last status change
};

// The full status of what a path names, as the system holds it.
struct FilesStatus {
    uint32_t mode;        // the type and permission bits
    int64_t size;         // its bytes
    int64_t access_time;  // last read, seconds since 1970-01-01 UTC
    int64_t write_time;   // last change of its content
    int64_t create_time;  // its birth where the file system keeps one, else its last status change
    uint64_t device;      // the device that holds it
    uint64_t inode;       // its node number on that device
    uint64_t links;       // the names that stand for it
    uint64_t user;        // the owner's user id
    uint64_t group;       // the owning group's id
    uint64_t rdev;        // the device it is, for a device file; else 0
};

// What the path names; a symbolic link answers for its target, and a link to
// nothing is an empty file. False when nothing is there.
bool files_describe(const char* path, FilesEntry* entry);
// The status of what the path names, a symbolic link answering for its
// target; false when nothing is there or the link leads nowhere.
bool files_status(const char* path, FilesStatus* status);
// What an open stream's file is; false when the stream names no open file.
bool files_describe_stream(FILE* stream, FilesEntry* entry);

// The names of the folder's entries, "." and ".." included, in the system's
// order; false when the folder cannot be read.
bool files_list(const char* folder, std::vector<std::string>* names);

// The current directory into buf (n bytes); false when there is none or it
// does not fit.
bool files_current_dir(char* buf, size_t n);
// The full path of the running program into buf (n bytes); false when it
// cannot be told or does not fit.
bool files_program_path(char* buf, size_t n);

// Renames without ever replacing an existing destination. Where the file
// system cannot rename that way, a file is linked anew and the old name
// removed; across file systems a file is copied (keeping its permissions and
// times) and then deleted. False when nothing was moved.
bool files_rename_noreplace(const char* source, const char* destination);
// Makes one directory level; false when it exists or cannot be made.
bool files_make_dir(const char* path);
// Removes one empty directory; false when it is not there, not empty or not a directory.
bool files_remove_dir(const char* path);
// Deletes a file or a symbolic link, never a directory; false when nothing was
// deleted, the reason then being the last system error (platform/syserror.h).
bool files_remove_file(const char* path);
// Makes the path the current directory; false when it names none that can be entered.
bool files_change_dir(const char* path);
// True when the calling process may read (write false) or write the path.
bool files_access(const char* path, bool write);
