// The subcommands that the file command computes itself (commands/system/
// filecmd.cpp dispatches them). Each takes the whole command: argv[0] is
// "file", argv[1] the subcommand word, argv[2] on its words; the word count
// has been checked against the subcommand's least.
#pragma once

struct OxlinInterp;

// Path texts (filepaths.cpp)
int oxlinFileDirname(OxlinInterp* interp, int argc, char** argv);
int oxlinFileName(OxlinInterp* interp, int argc, char** argv);
int oxlinFileExtension(OxlinInterp* interp, int argc, char** argv);
int oxlinFileNormalize(OxlinInterp* interp, int argc, char** argv);
int oxlinFileIsroot(OxlinInterp* interp, int argc, char** argv);
int oxlinFilePathcount(OxlinInterp* interp, int argc, char** argv);
int oxlinFilePathstrip(OxlinInterp* interp, int argc, char** argv);
int oxlinFileResolve(OxlinInterp* interp, int argc, char** argv);
int oxlinFileSplit(OxlinInterp* interp, int argc, char** argv);

// What a path names (fileinfo.cpp)
int oxlinFileVolumes(OxlinInterp* interp, int argc, char** argv);
int oxlinFileExepath(OxlinInterp* interp, int argc, char** argv);
int oxlinFileAttributes(OxlinInterp* interp, int argc, char** argv);
int oxlinFileExecutable(OxlinInterp* interp, int argc, char** argv);
int oxlinFileReadable(OxlinInterp* interp, int argc, char** argv);
int oxlinFileWriteable(OxlinInterp* interp, int argc, char** argv);
int oxlinFileType(OxlinInterp* interp, int argc, char** argv);
int oxlinFileStat(OxlinInterp* interp, int argc, char** argv);
int oxlinFileRuntype(OxlinInterp* interp, int argc, char** argv);
int oxlinFileCrc(OxlinInterp* interp, int argc, char** argv);
