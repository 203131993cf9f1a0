// The command table: one sorted array of OxlinCmd records per interpreter,
// found by bisection; registration, removal and the queries on it.
//
// Records move. Every registration or removal shifts the records behind the
// place it touches and may move the whole array, so an OxlinCmd* from
// oxlinGetCommand or oxlinFindCommand is good only until the table changes
// next. Anything that runs script text (every command handler) may change it.
// Code that calls a handler therefore takes a copy first with
// oxlinLookupCommand and never looks at the record again afterwards.
//
// Procedure descriptors are shared: every command name that carries one and
// every running call of it holds a reference (OxlinProc::refs). Registration
// takes one for the new name, removal gives it back, and the descriptor is
// freed when the last holder lets go. The handler of procedures holds its
// descriptor with oxlinProcHold for the whole call and ends with
// oxlinProcRelease, so a procedure removed while its body runs stays alive
// until the body is done.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interp/interp.h"

// What a caller needs to run a command, copied out of its record.
struct OxlinCmdCall {
    OxlinCmdProc handler;  // the command's handler
    void* privdata;        // its private data
    int16_t is_proc;       // 1 for a procedure
    OxlinWordUse words = OXLIN_WORDS_COPIED;  // how the handler takes a variable's value as a word
};

// 0 registered; 8 the name is taken (the existing command is kept); 1 for a
// NULL name or when memory runs out. The table stays sorted byte-wise.
int oxlinRegisterCommand(OxlinInterp* interp, const char* name, OxlinCmdProc handler, void* privdata,
                         int16_t is_proc);
// The same for a command copied out of a record (rename, alias): its word
// mark comes along.
int oxlinRegisterCall(OxlinInterp* interp, const char* name, const OxlinCmdCall& call);

// 1-based index of the record named name (a leading "::" is ignored), or 0.
int oxlinFindCommand(const OxlinCmd* table, int count, const char* name, int spare);

// The record, or NULL for a NULL name, an empty table or one being sorted.
OxlinCmd* oxlinGetCommand(OxlinInterp* interp, const char* name);

// Copies handler, privdata and procedure mark of the named command into call;
// 1 when found, 0 (call zeroed) otherwise. The safe way to dispatch.
int oxlinLookupCommand(OxlinInterp* interp, const char* name, OxlinCmdCall* call);

// Runs a copied command with words the caller owns (they may be changed in place).
int oxlinCallWords(OxlinInterp* interp, const OxlinCmdCall& call, std::vector<std::string>& words);

// 1 when a command of exactly that name was removed, else 0.
int oxlinUnregisterCommand(OxlinInterp* interp, const char* name);

// Name of the first command in table order with that handler, or NULL.
const char* oxlinFindCommandByHandler(OxlinInterp* interp, OxlinCmdProc handler);

// Removes every command with that handler; 1 when none is left, 0 for a NULL
// handler or when a removal fails.
int oxlinUnregisterCommandsByHandler(OxlinInterp* interp, OxlinCmdProc handler);

// How many commands carry that privdata.
int oxlinCountCommandsByData(OxlinInterp* interp, void* privdata);

// 1 when name is the procedure running in the current frame, 2 when it runs in
// an enclosing frame, else 0 (always 0 at level 0).
int oxlinActiveProcLevel(OxlinInterp* interp, const char* name);

// References to a procedure descriptor held by running calls.
void oxlinProcHold(OxlinProc* proc);
void oxlinProcRelease(OxlinProc* proc);  // frees the descriptor with its last holder

// One row of a table of built-in words.
struct OxlinCommandRow {
    const char* name;      // the command word
    OxlinCmdProc handler;  // its handler; NULL while the word has none (not registered)
    OxlinWordUse words = OXLIN_WORDS_COPIED;  // how the handler takes a variable's value as a word
};

// Enters every row of the table that has a handler, with privdata NULL and
// is_proc 0, except the row named except (NULL: none is left out). 0, or 1
// when a registration failed for want of memory; a name already taken is
// kept as it is.
int oxlinRegisterTable(OxlinInterp* interp, const OxlinCommandRow* rows, int count, const char* except);

// Commands on the table itself
int oxlinCommandAlias(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandIsActive(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandRename(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandUndef(OxlinInterp* interp, int argc, char** argv, void* privdata);
