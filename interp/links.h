// Links between frames: the lookups and the one maker of link records that
// upvar and global build on.
#pragma once

struct OxlinInterp;
struct OxlinVar;
struct OxlinCallFrame;

// The frame's record of exactly that name (no "::" is read off it), the
// newest when there are two, with no link refreshed; NULL for none.
OxlinVar* oxlinFrameVar(OxlinInterp* interp, OxlinCallFrame* frame, const char* name);

// A new record of the name (no "::" before it) in the current frame, which
// holds none of that name, as a link to target, a variable of another frame:
// a copy of its value (the empty text for none), its kind, flags, member
// list, table, stack and size. NULL when memory ran out.
OxlinVar* oxlinMakeLink(OxlinInterp* interp, const char* name, OxlinVar* target);
