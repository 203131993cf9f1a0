// file: one command with 37 subcommands on paths, files and streams. Many
// run the handler of a stand-alone command with the words from the
// subcommand on, the subcommand word standing as the command word (so that
// handler's messages begin with it); the others are computed in
// filepaths.cpp and fileinfo.cpp.
#include "commands/common/md5file.h"
#include "commands/system/filesubs.h"
#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/subcommands.h"

namespace {

// normal_path with the path unescaped first.
int normal_path_unescaped(OxlinInterp* interp, int argc, char** argv, void* privdata) {
    if (argc > 1) oxlinUnescapePath(argv[1]);
    return oxlinCommandNormalPath(interp, argc, argv, privdata);
}

// The subcommands. Those that run a stand-alone handler see the words from
// the subcommand on; all but volumes and exepath take a path.
const OxlinSubcommand k_file_subcommands[] = {
    {"open", oxlinCommandOpen, 3, 0, true},
    {"close", oxlinCommandClose, 3, 0, true},
    {"eof", oxlinCommandEof, 3, 0, true},
    {"flush", oxlinCommandFlush, 3, 0, true},
    {"gets", oxlinCommandGets, 3, 0, true},
    {"rewind", oxlinCommandRewind, 3, 0, true},
    {"seek", oxlinCommandFileSeek, 3, 0, true},
    {"tell", oxlinCommandTell, 3, 0, true},
    {"delete", oxlinCommandUnlink, 3, 0, true},
    {"unlink", oxlinCommandUnlink, 3, 0, true},
    {"rename", oxlinCommandRen, 3, 0, true},
    {"size", oxlinCommandFilesize, 3, 0, true},
    {"exists", oxlinCommandFileExists, 3, 0, true},
    {"isdirectory", oxlinCommandIsDir, 3, 0, true},
    {"isfile", oxlinCommandIsFile, 3, 0, true},
    {"mkdir", oxlinCommandMd, 3, 0, true},
    {"normal_path", normal_path_unescaped, 3, 0, true},
    {"md5", oxlinCommandMd5File, 3, 0, true},
    {"volumes", oxlinSubProc<oxlinFileVolumes>, 2, 0, false},
    {"exepath", oxlinSubProc<oxlinFileExepath>, 2, 0, false},
    {"attributes", oxlinSubProc<oxlinFileAttributes>, 3, 0, false},
    {"dirname", oxlinSubProc<oxlinFileDirname>, 3, 0, false},
    {"name", oxlinSubProc<oxlinFileName>, 3, 0, false},
    {"extension", oxlinSubProc<oxlinFileExtension>, 3, 0, false},
    {"normalize", oxlinSubProc<oxlinFileNormalize>, 3, 0, false},
    {"isroot", oxlinSubProc<oxlinFileIsroot>, 3, 0, false},
    {"executable", oxlinSubProc<oxlinFileExecutable>, 3, 0, false},
    {"readable", oxlinSubProc<oxlinFileReadable>, 3, 0, false},
    {"writeable", oxlinSubProc<oxlinFileWriteable>, 3, 0, false},
    {"type", oxlinSubProc<oxlinFileType>, 3, 0, false},
    {"pathcount", oxlinSubProc<oxlinFilePathcount>, 3, 0, false},
    {"pathstrip", oxlinSubProc<oxlinFilePathstrip>, 3, 0, false},
    {"resolve", oxlinSubProc<oxlinFileResolve>, 3, 0, false},
    {"split", oxlinSubProc<oxlinFileSplit>, 3, 0, false},
    {"stat", oxlinSubProc<oxlinFileStat>, 3, 0, false},
    {"runtype", oxlinSubProc<oxlinFileRuntype>, 3, 0, false},
    {"crc", oxlinSubProc<oxlinFileCrc>, 3, 0, false},
};

// Names the command "file" whatever word called it (an alias too).
int invalid_command(OxlinInterp* interp, int, char** argv, void*) {
    oxlinReportError(interp, "%s: Invalid command '%s'\r\n", "file", argv[1]);
    return OXLIN_ERROR;
}

// Words matched without regard to case; a wrong count is the wrong-args message.
const OxlinEnsemble k_file = {OXLIN_SUBCOMMANDS(k_file_subcommands), OXLIN_SUB_ANYCASE, invalid_command, nullptr, nullptr};

int file_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Without a path, a word no row has is the wrong-args message too.
    if (argc < 3 && !oxlinFindSubcommand(&k_file, argv[1])) return oxlinWrongArgs(interp, argc, argv);
    return oxlinRunSubcommand(interp, &k_file, argc, argv, nullptr);
}

}  // namespace

int oxlinCommandFile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6301);
    return oxlinGuarded("oxlinCommandFile", [&] { return file_command(interp, argc, argv); });
}
