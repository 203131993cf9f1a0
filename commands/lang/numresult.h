// Results of the numeric commands: a formatted number text, and a word that
// may be missing.
#pragma once
#include <cstdarg>
#include <cstddef>

#include "incw/format.h"
#include "interp/interp.h"

constexpr size_t OXLIN_NUM_TEXT = 42;

inline int oxlinSetNumResult(OxlinInterp* interp, const char* fmt, ...) {
    char buf[OXLIN_NUM_TEXT];
    va_list ap;
    va_start(ap, fmt);
    vformatbuf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    oxlinSetResult(interp, buf, -1);
    return OXLIN_OK;
}

inline const char* oxlinWord(char** argv, int i) { return argv[i] ? argv[i] : ""; }
