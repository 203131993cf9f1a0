// Console service: the screen model and its drawing on the terminal.
//
// Both roads of text output, standard output (console_write_stdout) and the
// console layer's own writes (console_write), pass through one screen model in
// call order and obey the console's rules (see platform/conmodel.h). With a
// terminal on standard output every change is drawn at once. Without one,
// standard output gets exactly the bytes written, the console layer's text
// goes there as plain bytes, colours, cursor moves, title and clearing print
// nothing, and the model (80 columns by 30 rows) still answers every read.
// Coordinates are 0-based buffer cells.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

bool console_is_terminal();
// Whether the standard stream 0, 1 or 2 is open.
bool console_std_open(int stream);

// Output
void console_write_stdout(const char* s, size_t n);
bool console_write(const char* s, size_t n);  // false when the output failed
void console_flush();

// Before a line is read in the terminal's own line mode: the terminal shows
// the model, its cursor where the model's is, so that the echo lands there.
void console_line_prepare();
// The terminal echoed a line typed in its own line mode (with the line end
// when ended is set): the model takes the text in as a console's echo would,
// and the next drawing repaints the whole window, since the echo may have
// scrolled the terminal. Nothing happens without a terminal on output.
void console_line_echoed(const char* s, size_t n, bool ended);

// The terminal may show more than the model (a line being typed) or what a
// stopped run's shell left: a stop or a change of size is taken in and the
// whole window drawn again, the cursor where the model's is.
void console_repaint();

// A child process is about to write on the terminal: the terminal shows the
// model, its attributes reset, its cursor shown where the model's is.
void console_child_begin();
// The child has ended: the model takes the terminal's cursor back (the
// terminal is asked where it is), holds the cells the child may have written
// as the terminal's own and never draws over them or repaints them away
// until the program writes there. Keys typed before the terminal answered
// are appended to *typed. Nothing happens without a terminal on output.
void console_child_end(std::string* typed);

// Text attribute: foreground in the low four bits, background in the next four.
void console_set_attribute(uint16_t attr);
uint16_t console_attribute();

// Cursor
bool console_set_cursor(int x, int y);  // false when outside the buffer
void console_get_cursor(int* x, int* y);
bool console_set_cursor_info(bool visible, int size);  // size 1 to 100
void console_get_cursor_info(bool* visible, int* size);

// Buffer and window (the window's sides are inclusive buffer cells). Until a
// script sets either, the window is the terminal's size and takes each new
// size the terminal gets (the buffer grows to hold it).
void console_buffer_size(int* width, int* height);
void console_window(int* left, int* top, int* right, int* bottom);
void console_largest_window(int* width, int* height);  // the terminal's size
bool console_set_buffer_size(int width, int height);
bool console_set_window(int left, int top, int right, int bottom);
// A window of columns by rows is wanted: a terminal smaller than that on
// either side is asked to grow its window (many terminals do not) and given
// a moment to do it; the largest window then reads the size it has.
void console_request_window(int columns, int rows);

// Cells, from (x, y) row after row to the end of the buffer; each answers the
// number of cells read or written.
int console_read_chars(int x, int y, char* out, int n);
int console_read_attrs(int x, int y, uint16_t* out, int n);
int console_write_attrs(int x, int y, const uint16_t* attrs, int n);
int console_write_chars(int x, int y, const char* chars, int n);  // no control acts
int console_fill_chars(int x, int y, char ch, int n);
int console_fill_attrs(int x, int y, uint16_t attr, int n);
// Moves a rectangle (inclusive sides) to (dx, dy); the cells it leaves get
// the fill character and attribute.
bool console_scroll(int left, int top, int right, int bottom, int dx, int dy, char fill_ch,
                    uint16_t fill_attr);

// Title
bool console_set_title(const char* title);
const char* console_title();

// Test mode: a model of the given size, drawn as on a terminal when terminal
// is set (the terminal then has the same size); everything that would reach
// standard output is kept for console_test_take_output instead.
void console_test_begin(int width, int height, bool terminal);
std::string console_test_take_output();
// The sizes of the console_write calls since the test began.
std::vector<size_t> console_test_writes();
void console_test_end();
