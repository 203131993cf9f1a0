// The current directory: getcwd, pwd, cd and chdir.
#include <cstring>
#include <string>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/files.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "platform/files.h"

int oxlinCommandGetcwd(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6201);
    // Only getcwd and pwd act; any other command word answers OK and leaves the result alone.
    bool is_getcwd = strcmp(argv[0], "getcwd") == 0;
    if (!is_getcwd && strcmp(argv[0], "pwd") != 0) return OXLIN_OK;
    bool unix_form = false;
    for (int i = 1; i < argc; i++)
        if (strcmp(argv[i], "-unix") == 0) unix_form = true;
    char dir[PATHBUF + 1];
    // A failed read of the current directory leaves an empty result and answers an error.
    if (!files_current_dir(dir, sizeof dir)) {
        oxlinSetResult(interp, "", 0);
        return OXLIN_ERROR;
    }
    // With -unix, backslashes become slashes. That form and pwd give the plain path, and only
    // getcwd without -unix escapes it.
    if (unix_form) replchr(dir, '\\', '/');
    if (!is_getcwd || unix_form) {
        oxlinSetResult(interp, dir, 0);
        return OXLIN_OK;
    }
    char* escaped = EscapeString(dir);
    oxlinSetResult(interp, escaped ? escaped : "", 0);
    strfree(&escaped);
    return OXLIN_OK;
}

namespace {

int cd_command(OxlinInterp* interp, int argc, char** argv) {
    // With no path word, cd does nothing and answers OK.
    if (argc < 2) return OXLIN_OK;
    // A path past the bound is refused whole: it never lands in a cut prefix.
    if (strlen(argv[1]) > (size_t)PATHBUF) return oxlinSetFlagResult(interp, false);
    std::string path = argv[1];
    oxlinUnescapePath(path);
    // A path that trims to nothing answers false without trying to change directory.
    path = oxlinTrimSeparators(path.c_str());
    return oxlinSetFlagResult(interp, !path.empty() && files_change_dir(path.c_str()));
}

}  // namespace

int oxlinCommandCd(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6202);
    // The work runs inside oxlinGuarded under the handler's own name.
    return oxlinGuarded("oxlinCommandCd", [&] { return cd_command(interp, argc, argv); });
}
