// The leading number of a word, as the system commands read their numeric
// arguments: optional blanks and sign, then digits; anything else stops the
// reading, and a word without digits reads as 0. Out-of-range values stop at
// the type's bounds.
#pragma once
#include <cstdint>

#include "incw/numbers.h"

static inline int64_t leadint64(const char* text) { return strtoint64(text); }
static inline int32_t leadint32(const char* text) { return strtoint32(text); }
