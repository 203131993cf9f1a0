// Core: words added to a variable's list text as lappend adds them, for its
// handler and for the evaluator's direct run of it alike.
//
// A word is written straight into the value's buffer: its list characters
// ({ } [ ] $ \) escaped, braces around one with a blank, "{}" for the empty
// word, a blank before it when the list is not empty. The buffer grows in
// whole chunks, at least doubling, so that a run of appends moves the value
// only now and then.
#pragma once
#include <cstddef>

#include "interp/interp.h"
#include "interp/listindex.h"

// An append in progress to one plain variable's value.
struct OxlinListAppend {
    OxlinVar* var;  // the variable whose value grows
    size_t len;     // the value's length so far (not yet terminated there)
    size_t room;    // bytes of the value's buffer known to be usable, at least the text's and its
                    // terminator's (0: no buffer yet)
};

// The most characters one word of n characters adds, its blank before it and
// the terminator included.
inline size_t oxlinListWordRoom(size_t n) { return 2 * n + 4; }

// Writes one word of n characters as it is added (without the blank before
// it) at out, which has room for 2 n + 2 characters; answers the end of what
// was written.
char* oxlinWriteListWord(char* out, const char* word, size_t n);

// Asks the allocator the whole size of the value's buffer (which must be
// there): the room known from now on, answered.
size_t oxlinListAppendRoom(OxlinListAppend& a);
// Starts an append to the variable's value.
inline void oxlinListAppendBegin(OxlinListAppend& a, OxlinVar* var) {
    a.var = var;
    a.len = oxlinValueLength(var);
    // The room known for the buffer serves while it holds the text.
    a.room = var->val ? var->room : 0;
    if (var->val && a.room < a.len + 1) oxlinListAppendRoom(a);
}
// Adds one word of n characters (which may lie in the value itself): 0, or 1
// when memory ran out (nothing of the word was written).
int oxlinListAppendWord(OxlinListAppend& a, const char* word, size_t n);
// Adds n characters (which do not lie in the value) that are words as they
// are added, one blank between two: a blank goes before them when the list is
// not empty. 0, or 1 when memory ran out (nothing was written).
int oxlinListAppendText(OxlinListAppend& a, const char* words, size_t n);
// Ends the append: the value is terminated, its length told, its size set,
// its links written and its list index (interp/listindex.h), when current for
// the text before the words, brought up to date.
void oxlinListAppendEnd(OxlinListAppend& a);
