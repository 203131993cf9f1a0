// Drawing the screen model on a terminal. The renderer keeps what it last
// drew and sends only the cells that differ, each run placed with an explicit
// cursor move (the terminal's own wrap is never relied on), colours as SGR,
// code page 437 as UTF-8, then the bell, the title, the cursor and its
// visibility. When the window's content moved up, the terminal's rows are
// scrolled alike first. Foreign cells (a child process's writing) are never
// drawn: the terminal keeps what it shows there. The model's window is drawn at the terminal's top-left; what
// does not fit waits until the terminal is large enough.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/conmodel.h"

struct ConsoleRender {
    int term_w = 0, term_h = 0;
    std::vector<uint32_t> shadow;  // what the terminal shows, per cell
    int sgr = -1;                  // the attribute the terminal draws in; -1 unknown
    bool started = false;
    bool clear_first = false;  // the next frame clears the terminal first
    int drawn_w = -1, drawn_h = -1;
    int cursor_shown = -1;  // -1 unknown
    int cursor_x = -1, cursor_y = -1;
    int child_row = 0, child_column = 0;  // where a child process began writing
};

void conrender_begin(ConsoleRender& r, int term_w, int term_h);
// Forgets what the terminal shows: the next frame draws every cell.
void conrender_invalidate(ConsoleRender& r);
// The terminal's size changed: the next frame clears it and draws the whole
// window anew at the top-left.
void conrender_resize(ConsoleRender& r, int term_w, int term_h);
// Appends to out what brings the terminal up to the model, and clears the
// model's change marks.
void conrender_frame(ConsoleModel& m, ConsoleRender& r, std::string& out);
// Where the model's cursor lies on the terminal (row and column from the
// top-left); false when it lies out of view. A shown cursor stands there
// after a frame; a hidden one waits at the start of the last row in view.
bool conrender_cursor_place(const ConsoleModel& m, const ConsoleRender& r, int* row, int* column);
// The rows from the terminal's top through the last one in view that shows
// anything (a glyph other than a blank, a background other than black, a
// child's writing) or holds the cursor.
int conrender_used_rows(const ConsoleModel& m, const ConsoleRender& r);

// A child process that shares the terminal: before it starts, the terminal
// is handed over with its attributes reset and its cursor shown where the
// model's is (a cursor out of view: at the start of the last row in view).
void conrender_child_begin(const ConsoleModel& m, ConsoleRender& r, std::string& out);
// The child has ended with the terminal's cursor at (row, column) from the
// top-left. The cells it may have written become foreign: from where it
// began to the end of the row it ended on when it went on down the terminal
// without reaching the bottom, else every cell in view. The model's cursor
// goes where the terminal's is.
void conrender_child_ended(ConsoleModel& m, ConsoleRender& r, int row, int column);
// As conrender_child_ended when the terminal did not say where its cursor
// is: the cursor goes to a fresh line at the terminal's bottom, and every
// cell in view above it becomes foreign.
void conrender_child_ended_unknown(ConsoleModel& m, ConsoleRender& r, std::string& out);

// The SGR sequence of a console attribute.
void conrender_sgr(std::string& out, uint16_t attr);
