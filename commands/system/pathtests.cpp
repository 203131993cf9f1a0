// Questions about paths: is_file, is_dir, the exists subcommand of file,
// normal_path and link_to_path.
#include <strings.h>

#include <string>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/filedlg.h"
#include "incw/files.h"
#include "interp/guard.h"
#include "interp/interp.h"

// Answers 1 only for a path that exists and is not a directory; the single argument is unescaped
// in place before both tests.
int oxlinCommandIsFile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6221);
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinUnescapePath(argv[1]);
    return oxlinSetFlagResult(interp, !isdirpath(argv[1]) && fileexists(argv[1]));
}

namespace {

int is_dir_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    std::string path = argv[1];
    // One enclosing pair of braces is removed before unescaping, so "{My Dir}" is tested as My
    // Dir, and "{}" becomes an empty path.
    if (path.size() >= 2 && path.front() == '{' && path.back() == '}')
        path = path.substr(1, path.size() - 2);
    oxlinUnescapePath(path);
    // "nul", in any case, answers 0 without asking the file system.
    if (strcasecmp(path.c_str(), "nul") == 0) return oxlinSetFlagResult(interp, false);
    return oxlinSetFlagResult(interp, isdirpath(path.c_str()));
}

}  // namespace

int oxlinCommandIsDir(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6222);
    return oxlinGuarded("oxlinCommandIsDir", [&] { return is_dir_command(interp, argc, argv); });
}

namespace {

int exists_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc != 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinUnescapePath(argv[1]);
    // Trailing separators are dropped before the test, so "dir/" and "dir" ask the same question,
    // and "///" is tested as "/".
    return oxlinSetFlagResult(interp, fileexists(oxlinTrimSeparators(argv[1]).c_str()));
}

}  // namespace

int oxlinCommandFileExists(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6223);
    return oxlinGuarded("oxlinCommandFileExists", [&] { return exists_command(interp, argc, argv); });
}

int oxlinCommandNormalPath(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6224);
    // Only argv[1] is used, and any further words are ignored. The buffer starts empty, so the
    // result is empty whenever fullpath writes nothing into it.
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    char full[PATHBUF + 1] = "";
    fullpath(argv[1], full);
    oxlinSetResult(interp, full, 0);
    return OXLIN_OK;
}

int oxlinCommandLinkToPath(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6225);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    char target[PATHBUF + 1] = "";
    // A failed lookup returns the error without setting a result or reporting a message.
    if (!LinkToPath(argv[1], target, sizeof target)) return OXLIN_ERROR;
    oxlinSetResult(interp, target, 0);
    return OXLIN_OK;
}
