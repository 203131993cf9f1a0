// The process service of the fuzz targets and their replay driver: it starts
// nothing. Every start ends the run at once with a report, so that input
// which finds a way to run a program is a finding and never a program run.
// Linked in place of the real service (every routine of platform/process.h
// is defined here, so the real one is never taken from the library).
#include <cstdio>
#include <cstdlib>

#include "platform/process.h"

namespace {

[[noreturn]] void refuse(const char* how, const char* what) {
    fprintf(stderr, "fuzz: a process start was refused (%s): %s\n", how, what ? what : "");
    fflush(stderr);
    abort();
}

}  // namespace

const char* process_interpreter() { return "/bin/sh"; }

int process_run_shell(const char* text, int32_t*) { refuse("shell", text); }

int process_run_interactive(const char* text) { refuse("interactive shell", text); }

int process_start_captured(char* const* argv, ProcessCapture*) {
    refuse("captured", argv ? argv[0] : nullptr);
}

int process_read_output(ProcessCapture*, char*, size_t) { return -1; }

void process_release(ProcessCapture*) {}

int process_start_detached(char* const* argv) { refuse("detached", argv ? argv[0] : nullptr); }

ProcessConsoleGuard::ProcessConsoleGuard(ChildOutput) : title_{}, keyboard_was_open_(false), on_terminal_(false) {}

ProcessConsoleGuard::~ProcessConsoleGuard() {
    // No child ever had the console: nothing to take back.
    (void)title_;
    (void)keyboard_was_open_;
    (void)on_terminal_;
}
