// Keyboard service: the console run-time's key poll and unbuffered read.
//
// With a terminal on standard input the run keeps it in non-canonical, no-echo
// mode (signals still work, so Ctrl+C ends the process); keys come as the
// console run-time gives them (see platform/keyseq.h). Without a terminal the
// bytes of standard input are the keys; at the end of input a poll reports a
// key and a read gives 27 (Esc), except the first poll after each such read,
// which reports none. Nothing waits forever on a closed input.
#pragma once
#include <cstdint>
#include <string>

void keyboard_open();   // raw input when standard input is a terminal
void keyboard_close();  // the terminal's own input mode again
bool keyboard_is_open();  // opened and not closed since
bool keyboard_hit();    // a key is waiting
int keyboard_getch();   // the next key (0 to 255), waiting for one
void keyboard_flush();  // drops the keys that wait (a terminal's only)
// A line read from standard input on a terminal goes in the terminal's own
// line mode: echo on, Enter ends the line. keyboard_line_begin answers whether
// standard input is such a terminal, and sets the service's raw mode aside
// when it holds it; keyboard_line_end takes that mode up again.
bool keyboard_line_begin();
void keyboard_line_end();
// Bytes a terminal sent that another reader took in (keys typed while the
// terminal was asked where its cursor is): they are read before anything
// that follows them, by the keyboard or by the line editor, which takes them
// with keyboard_take_unread.
void keyboard_unread(const std::string& bytes);
std::string keyboard_take_unread();
// True once the input has ended and no key waits: every read from then on
// gives Esc.
bool keyboard_at_end();

// Test mode: the bytes stand in for standard input. With terminal set they
// are decoded as a terminal's bytes; either way the end of the bytes is the
// end of input.
void keyboard_test_begin(const std::string& bytes, bool terminal);
void keyboard_test_feed(const std::string& bytes);
// Bytes that arrive at a time of the virtual clock (platform/clock.h), in
// the order of their times. Until the last of them has arrived the input
// stays open; a read that must wait for a key moves the virtual clock on to
// the next arrival.
void keyboard_test_at(uint64_t tick, const std::string& bytes);
// Held open, the end of the bytes is not the end of input: polls report no
// key. Only a read that waits with nothing still to arrive meets the end
// (and reads Esc), so nothing waits for ever.
void keyboard_test_hold(bool open);
void keyboard_test_end();
