// Results of the numeric commands: a formatted number text, and a word that
// may be missing.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

#include "incw/format.h"
#include "interp/interp.h"

// Room for the usual number text; a longer one (a "%.15f" of a very large
// double) is formatted on the heap, never cut.
constexpr size_t OXLIN_NUM_TEXT = 42;

inline int oxlinSetNumResult(OxlinInterp* interp, const char* fmt, ...) {
    char buf[OXLIN_NUM_TEXT];
    va_list ap, again;
    va_start(ap, fmt);
    va_copy(again, ap);
    int n = vformatbuf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n >= (int)sizeof buf) {
        std::string text = vformatstr(fmt, again);
        oxlinSetResult(interp, text.c_str(), -1);
    } else {
        oxlinSetResult(interp, buf, -1);
    }
    va_end(again);
    return OXLIN_OK;
}

inline const char* oxlinWord(char** argv, int i) { return argv[i] ? argv[i] : ""; }
