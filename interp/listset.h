// One element of a variable's list text replaced where the text stands, as
// lset replaces it: the element and the text after it are moved, not the
// whole list split and joined again.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/interp.h"

// Replaces element k (the last one when last is set) of a plain variable's
// value (no link, pointer or constant; a value there) by word, n characters
// that do not lie in the value, leaving the text lset's split and join would
// leave: only when the text is words of its kept index's bare kind with one
// blank between two and none at its ends, and the word is one such word too,
// so that the join gives the text back but for the element. The value then
// has a new generation, its length, size and index told and its changed mark
// set; answers 1. Answers 0 when it is no such case (k past the end among
// them), -1 when memory ran out; nothing changed then.
int oxlinListSetWord(OxlinInterp* interp, OxlinVar* var, uint32_t k, bool last, const char* word, size_t n);
