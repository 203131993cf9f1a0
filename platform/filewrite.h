// Writing whole files so that a failure never loses one: a replacement is
// written beside the old file and takes its place only once it is complete,
// an append that fails is cut back, and a copy that fails leaves nothing.
#pragma once
#include <cstddef>

// Gives the file the n bytes as its whole content. A regular file (a new one,
// or what a symbolic link leads to) is replaced by a new file written beside
// it, which takes its place once every byte, the flush and the close have
// succeeded, with the old file's permission bits; a file the caller may not
// write is refused. A device or a pipe is written as it is. False on failure,
// the old file then as it was.
bool files_write_replace(const char* path, const char* data, size_t n);
// Appends the n bytes, making the file when it is missing; on failure the
// file is cut back to its old length.
bool files_write_append(const char* path, const char* data, size_t n);
// Copies a file's bytes, permission bits and times. With replace an existing
// target is replaced as files_write_replace does it; without, an existing
// target is never touched and the copy is a new file that a failure removes.
// A directory on either side, or a file copied onto itself, fails.
bool files_copy(const char* source, const char* target, bool replace);
