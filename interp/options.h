// The interpreter-wide switches and the debugging state.
#pragma once
#include <cstdint>

extern int16_t _opt_autoexec;
extern int32_t _opt_echo;
extern int16_t _opt_verbose;
extern int16_t _opt_escape;
extern int16_t _opt_expression_off;
extern int16_t _opt_preprocessor;
extern int32_t _opt_stacktrace;
extern int32_t _opt_breakpoint;

extern int16_t _debug_mode;
extern int16_t _single_step;
extern int16_t _suppress_next_error;
extern int16_t _trace_to_file;
extern int16_t _ndebug;
extern int32_t _eval_depth;
