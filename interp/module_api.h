// What a loadable command module offers and what it is given.
//
// A module is a shared object (NAME.so) that exports, with C linkage, the
// functions below. `lib` looks them up by these names, registers the module's
// commands and hands it a table of 17 interpreter routines, in the fixed order
// of OxlinModuleRoutines. A module sees the interpreter's records only through
// opaque pointers and reaches everything through that table; texts and arrays
// it passes across are allocated with routine 11 and freed with routine 12 (or
// with the string routines built on them).
#pragma once
#include <cstddef>
#include <cstdint>

struct OxlinInterp;
struct OxlinVar;
struct OxlinCallFrame;
struct OxlinCmd;

// A command handler: the interpreter, the word count, the words, and the
// command's private data (NULL for a module's commands). Answers a result code.
typedef int (*OxlinModuleHandler)(OxlinInterp* interp, int argc, char** argv, void* privdata);

// The routines handed to a module, each with the arguments of the routine it is.
typedef OxlinVar* (*OxlinGetVarFn)(OxlinInterp* interp, const char* name, int scope);             // 1
typedef int (*OxlinSetVarFn)(OxlinInterp* interp, const char* name, const char* value, int spare);  // 2
typedef char* (*OxlinStrAppendFn)(char** holder, const char* text, int n);                          // 3
typedef char* (*OxlinStrFreeFn)(char** holder);                                                     // 4
typedef OxlinCallFrame* (*OxlinFrameAtLevelFn)(OxlinInterp* interp, int level);                     // 5
typedef int (*OxlinFindCommandFn)(const OxlinCmd* table, int count, const char* name, int spare);   // 6
typedef OxlinCmd* (*OxlinGetCommandFn)(OxlinInterp* interp, const char* name);                      // 7
typedef int (*OxlinSplitListFn)(const char* text, char*** holder, int16_t countonly, int spare);    // 8
typedef int (*OxlinStrArrayFreeFn)(char*** holder, int count);                                      // 9
typedef int (*OxlinSetResultFn)(OxlinInterp* interp, const char* text, int length);                // 10
typedef void* (*OxlinAllocFn)(size_t bytes);                                                        // 11
typedef void (*OxlinReleaseFn)(void* block);                                                        // 12
typedef int16_t (*OxlinGetArrayItemFn)(OxlinInterp* interp, const char* array, const char* key,
                                       const char** out, int16_t nocase);                          // 13
typedef int (*OxlinSetArrayItemFn)(OxlinInterp* interp, const char* array, const char* key,
                                   const char* value, int reserved, uint8_t is_static,
                                   uint8_t nocase);                                                 // 14
typedef int (*OxlinStrArrayAppendFn)(char*** holder, int count, char** strings, int n, int cap);    // 15
typedef int16_t (*OxlinDeleteVarFn)(OxlinInterp* interp, const char* name);                         // 16
typedef int (*OxlinSetFn)(OxlinInterp* interp, const char* name, const char* value, int16_t report); // 17

// The number of routines a module must accept.
const int oxlin_module_routine_count = 17;

extern "C" {
// The exports a module offers; each is optional to `lib`, which says what it
// does without one.
typedef char** (*OxlinGetCommandListFn)();   // "_get_command_list": the command names
typedef char** (*OxlinGetFunctionListFn)();  // "_get_function_list": each command's handler export
typedef int (*OxlinGetExportCountFn)();      // "_get_export_count": entries in both lists
typedef int (*OxlinGetDllVersionFn)();       // "_get_dll_version": version times 100
typedef const char* (*OxlinGetDllDateFn)();  // "_get_dll_date"
typedef const char* (*OxlinGetDllCommentFn)();  // "_get_dll_comment"
typedef void (*OxlinLibInitFn)();            // "_lib_init": after each load or reload
typedef int (*OxlinLibCleanupFn)(int);       // "_lib_cleanup": asked before unloading; 255 = busy
// "_export_common_routines": receives the 17 routines in order; must answer 17.
typedef int (*OxlinExportCommonRoutinesFn)(OxlinGetVarFn, OxlinSetVarFn, OxlinStrAppendFn,
                                           OxlinStrFreeFn, OxlinFrameAtLevelFn, OxlinFindCommandFn,
                                           OxlinGetCommandFn, OxlinSplitListFn, OxlinStrArrayFreeFn,
                                           OxlinSetResultFn, OxlinAllocFn, OxlinReleaseFn,
                                           OxlinGetArrayItemFn, OxlinSetArrayItemFn,
                                           OxlinStrArrayAppendFn, OxlinDeleteVarFn, OxlinSetFn);
}
