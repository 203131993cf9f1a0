// The source-location number: routines store a number of their own here when
// they start and at their main steps, so an exception report can say where
// the program was.
#pragma once
#include <cstdint>

extern int32_t _source_line;
