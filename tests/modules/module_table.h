// The routine table as the test modules keep it, and the exports every one of
// them shares. Each module defines its command lists and handlers.
#pragma once
#include <stdexcept>

#include "interp/module_api.h"

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// The interpreter's routines, as handed over by lib.
struct Routines {
    OxlinGetVarFn get_var;
    OxlinSetVarFn set_var;
    OxlinStrAppendFn str_append;
    OxlinStrFreeFn str_free;
    OxlinFrameAtLevelFn frame_at_level;
    OxlinFindCommandFn find_command;
    OxlinGetCommandFn get_command;
    OxlinSplitListFn split_list;
    OxlinStrArrayFreeFn str_array_free;
    OxlinSetResultFn set_result;
    OxlinAllocFn alloc;
    OxlinReleaseFn release;
    OxlinGetArrayItemFn get_array_item;
    OxlinSetArrayItemFn set_array_item;
    OxlinStrArrayAppendFn str_array_append;
    OxlinDeleteVarFn delete_var;
    OxlinSetFn set;
};
