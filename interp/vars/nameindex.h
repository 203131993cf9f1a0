// Core only: a frame's variables by name, once the frame holds many.
//
// The frame's newest-first list stays the record of its variables and the
// order every listing shows; the index only finds a record faster. It is
// kept in step as records are made at the head of the list, and stands while
// the interpreter's variable epoch stands (no record freed or renamed);
// after that it is built anew from the list at its next use.
#pragma once
#include <cstdint>

#include "interp/interp.h"

struct OxlinNameIndex;

// Frames with at least this many variables get an index on their next lookup.
constexpr int32_t OXLIN_INDEXED_FRAME = 24;

// The record the frame's list would give for name (the newest of that name),
// or NULL for none, when the frame has an index that stands; else *used is
// false and nothing is answered.
OxlinVar* oxlinIndexFind(OxlinInterp* interp, OxlinCallFrame* f, const char* name, bool* used);
// Builds the frame's index from its list (count: records in it).
void oxlinIndexBuild(OxlinInterp* interp, OxlinCallFrame* f);
// A record was just put at the head of the frame's list.
void oxlinIndexAdd(OxlinInterp* interp, OxlinCallFrame* f, OxlinVar* v);
// Frees the frame's index.
void oxlinIndexFree(OxlinCallFrame* f);
