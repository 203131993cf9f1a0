/*
 * Holds the interpreter's global switches with their start values: the option flags, a second set
 * named with "_slot", the configuration path, and debug state; since _opt_verbose starts at 1,
 * reports print by default.
 */
#include "interp/options.h"

int16_t _opt_autoexec = 1;
int32_t _opt_echo = 0;
int16_t _opt_verbose = 1;
int16_t _opt_escape = 1;
int16_t _opt_expression_off = 1;
int16_t _opt_preprocessor = 1;
int32_t _opt_stacktrace = 0;
int32_t _opt_breakpoint = 0;

int16_t _opt_autoexec_slot = 1;
int32_t _opt_echo_slot = 0;
int16_t _opt_escape_slot = 1;
int16_t _opt_expression_off_slot = 1;
int16_t _opt_preprocessor_slot = 1;
int32_t _opt_stacktrace_slot = 0;
int32_t _opt_breakpoint_slot = 0;

char _config_path[261] = "";

int16_t _debug_mode = 0;
int16_t _single_step = 0;
int16_t _suppress_next_error = 0;
int16_t _trace_to_file = 0;
int16_t _ndebug = 0;
int32_t _eval_depth = 0;
int16_t _explain = 1;
