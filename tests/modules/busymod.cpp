// A module that never agrees to be unloaded.
#include "module_table.h"

namespace {
char* names[] = {(char*)"busy_cmd", nullptr};
}

MODULE_EXPORT char** _get_command_list() { return names; }
MODULE_EXPORT char** _get_function_list() { return names; }
MODULE_EXPORT int _get_export_count() { return 1; }
MODULE_EXPORT int _lib_cleanup(int) { return 255; }
MODULE_EXPORT int busy_cmd(OxlinInterp*, int, char**, void*) { return 0; }
