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

// One save slot per switch for option push and pop, filled from the switches
// the first time option runs.
extern int16_t _opt_autoexec_slot;
extern int32_t _opt_echo_slot;
extern int16_t _opt_escape_slot;
extern int16_t _opt_expression_off_slot;
extern int16_t _opt_preprocessor_slot;
extern int32_t _opt_stacktrace_slot;
extern int32_t _opt_breakpoint_slot;

// The settings file whose "Config" section holds the configured values of the
// switches; empty (the program never sets it) means none is read.
extern char _config_path[261];

extern int16_t _debug_mode;
extern int16_t _single_step;
extern int16_t _suppress_next_error;
extern int16_t _trace_to_file;
extern int16_t _ndebug;
extern int32_t _eval_depth;
// Constant parts of a compiled expression are computed at once (on by default).
extern int16_t _explain;
