// Test mode of the file-system service: its changes to files fail as a full
// or read-only disk, or a move across file systems, would make them fail.
// Only the routines that create, write, rename or remove files consult it
// (platform/files.h, platform/filewrite.h); reading is never touched.
#pragma once
#include <cstdint>

struct FilesFault {
    bool readonly = false;      // nothing may be created, written, renamed or removed (EROFS)
    int64_t room = -1;          // bytes the writes may still put down before the disk is full (ENOSPC); -1 no limit
    bool other_device = false;  // a rename finds its two names on different file systems (EXDEV)
};

void files_fault_begin(const FilesFault& fault);
void files_fault_end();

// For the service itself: the fault in force, or NULL outside test mode.
FilesFault* files_fault_now();
