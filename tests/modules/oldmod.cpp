// A module built for an older interpreter: it takes one routine fewer.
#include "module_table.h"

namespace {
// Serves as both the command list and the function list, so each command's handler is the exported
// routine of the same name below.
char* names[] = {(char*)"old_one", (char*)"old_two", nullptr};
}

MODULE_EXPORT char** _get_command_list() { return names; }
MODULE_EXPORT char** _get_function_list() { return names; }
// Two, matching the names before the list's terminating null.
MODULE_EXPORT int _get_export_count() { return 2; }
// Keeps none of the routines it is handed and answers 16, one below the 17 that testmod answers to
// the same seventeen parameters.
MODULE_EXPORT int _export_common_routines(OxlinGetVarFn, OxlinSetVarFn, OxlinStrAppendFn, OxlinStrFreeFn,
                                          OxlinFrameAtLevelFn, OxlinFindCommandFn, OxlinGetCommandFn,
                                          OxlinSplitListFn, OxlinStrArrayFreeFn, OxlinSetResultFn,
                                          OxlinAllocFn, OxlinReleaseFn, OxlinGetArrayItemFn,
                                          OxlinSetArrayItemFn, OxlinStrArrayAppendFn, OxlinDeleteVarFn,
                                          OxlinSetFn) {
    return 16;
}
// Does nothing and reports 0.
MODULE_EXPORT int old_one(OxlinInterp*, int, char**, void*) { return 0; }
MODULE_EXPORT int old_two(OxlinInterp*, int, char**, void*) { return 0; }
