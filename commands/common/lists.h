// The list routines that the data and language commands share: sorting a
// list text (lsort, info vars), the sort comparators, and the element count
// of lcount (is_list).
#pragma once
#include <cstddef>
#include <cstdint>

// A new heap text with the elements of a list sorted (empty elements
// dropped), joined by blanks, an element holding a blank between braces;
// NULL for a NULL or empty text. order 1 ascending, 2 descending; the first
// flag set chooses the comparison: integer (64-bit values), real, nocase,
// else byte order.
char* oxlinSortList(const char* text, int16_t order, int16_t nocase, int16_t integer, int16_t real);

// Comparators for qsort over arrays of element texts (a NULL element reads
// as the empty text): by the decimal 64-bit value (held at the range's ends,
// as the run-time reads it), or by the leading number; negative, 0 or
// positive, 0 for equal values (equal infinities too).
int oxlinCompareIntAsc(const void* a, const void* b);
int oxlinCompareIntDesc(const void* a, const void* b);
int oxlinCompareRealAsc(const void* a, const void* b);
int oxlinCompareRealDesc(const void* a, const void* b);

// The elements of text by the general splitter, after its trailing tabs,
// blanks, CRs and LFs are cut off in place; *length (when given) gets the
// length left. A NULL text counts 0 with length 0.
int32_t oxlinCountTrimmedList(char* text, size_t* length);
