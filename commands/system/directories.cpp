// Making and removing directories: md, mkdir, mkdirs, rmdir; and mktemp, a
// name for a temporary file.
#include <string>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/files.h"
#include "interp/interp.h"
#include "platform/files.h"

namespace {

// This is the length passed to MakeTempName for the generated name.
constexpr int32_t TEMP_NAME_LENGTH = 8;
constexpr int32_t TEMP_NAME_LOWER = 1;  // random text of lower-case letters

}  // namespace

int oxlinCommandMd(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6211);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    // An empty path answers false without touching the file system.
    return oxlinSetFlagResult(interp, *argv[1] && files_make_dir(argv[1]));
}

int oxlinCommandMkdirs(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6212);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    // makedirs counts as success only when it answers more than 0.
    return oxlinSetFlagResult(interp, makedirs(argv[1]) > 0);
}

int oxlinCommandRmdir(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6213);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    // As with md, an empty path answers false.
    return oxlinSetFlagResult(interp, *argv[1] && files_remove_dir(argv[1]));
}

int oxlinCommandMktemp(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6214);
    // The defaults are extension "tmp" and a NULL folder, and MakeTempName receives them as such.
    const char* extension = argc > 1 ? argv[1] : "tmp";
    const char* folder = argc > 2 ? argv[2] : nullptr;
    const char* name = MakeTempName(folder, extension, TEMP_NAME_LENGTH, 1, TEMP_NAME_LOWER);
    // A NULL name is reported as a failure to create the temp file or folder.
    if (!name) {
        oxlinReportError(interp, "%s: Failed to create temp file or folder\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    // The name itself is the result.
    oxlinSetResult(interp, name, 0);
    return OXLIN_OK;
}
