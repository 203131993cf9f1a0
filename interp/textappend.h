// Core: texts added to the end of a variable's value as append adds them,
// for its handler and for the evaluator's direct run of it alike.
//
// The value grows where it lies while its buffer has room for the texts and
// the terminator, or moves to a buffer with a quarter of its length to
// spare, so that a run of appends moves it only now and then. The room known
// for the buffer (OxlinVar::room) is kept past the append, so the allocator
// is asked only when that room does not settle whether the texts fit.
#pragma once
#include <cstddef>

#include "interp/interp.h"

// The value's buffer, with room for a text of total bytes and its
// terminator, the value's text still at its start (a result on loan of it
// ended first); NULL when memory ran out (the value as it was).
char* oxlinTextAppendRoom(OxlinVar* var, size_t total);

// Ends the append of the texts written into that buffer up to total bytes:
// terminated there, the value's new text (a new generation), its length
// told, its links written.
void oxlinTextAppendEnd(OxlinVar* var, char* buffer, size_t total);
