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
    bool directory;  // a directory (for a path: or a link to one)
    int64_t size;    // the bytes of a file; for a path 0 for a directory
};

// What the path names; a symbolic link answers for its target, and a link to
// nothing is an empty file. False when nothing is there.
bool files_describe(const char* path, FilesEntry* entry);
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
