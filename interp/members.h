// Where a struct's and a member's bytes lie, and a member's text.
//
// A struct (kind 3) owns one zero-filled block of the registry
// (interp/blocks.h); each member (kind 4, named root.member) covers its own
// width of it at its offset. The records keep that location in their block
// and offset fields, and every read and write of their bytes goes through
// it: the value text of a struct or member is only a copy of its address
// for scripts, and commands may rewrite it. A link to a struct or member has
// no location of its own and uses its target's.
#pragma once
#include <cstdint>

struct OxlinVar;
struct OxlinSpan;

// The record whose location stands for v: v itself when it has one, else the
// first along its link chain that has; NULL when none has.
const OxlinVar* oxlinLocated(const OxlinVar* v);

// The script-visible address of a variable's bytes: a struct's block or a
// member's first byte from the recorded location (0 when it has none); for
// any other variable the leading 64-bit integer of its value text.
int64_t oxlinVarAddress(const OxlinVar* v);

// Resolves a struct's whole block, or a member's whole width, through the
// registry. False when the record has no live location.
bool oxlinLocatedBytes(const OxlinVar* v, OxlinSpan* span);

// A member's text as a new heap text: its bytes up to its width or the first
// zero byte; the empty text when it has no live bytes. NULL only when memory
// ran out.
char* oxlinMemberText(const OxlinVar* member);
