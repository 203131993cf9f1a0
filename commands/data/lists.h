// The list commands, and the list routines other commands share: the reading
// of index words and the removal of one pair of braces from an element.
#pragma once
#include <cstdint>

struct OxlinInterp;

// An index word against a list's last index (element count - 1): a number
// (its leading integer, negative ones too), "end" in any case, or "end-N"
// (last - N, 0 when negative, no upper bound). Anything else after "end" is 0.
int32_t oxlinParseListIndex(const char* word, int32_t last);
// Cuts a text to what lies between its first "{" and its last brace when that
// is a "}"; 1 when a pair came off, 0 when the text is unchanged.
int oxlinStripBraces(char* text);

// Building and reading
int oxlinCommandList(OxlinInterp* interp, int argc, char** argv, void* privdata);  // list, args
int oxlinCommandLLength(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLCount(OxlinInterp* interp, int argc, char** argv, void* privdata);  // is_list runs it too
int oxlinCommandLIndex(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLRange(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLAssign(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLRand(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLMap(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandJoin(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSplit(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRange(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The position lrand drew last in no-repeat mode, for the whole process; -1
// before the first such draw, never reset.
extern int32_t _lrand_last_index;
