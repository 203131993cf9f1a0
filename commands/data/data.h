// The commands that create and delete variables, and the array command (the
// by-name access and deletion routines under them are in interp/varaccess.h).
#pragma once
#include <cstdint>

struct OxlinInterp;

// Creating and deleting variables
int oxlinCommandSet(OxlinInterp* interp, int argc, char** argv, void* privdata);  // set, =, variable
int oxlinCommandSetResult(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandConst(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandEnum(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSwap(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUnset(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClear(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClearProcs(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Scopes and links
int oxlinCommandUplevel(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUpvar(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGlobal(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStatic(OxlinInterp* interp, int argc, char** argv, void* privdata);
// upvar @0 name local: links local in the current frame to the global name.
int oxlinLinkGlobal(OxlinInterp* interp, const char* name, const char* local);

// Value edits and assignment forms
int oxlinCommandSetat(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSetl(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSetr(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSetc(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMid(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAppend(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLet(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandItem(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandChain(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Variable records and listings
int oxlinCommandVars(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWalk(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInspect(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandType(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsArray(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandVarname(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Stack variables and the text store
int oxlinCommandStack(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStore(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Addresses and raw memory (interp/blocks.h)
int oxlinCommandAddressOf(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandAddressOfb(OxlinInterp* interp, int argc, char** argv, void* privdata);  // also strptr
int oxlinCommandOfAddress(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandOfAddressb(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSetb(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSizeOf(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandSysFree(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandMemOp(OxlinInterp* interp, int argc, char** argv, void* privdata);  // malloc free memcpy memset

// Structs (commands/data/structs.h)
int oxlinCommandStruct(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStructPut(OxlinInterp* interp, int argc, char** argv, void* privdata);          // =>
int oxlinCommandStructItem(OxlinInterp* interp, int argc, char** argv, void* privdata);         // ->
int oxlinCommandStructDereference(OxlinInterp* interp, int argc, char** argv, void* privdata);  // =>>
int oxlinCommandNew(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The array command and its separate forms
int oxlinCommandArray(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandArraySet(OxlinInterp* interp, int argc, char** argv, void* privdata);  // array_set
int oxlinCommandDim(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Dictionaries
int oxlinCommandDict(OxlinInterp* interp, int argc, char** argv, void* privdata);
// Empties the table of the named dictionary variable; 1 done, 0 for an empty
// name, a missing variable or another kind.
int oxlinDictClear(OxlinInterp* interp, const char* name);

// array foreach, given the words from the subcommand on.
int oxlinArrayForeach(OxlinInterp* interp, int argc, char** argv);
// Stores the items of a list text under the keys base, base + 1, ...;
// *count gets the number stored. 0 success, 1 failure.
int oxlinArraySetInt(OxlinInterp* interp, const char* name, const char* list, int32_t* count,
                     int32_t base, int16_t make_const, int16_t nocase);

// The most buckets an array table may be given; a larger request is refused.
constexpr int32_t OXLIN_MAX_ARRAY_BUCKETS = 1 << 24;
