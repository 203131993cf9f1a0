// The console's screen model: a buffer of cells, the cursor, the text
// attribute, the window inside the buffer and the title. Text written to it
// obeys the console's rules: CR, LF, BS, TAB and BEL act, every other byte is
// a glyph, the cursor wraps after the last column and the buffer scrolls when
// the cursor passes its bottom. The model marks what changed for the drawing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ConCell {
    uint8_t ch;           // the code-page-437 byte
    uint16_t attr;        // the console attribute
    bool foreign = false; // a child process wrote here: the cell is what the
                          // terminal shows, unknown to the model (it reads as
                          // a blank); the drawing leaves it alone
};

struct ConsoleModel {
    int width = 0, height = 0;  // the buffer
    std::vector<ConCell> cells;
    int cx = 0, cy = 0;  // cursor, buffer cells
    bool cursor_visible = true;
    int cursor_size = 25;
    uint16_t attr = 7;
    int win_left = 0, win_top = 0, win_w = 0, win_h = 0;
    std::string title;
    // Change marks, cleared by the drawing.
    std::vector<uint8_t> dirty;  // one per buffer row
    bool all_dirty = true;
    bool title_changed = false;
    int bells = 0;
    int view_scrolled = 0;  // rows the window's content moved up (by writing
                            // past the buffer's bottom or by the window
                            // following the cursor down); the drawing scrolls
                            // the terminal alike
    bool has_foreign = false;  // some cell may be foreign
};

// The largest sides a buffer may have, and its largest number of cells.
const int k_conmodel_max_side = 32767;
const int k_conmodel_max_cells = 4 * 1024 * 1024;

// A blank buffer of the given size; the window covers all of it.
void conmodel_reset(ConsoleModel& m, int width, int height);
// Writes text at the cursor in the current attribute.
void conmodel_write(ConsoleModel& m, const char* s, size_t n);
// Moves the cursor; false (and no move) when the cell lies outside the buffer.
bool conmodel_set_cursor(ConsoleModel& m, int x, int y);

// Cell runs from (x, y), row after row by the buffer's width, up to the end of
// the buffer. Each answers the number of cells read or written.
int conmodel_read_chars(const ConsoleModel& m, int x, int y, char* out, int n);
int conmodel_read_attrs(const ConsoleModel& m, int x, int y, uint16_t* out, int n);
int conmodel_write_chars(ConsoleModel& m, int x, int y, const char* s, int n);
int conmodel_write_attrs(ConsoleModel& m, int x, int y, const uint16_t* a, int n);
int conmodel_fill_chars(ConsoleModel& m, int x, int y, char ch, int n);
int conmodel_fill_attrs(ConsoleModel& m, int x, int y, uint16_t attr, int n);

// Moves the cells of a rectangle (inclusive sides, clipped to the buffer) so
// that its top-left cell lands on (dx, dy); the cells it leaves that the moved
// copy does not cover get the fill cell. A foreign cell moves as a blank the
// model knows. False when the rectangle is empty.
bool conmodel_scroll(ConsoleModel& m, int left, int top, int right, int bottom, int dx, int dy,
                     ConCell fill);

// A child process wrote on the terminal: the cells of the buffer rows first
// to last (inclusive, clipped to the buffer), from column x of the first row
// on, become foreign.
void conmodel_mark_foreign(ConsoleModel& m, int x, int first, int last);

// A new buffer size: false when it is smaller than the window or too large.
// The contents keep their places; new cells are blank in the text attribute.
bool conmodel_set_buffer_size(ConsoleModel& m, int width, int height);
// The window becomes width by height cells (a terminal's new size): the
// buffer grows where it is smaller (its contents keep their places, new
// cells are blank in the text attribute; no larger than its limits allow),
// and the window moves no further than it must to lie inside the buffer
// and to keep the cursor in view.
void conmodel_fit_window(ConsoleModel& m, int width, int height);
// A new window (inclusive sides): false when it does not lie inside the
// buffer or is larger than max_w by max_h. A window that moves makes the
// foreign cells blanks the model knows: the terminal does not show them
// where the window now puts them.
bool conmodel_set_window(ConsoleModel& m, int left, int top, int right, int bottom, int max_w,
                         int max_h);
