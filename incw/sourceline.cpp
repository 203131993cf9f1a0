/*
 * Holds the single definition of the source-location number, which starts at 0.
 */
#include "incw/sourceline.h"

int32_t _source_line = 0;
