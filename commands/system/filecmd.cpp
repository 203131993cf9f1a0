// file: one command with 37 subcommands on paths, files and streams. Many
// run the handler of a stand-alone command with the words from the
// subcommand on, the subcommand word standing as the command word (so that
// handler's messages begin with it); the others are computed in
// filepaths.cpp and fileinfo.cpp.
#include <strings.h>

#include "commands/common/md5file.h"
#include "commands/system/filesubs.h"
#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// normal_path with the path unescaped first.
int normal_path_unescaped(OxlinInterp* interp, int argc, char** argv, void* privdata) {
    if (argc > 1) oxlinUnescapePath(argv[1]);
    return oxlinCommandNormalPath(interp, argc, argv, privdata);
}

// A subcommand that runs a stand-alone handler.
struct FileForward {
    const char* name;      // the subcommand word
    OxlinCmdProc handler;  // what runs it, with the words from the subcommand on
};

const FileForward k_forwards[] = {
    {"open", oxlinCommandOpen},
    {"close", oxlinCommandClose},
    {"eof", oxlinCommandEof},
    {"flush", oxlinCommandFlush},
    {"gets", oxlinCommandGets},
    {"rewind", oxlinCommandRewind},
    {"seek", oxlinCommandFileSeek},
    {"tell", oxlinCommandTell},
    {"delete", oxlinCommandUnlink},
    {"unlink", oxlinCommandUnlink},
    {"rename", oxlinCommandRen},
    {"size", oxlinCommandFilesize},
    {"exists", oxlinCommandFileExists},
    {"isdirectory", oxlinCommandIsDir},
    {"isfile", oxlinCommandIsFile},
    {"mkdir", oxlinCommandMd},
    {"normal_path", normal_path_unescaped},
    {"md5", oxlinCommandMd5File},
};

// A subcommand computed here.
struct FileSub {
    const char* name;                                // the subcommand word
    int (*run)(OxlinInterp*, int argc, char** argv);  // what runs it, with the whole command
};

const FileSub k_subs[] = {
    {"volumes", oxlinFileVolumes},
    {"exepath", oxlinFileExepath},
    {"attributes", oxlinFileAttributes},
    {"dirname", oxlinFileDirname},
    {"name", oxlinFileName},
    {"extension", oxlinFileExtension},
    {"normalize", oxlinFileNormalize},
    {"isroot", oxlinFileIsroot},
    {"executable", oxlinFileExecutable},
    {"readable", oxlinFileReadable},
    {"writeable", oxlinFileWriteable},
    {"type", oxlinFileType},
    {"pathcount", oxlinFilePathcount},
    {"pathstrip", oxlinFilePathstrip},
    {"resolve", oxlinFileResolve},
    {"split", oxlinFileSplit},
    {"stat", oxlinFileStat},
    {"runtype", oxlinFileRuntype},
    {"crc", oxlinFileCrc},
};

int file_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* sub = argv[1];
    bool needs_path = strcasecmp(sub, "volumes") != 0 && strcasecmp(sub, "exepath") != 0;
    if (needs_path && argc < 3) return oxlinWrongArgs(interp, argc, argv);
    for (const FileForward& f : k_forwards)
        if (strcasecmp(sub, f.name) == 0) return f.handler(interp, argc - 1, argv + 1, nullptr);
    for (const FileSub& s : k_subs)
        if (strcasecmp(sub, s.name) == 0) return s.run(interp, argc, argv);
    oxlinReportError(interp, "%s: Invalid command '%s'\r\n", argv[0], sub);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinCommandFile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6301);
    return oxlinGuarded("oxlinCommandFile", [&] { return file_command(interp, argc, argv); });
}
