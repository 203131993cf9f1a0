// Process service: starting other programs in the program's own terminal.
//
// Children inherit the standard handles, the current folder and the
// environment. While one runs, the terminal is the child's: standard output
// is flushed first, the terminal's own input mode is handed back while the
// keyboard service holds it, and afterwards the keyboard is taken up again
// and the console title put back as it was (a child may change it). The runs
// that wait do this themselves (ProcessConsoleGuard); around a captured or
// detached child the caller holds the guard.
#pragma once
#include <cstddef>
#include <cstdint>

// The command interpreter: the value of COMSPEC when it is set and not
// empty, else /bin/sh. It is found on the search path when it holds no "/".
const char* process_interpreter();

// Runs the text with the command interpreter as "interpreter -c text" and
// waits for it. Answers 0 and the exit code (128 plus the signal number when
// a signal ended the child), or 1 when it could not start.
int process_run_shell(const char* text, int32_t* exitcode);

// An interactive command interpreter ("interpreter -i"); with a non-empty
// text the interpreter first runs the text and then stays for the user.
// Waits until it ends. Answers 0, or 1 when it could not start.
int process_run_interactive(const char* text);

// A child whose standard output and standard error go to a pipe that the
// caller reads; standard input is the program's own.
struct ProcessCapture {
    int pid = -1;
    int fd = -1;
};

// Starts the program argv[0] (found on the search path when it holds no
// "/") with the words of argv, which ends with NULL; no command interpreter
// stands between. Answers 0; 1 when no pipe could be made, 2 when the
// program could not start (nothing is left open then).
int process_start_captured(char* const* argv, ProcessCapture* child);
// The next block of the child's output: the bytes read, 0 once the child and
// every holder of the pipe's write end have finished, -1 when reading failed.
int process_read_output(ProcessCapture* child, char* buf, size_t size);
// Closes the read end and lets the child go: one that has ended is reaped at
// once, one still running when a later process call finds it ended.
void process_release(ProcessCapture* child);

// Starts the program as above in a process group of its own and does not
// wait for it; what it writes is discarded. Answers 0, or 2 when it could
// not start.
int process_start_detached(char* const* argv);

// The keeping of the console around a child: construction flushes standard
// output, saves the title (up to 1024 characters) and gives the terminal
// back (see console_child_begin); destruction takes the keyboard up again,
// lets the screen model take the terminal's cursor back (keys typed
// meanwhile stay the keyboard's) and restores the title.
// A child whose output comes to the program (through a pipe, or nowhere)
// does not write on the terminal: the screen model keeps its cursor.
enum class ChildOutput {
    terminal,  // the child writes on the program's terminal
    captured,  // the child's output goes elsewhere
};

class ProcessConsoleGuard {
public:
    explicit ProcessConsoleGuard(ChildOutput output = ChildOutput::terminal);
    ~ProcessConsoleGuard();
    ProcessConsoleGuard(const ProcessConsoleGuard&) = delete;
    ProcessConsoleGuard& operator=(const ProcessConsoleGuard&) = delete;

private:
    char title_[1025];
    bool keyboard_was_open_;
    bool on_terminal_;  // the child writes on the terminal
};
