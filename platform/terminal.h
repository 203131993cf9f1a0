// The terminal the program runs in: its size, the input mode, its title, and
// putting it back on every way out (normal exit, fatal signals, Ctrl+C,
// Ctrl+Z). The signal handlers run on the thread that runs the interpreter
// (the others block the terminal's signals, see platform/thread.h), so they
// never race that thread's own writes; they only note what happened or put
// the terminal back, and keep errno.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

bool terminal_is_output();  // standard output is a terminal
bool terminal_is_input();   // standard input is a terminal
// The terminal's columns and rows; false when unknown.
bool terminal_size(int* columns, int* rows);
// Asks the terminal to make its window columns by rows (the standard window
// request; many terminals ignore it) and waits a moment for the new size.
// Answers whether the size then reads as asked.
bool terminal_request_size(int columns, int rows);

// Drawing on standard output has begun: from now on every way out resets the
// attributes, shows the cursor, puts the terminal's title back and leaves the
// cursor on a fresh line. The title is saved on the terminal's title stack.
void terminal_output_begin();
// What the last drawing left, for the way out: whether the cursor is hidden
// (so that a resumed run hides it again; a hidden cursor waits at the start
// of the window's last row); the rows the drawing uses (through the last row
// that shows anything or holds the cursor) and the terminal's rows (an ending
// by a signal puts the cursor on the line below them, or scrolls one line up
// when they reach the bottom; Ctrl+C leaves a shown cursor on the last of
// them where it stands, since the shell then ends that line); where the
// model's cursor lies on the terminal, row and column from the top-left (-1
// and -1: not in view).
void terminal_output_state(bool cursor_hidden, int drawn_rows, int terminal_rows, int cursor_row,
                           int cursor_column);
// Asks the terminal on standard output where its cursor is and waits a
// short while for the answer: true with the row and column from the
// top-left (from 0). The keys typed before the answer came (on standard
// input) are appended to *typed. False without a terminal to ask or to read
// the answer from, in a run in the terminal's background, and when the
// answer did not come in time: the terminal is
// then not asked again until a late answer arrives (the keyboard drops it,
// terminal_take_late_report).
bool terminal_cursor_position(int* row, int* column, std::string* typed);
// A late answer to the cursor question at the front of the bytes: answers its
// length when one is awaited (and awaits it no longer), else 0.
size_t terminal_take_late_report(const uint8_t* p, size_t n);

// Raw keyboard input on standard input: non-canonical, no echo, signals kept.
bool terminal_input_raw_begin();
void terminal_input_raw_end();

// What a wait for standard input ended on.
enum class TerminalWait {
    input,    // a read of standard input will not wait (bytes, its end or an error)
    changed,  // the run went on from a stop, or the terminal's size changed
    failed,   // the wait itself failed
};
// Waits for standard input, without reading it. A stop gone on from or a
// change of the terminal's size that the screen has not caught up with yet
// (terminal_catch_up) ends the wait, whenever its signal comes (the handlers
// wake the wait through a pipe), so that the caller brings the screen up to
// date; a signal that ends the run ends it at once.
TerminalWait terminal_wait_input();

// True once after the run went on from a stop: the screen must be drawn anew.
bool terminal_take_resumed();
// True once after the terminal's size changed.
bool terminal_take_resized();
// The routine that brings the screen up to date after a stop or a change of
// size; terminal_catch_up runs it when either happened. Waits (sleeps and
// keyboard polls) call terminal_catch_up, so an idle program redraws too.
void terminal_set_catch_up(void (*routine)());
void terminal_catch_up();
