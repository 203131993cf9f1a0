// The first directory entry that matches a name, for the file routines.
//
// A name without wildcards in its last level is looked up as it is (a symbolic
// link counts, with its target's attributes when it has one). Wildcards in the
// last level are matched against the entries of its directory, "." and ".."
// included, with regard to case; of several matches the first in byte order is
// taken. As in a directory search, a pattern ending in ".*" also matches names
// that hold no point ("*.*" matches every name).
#pragma once
#include <cstdint>

#include "incw/files.h"

struct FileMatch {
    char name[PATHBUF + 1];
    bool directory;
    int64_t size;  // 0 for a directory
};

bool findfirstmatch(const char* name, FileMatch* match);
// Index of the last "/" in a file-system path, or -1.
int lastslash(const char* path);
