// Drawing the screen model on a terminal. The renderer keeps what it last
// drew and sends only the cells that differ, each run placed with an explicit
// cursor move (the terminal's own wrap is never relied on), colours as SGR,
// code page 437 as UTF-8, then the bell, the title, the cursor and its
// visibility. The model's window is drawn at the terminal's top-left; what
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
// The SGR sequence of a console attribute.
void conrender_sgr(std::string& out, uint16_t attr);
