/*
 * Asks statvfs about the file system holding a path and turns its block counts into bytes.
 */
#include "platform/diskspace.h"

#include <sys/statvfs.h>

bool diskspace_query(const char* path, int64_t* free_bytes, int64_t* total_bytes) {
    struct statvfs st;
    if (!path || !*path || statvfs(path, &st) != 0) return false;
    // The block counts are in f_frsize units; where that is 0, f_bsize is used instead.
    uint64_t unit = st.f_frsize ? st.f_frsize : st.f_bsize;
    if (free_bytes) *free_bytes = (int64_t)(unit * (uint64_t)st.f_bavail);
    if (total_bytes) *total_bytes = (int64_t)(unit * (uint64_t)st.f_blocks);
    return true;
}
