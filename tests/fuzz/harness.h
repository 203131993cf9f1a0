// The sandbox the fuzz targets run their inputs in.
//
// Once per process the harness makes a fresh scratch folder, makes it the
// current directory, points "temp", "TEMP" and "TMPDIR" into it and sends
// standard output to the null device. Before each input it empties the
// folder, seeds both random generators with fixed values, puts the
// interpreter-wide switches back (autoexec off) and sets the budget of the
// run, so that a finding replays the same way. An interpreter made by the
// harness holds only the allow-listed words, and so does every private
// interpreter the core makes for it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct OxlinInterp;

// The allow-list, ended by NULL (allowlist.cpp).
extern const char* const fuzz_allowed_words[];

// Units of work one input may spend (evaluations, expressions, commands).
constexpr int64_t FUZZ_BUDGET = 20000;

// The scratch folder (an absolute path); made on the first call.
const std::string& fuzz_scratch();

// Prepares the process-wide state for the next input.
void fuzz_input_begin();
// The input is done: a fatal exit from here on is no longer the input's.
void fuzz_input_end();

// Runs fn(arg) on a thread with a large stack, as the program runs its
// script, so deep recursion meets the interpreter's own limits.
int fuzz_run_on_stack(int (*fn)(void*), void* arg);

// One whole input: fuzz_input_begin, fn(arg) on the large stack,
// fuzz_input_end.
void fuzz_run_input(int (*fn)(void*), void* arg);

// Enters the allow-listed words into an interpreter and installs the hooks
// as the program's registration does (the exec fallback stays the real
// exec handler, so a way around the list reaches the process stand-in).
int fuzz_register_allowed(OxlinInterp* interp, int leave_out_exit);

// A fresh interpreter with the allow-listed words; fuzz_close_interp frees it.
void fuzz_open_interp(OxlinInterp* interp);
void fuzz_close_interp(OxlinInterp* interp);

// The input as a NUL-terminated text (bytes after a zero byte are cut off).
std::string fuzz_text(const uint8_t* data, size_t size);
