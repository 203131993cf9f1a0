// Drive queries. Linux has no drive letters: no letter has a root directory
// and the system offers no free-space query by drive.
#include "incw/files.h"

namespace {

constexpr int DRIVE_NO_ROOT_DIR = 1;

}  // namespace

int drivetype(const char* path) { return path && *path ? DRIVE_NO_ROOT_DIR : 0; }

int isdrivevalid(const char* path) {
    int type = drivetype(path);
    return type >= 2 && type <= 6 ? 1 : 0;
}

int64_t diskfreebytes(const char* path) { return path && *path ? -1 : 0; }

int64_t disktotalbytes(const char*) { return 0; }
