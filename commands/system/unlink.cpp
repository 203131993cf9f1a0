// unlink: deletes the files a pattern matches, never a directory, and never
// every file of a folder at once.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/filefind.h"
#include "incw/files.h"
#include "incw/format.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "incw/winsys.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "platform/files.h"
#include "platform/syserror.h"

namespace {

// The attributes of the entries unlink deletes: read-only, hidden, system,
// archive, normal, temporary and compressed. A directory never counts.
constexpr uint32_t DELETABLE = 0x927;

// What one unlink was asked for.
struct UnlinkRequest {
    const char* word;     // the command word, for the messages
    const char* pattern;  // the pattern as given
    bool verbose;         // each deleted file is printed, failures explained
    bool nocomplain;      // failures are passed over
};

// "*.*" anywhere, or a name part that is "*" alone (the pattern "*" or one
// like "dir/*"), would match every file of a folder.
bool matches_everything(const char* pattern) {
    return strstr(pattern, "*.*") || strcmp(pattern + lastslash(pattern) + 1, "*") == 0;
}

// Deletes the matches of the full pattern; answers OXLIN_OK with the count in
// *count, or OXLIN_ERROR after a reported failure.
int unlink_matches(OxlinInterp* interp, const UnlinkRequest& req, const char* full, int32_t* count) {
    char dir[PATHBUF + 1];
    getdirpart(full, dir, PATHBUF);
    std::string folder = oxlinWithSlash(dir);
    std::vector<FileMatch> found;
    findallmatches(full, &found);
    for (const FileMatch& m : found) {
        std::string name = folder + m.name;
        if (m.directory || !(m.attributes & DELETABLE)) {
            if (m.directory && !req.nocomplain)
                out_printf("%s: %s is a directory (0x%x)\r\n", req.word, m.name, m.attributes);
            continue;
        }
        if (files_remove_file(name.c_str())) {
            if (req.verbose) out_printf("%s\r\n", name.c_str());
            (*count)++;
            continue;
        }
        if (req.nocomplain) continue;
        if (req.verbose) {
            char* reason = GetErrorText(0);
            oxlinReportError(interp, "%s: Unlink '%s' failed (%s)\r\n", req.word, req.pattern,
                             reason ? reason : "0");
            strfree(&reason);
            oxlinSetResult(interp, "0", 0);
        }
        oxlinReportError(interp, "%s: %s not found\r\n", req.word, name.c_str());
        return OXLIN_ERROR;
    }
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandUnlink(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6253);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    UnlinkRequest req{argv[0], argv[1], false, false};
    for (int i = 2; i < argc; i++) {
        if (strcasecmp(argv[i], "-verbose") == 0) req.verbose = true;
        if (strcasecmp(argv[i], "-nocomplain") == 0) req.nocomplain = true;
    }
    oxlinUnescapePath(argv[1]);
    if (matches_everything(argv[1])) {
        oxlinSetResult(interp, "", 0);
        oxlinReportError(interp, "%s: Wildcard *.* or * is not allowed\r\n", argv[0]);
        return OXLIN_ERROR;
    }
    int32_t count = 0;
    int code = oxlinGuarded(
        oxlinGuardNote("oxlinCommandUnlink", nullptr),
        [&] {
            char full[PATHBUF + 1] = "";
            fullpath(argv[1], full);
            return *full ? unlink_matches(interp, req, full, &count) : OXLIN_OK;
        },
        [&] { oxlinReportError(interp, "%s: Error unlinking %s\r\n", argv[0], argv[1]); });
    if (code != OXLIN_OK) return OXLIN_ERROR;
    syserror_set_last(0);
    oxlinSetResult(interp, formatstr("%li", count).c_str(), 0);
    return OXLIN_OK;
}
