// A module whose function list names a handler it does not export, and whose
// export count is larger than its lists (which end with NULL).
#include "module_table.h"

namespace {
char* names[] = {(char*)"gap_here", (char*)"gap_gone", (char*)"gap_last", nullptr};
char* funcs[] = {(char*)"gap_here", (char*)"gap_not_exported", (char*)"gap_last", nullptr};
}

MODULE_EXPORT char** _get_command_list() { return names; }
MODULE_EXPORT char** _get_function_list() { return funcs; }
MODULE_EXPORT int _get_export_count() { return 10; }
MODULE_EXPORT int gap_here(OxlinInterp*, int, char**, void*) { return 0; }
MODULE_EXPORT int gap_last(OxlinInterp*, int, char**, void*) { return 0; }
