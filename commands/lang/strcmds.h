// The text commands outside the `string` ensemble that search, cut, compare,
// split and build texts, and the two readers of UTF-16 values.
#pragma once

struct OxlinInterp;

// Searching (textsearch.cpp)
int oxlinCommandInstr(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStrstr(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRinstr(OxlinInterp* interp, int argc, char** argv, void* privdata);  // rinstr, strstrr
int oxlinCommandStrchr(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCharcount(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIndex(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDot(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLastchar(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Cutting at a delimiter or a character set (textcut.cpp)
int oxlinCommandStripto(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStriptor(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStrto(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStrtor(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandExtract(OxlinInterp* interp, int argc, char** argv, void* privdata);

// What lies between two characters, and texts without their wrapping (textcontent.cpp)
int oxlinCommandContent(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUnwrap(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Taking the first word off a variable (chomp.cpp)
int oxlinCommandChomp(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Comparing (textcompare.cpp)
int oxlinCommandCompare(OxlinInterp* interp, int argc, char** argv, void* privdata);  // <=>
int oxlinCommandCmp(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSc(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Splitting (textsplit.cpp)
int oxlinCommandChartok(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStrtok(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStrsplit(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Building (textbuild.cpp, wrap.cpp)
int oxlinCommandMakestr(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandConcat(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAddslash(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWrap(OxlinInterp* interp, int argc, char** argv, void* privdata);

// UTF-16 values, as `string to_wchar` writes them (widetext.cpp)
int oxlinCommandWcharToString(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWcharLength(OxlinInterp* interp, int argc, char** argv, void* privdata);
