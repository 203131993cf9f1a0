// Core only: the spare variable and frame records, and the serials records and frames are named by.
//
// Released records are kept for the process, not for one interpreter: a kept
// record holds no state of any interpreter (only buffers to write into), and
// the serials must be unique across every interpreter, since a remembered
// variable lookup trusts a frame only by its address and serial.
#pragma once
#include <cstddef>
#include <cstdint>

#include "interp/interp.h"

// A new variable record is zero-filled but for heap copies of its name and
// value (NULL value: the empty text); NULL when memory ran out. A released one
// must own nothing but its name and value any more. A new frame is
// zero-filled.
OxlinVar* oxlinNewVarRecord(const char* name, const char* value);
// The same with the lengths known (value not NULL).
OxlinVar* oxlinNewVarRecordOf(const char* name, size_t name_length, const char* value, size_t length);
void oxlinReleaseVarRecord(OxlinVar* var);
OxlinCallFrame* oxlinNewFrame();
void oxlinReleaseFrame(OxlinCallFrame* frame);
// A copy of name becomes the frame's procname, in its spare buffer when that
// holds it; false when memory ran out (procname stays NULL).
bool oxlinSetFrameName(OxlinCallFrame* frame, const char* name);

// A new variable of the name and value at the head of the frame's list, as
// oxlinSetVar makes one for a name it does not find there (the name without
// "::"); NULL when memory ran out.
OxlinVar* oxlinPushVar(OxlinInterp* interp, OxlinCallFrame* frame, const char* name, size_t name_length,
                       const char* value, size_t length);

// Frees a variable record with what it owns (a link only its own parts). The
// caller takes it out of its frame first and tells its interpreter
// (oxlinVarsChanged, interp/eval/core.h) when the record could have been found.
void oxlinFreeVar(OxlinVar* var);

// A serial no record has had before; every new record gets one.
uint32_t oxlinNewVarSerial();
// A serial no frame has had before.
uint64_t oxlinNewFrameSerial();
