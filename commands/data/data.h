// The commands that create and delete variables, and the array command.
#pragma once
#include <cstdint>

struct OxlinInterp;
struct OxlinVar;

// Creating and deleting variables
int oxlinCommandSet(OxlinInterp* interp, int argc, char** argv, void* privdata);  // set, =, variable
int oxlinCommandSetResult(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandConst(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandEnum(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSwap(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUnset(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClear(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClearProcs(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Deletes a plain, struct or field variable by exact name ("::name" in the
// global frame, any other in the current one). 1 deleted, 0 not.
int16_t oxlinDeleteVar(OxlinInterp* interp, const char* name);

// Takes a variable record out of whichever frame of the current chain holds
// it and frees it. Links that stood for it are re-pointed at its own target,
// or, when it had none, cut loose: they keep their value copy and lose the
// table, stack and members they shared with it. 1 done, 0 when no frame of
// the chain holds the record (nothing is freed then).
int oxlinRemoveVar(OxlinInterp* interp, OxlinVar* var);

// The array command and its separate forms
int oxlinCommandArray(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandArraySet(OxlinInterp* interp, int argc, char** argv, void* privdata);  // array_set
int oxlinCommandDim(OxlinInterp* interp, int argc, char** argv, void* privdata);

// array foreach, given the words from the subcommand on.
int oxlinArrayForeach(OxlinInterp* interp, int argc, char** argv);
// Stores the items of a list text under the keys base, base + 1, ...;
// *count gets the number stored. 0 success, 1 failure.
int oxlinArraySetInt(OxlinInterp* interp, const char* name, const char* list, int32_t* count,
                     int32_t base, int16_t make_const, int16_t nocase);

// The most buckets an array table may be given; a larger request is refused.
constexpr int32_t OXLIN_MAX_ARRAY_BUCKETS = 1 << 24;

// Frees the table of an array or dictionary variable and clears its table
// field. A link only lets go of the table it shares; the variable that owns a
// table frees it, and every link of the chain that shared it lets go too.
// An array or dictionary left without a table becomes plain.
void oxlinReleaseTable(OxlinInterp* interp, OxlinVar* var);
