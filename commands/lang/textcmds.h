// The text commands: the `string` ensemble and the stand-alone commands that
// share its code (mids, left, right, slice, match, map, replacechar, tolower,
// toupper, trimprefix, trimsuffix, trim, trunc, len, tab, filter).
#pragma once

struct OxlinInterp;

// The ensemble: string subcommand text ...
int oxlinCommandString(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Stand-alone commands
int oxlinCommandMids(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLeft(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRight(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSlice(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMatch(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMap(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandReplacechar(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTolower(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandToupper(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTrimprefix(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTrimsuffix(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTrim(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTrunc(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLen(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandTab(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandFilter(OxlinInterp* interp, int argc, char** argv, void* privdata);

// string to_wchar source target: stores the source text as UTF-16 code units
// (2 bytes each, little-endian, the ANSI code page being Latin-1) ended by a
// 16-bit zero in the target variable's value. The source is a variable of the
// current frame when one has exactly that name, else the word itself. The
// result is left as it was. 0, or 1 for an empty text.
int oxlinStringToWchar(OxlinInterp* interp, int argc, char** argv);
