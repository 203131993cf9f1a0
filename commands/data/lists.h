// The list commands, and the list routines they share: the reading of index
// words, the removal of one pair of braces from an element and the
// replacement of a nested element.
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

// Replaces the element that the index path names, one list level per index,
// and answers the new list text (a new heap text), or NULL. The text is
// trimmed of blanks and tabs in place. *position starts at 0 and ends at the
// level reached; *error becomes 0, 1 (an index before the last one out of
// range), 2 (no indices) or 3 (the last index out of range). An error below
// the first level still answers the re-joined text of the levels above it.
// A list is never extended.
char* oxlinListSetNested(char* text, const int32_t* indices, int32_t count, int32_t* position,
                         const char* value, int* error);

// Sorting and lcount's element count, which the language commands share,
// are in commands/common/lists.h.

// Building and reading
int oxlinCommandList(OxlinInterp* interp, int argc, char** argv, void* privdata);  // list, args
int oxlinCommandLLength(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLCount(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLIndex(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLRange(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLAssign(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLRand(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLMap(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandJoin(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSplit(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRange(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Editing, searching and sorting
int oxlinCommandLSearch(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIn(OxlinInterp* interp, int argc, char** argv, void* privdata);  // in, ni
int oxlinCommandLAppend(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLSet(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLSort(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLRemove(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLReplace(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLReverse(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The position lrand drew last in no-repeat mode, for the whole process; -1
// before the first such draw, never reset.
extern int32_t _lrand_last_index;
