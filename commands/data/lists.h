// The list commands, and the list routines other commands share: the reading
// of index words, the removal of one pair of braces from an element, sorting,
// the replacement of a nested element and the sort comparators.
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

// A new heap text with the elements of a list sorted (empty elements
// dropped), joined by blanks, an element holding a blank between braces;
// NULL for a NULL or empty text. order 1 ascending, 2 descending; the first
// flag set chooses the comparison: integer (64-bit values), real, nocase,
// else byte order.
char* oxlinSortList(const char* text, int16_t order, int16_t nocase, int16_t integer, int16_t real);

// Replaces the element that the index path names, one list level per index,
// and answers the new list text (a new heap text), or NULL. The text is
// trimmed of blanks and tabs in place. *position starts at 0 and ends at the
// level reached; *error becomes 0, 1 (an index before the last one out of
// range), 2 (no indices) or 3 (the last index out of range). An error below
// the first level still answers the re-joined text of the levels above it.
// A list is never extended.
char* oxlinListSetNested(char* text, const int32_t* indices, int32_t count, int32_t* position,
                         const char* value, int* error);

// Comparators for qsort over arrays of element texts (a NULL element reads
// as the empty text): by the decimal 64-bit value (held at the range's ends,
// as the run-time reads it), or by the leading number; negative, 0 or
// positive, 0 for equal values (equal infinities too).
int oxlinCompareIntAsc(const void* a, const void* b);
int oxlinCompareIntDesc(const void* a, const void* b);
int oxlinCompareRealAsc(const void* a, const void* b);
int oxlinCompareRealDesc(const void* a, const void* b);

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
