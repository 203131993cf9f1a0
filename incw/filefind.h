// Directory entries that match a name, for the file routines and listings.
//
// A name without wildcards in its last level is looked up as it is (a symbolic
// link counts, with its target's attributes when it has one). Wildcards in the
// last level are matched against the entries of its directory, "." and ".."
// included, with regard to case, in byte order of the names. As in a
// directory search, a pattern ending in ".*" also matches names that hold no
// point ("*.*" matches every name).
#pragma once
#include <cstdint>
#include <vector>

#include "incw/files.h"

// The attribute bits of an entry, as a directory search gives them: read-only
// when its owner may not write to it, hidden for a name that begins with a
// point (other than "." and ".."), archive for everything but a directory;
// this system keeps no system files and no volume labels.
enum {
    FILE_ATTR_READONLY = 0x01,
    FILE_ATTR_HIDDEN = 0x02,
    FILE_ATTR_SYSTEM = 0x04,
    FILE_ATTR_VOLUME = 0x08,
    FILE_ATTR_DIRECTORY = 0x10,
    FILE_ATTR_ARCHIVE = 0x20
};

struct FileMatch {
    char name[PATHBUF + 1];  // the entry's name, without its folder
    bool directory;          // a directory, or a link to one
    bool link;               // the entry is a symbolic link
    int64_t size;            // 0 for a directory
    uint32_t attributes;     // FILE_ATTR_* bits
    int64_t write_time;      // last write, seconds since 1970-01-01 UTC
    int64_t create_time;     // birth where the file system keeps it, else last status change
};

// The first match in byte order of the names.
bool findfirstmatch(const char* name, FileMatch* match);
// Every match, in byte order of the names; false when there is none or the
// folder cannot be read (matches is then left empty).
bool findallmatches(const char* name, std::vector<FileMatch>* matches);
// The name rule of a directory search: the whole name against the pattern
// ("*" and "?", with regard to case), a pattern ending in ".*" also taking a
// name without a point.
bool filenamematches(const char* name, const char* pattern);
// Index of the last "/" in a file-system path, or -1.
int lastslash(const char* path);
