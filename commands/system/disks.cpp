// Drives: diskfree, disktype, diskstat.
//
// This system has no drive letters. A letter names a drive, and every
// question about one is answered as on a system that lacks the service.
// The word "." stands for the file system of the current folder and "/"
// for the one of the root: those the system can answer about.
#include <cctype>
#include <cstring>
#include <string>

#include "commands/system/system.h"
#include "incw/files.h"
#include "incw/format.h"
#include "interp/interp.h"
#include "platform/diskspace.h"

namespace {

const int k_drive_fixed = 3;

// The folder of a file system that the first character names, or NULL.
const char* folder_of(char first) {
    if (first == '.') return ".";
    if (first == '/') return "/";
    return nullptr;
}

}  // namespace

int oxlinCommandDiskfree(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    int64_t bytes;
    if (const char* folder = folder_of(argv[1][0])) {
        if (!diskspace_query(folder, &bytes, nullptr)) bytes = 0;
    } else {
        char drive[3] = {argv[1][0], ':', 0};
        bytes = diskfreebytes(drive);
    }
    oxlinSetResult(interp, formatstr("%I64i", bytes).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandDisktype(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    int type;
    const char* folder = folder_of(argv[1][0]);
    if (folder && diskspace_query(folder, nullptr, nullptr)) {
        type = k_drive_fixed;
    } else {
        char drive[2] = {argv[1][0], 0};
        type = drivetype(drive);
    }
    oxlinSetResult(interp, formatstr("%i", type).c_str(), 0);
    return OXLIN_OK;
}

int oxlinCommandDiskstat(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    char letter = (char)toupper(argv[1][0]);
    if (letter < 'A' || letter > 'Z') {
        char drive[3] = {letter, ':', 0};
        oxlinReportError(interp, "%s: Invalid drive %s\r\n", argv[0], drive);
        return OXLIN_ERROR;
    }
    // The network-connection service of drives does not exist here.
    oxlinReportError(interp, "%s: Can't link mpr.dll\r\n", argv[0]);
    return OXLIN_ERROR;
}
