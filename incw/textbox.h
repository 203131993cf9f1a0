// Text-mode dialog boxes on the console: a framed rectangle of the console
// window drawn in the buffer's cells, which keeps the cells, the cursor and the
// text attribute it covered and puts them back when it closes. Drawing goes to
// the cells only: nothing reaches standard output, so a redirected output
// holds none of it.
//
// Box coordinates are 0-based cells from the box's top-left corner; row 0 and
// the last row, column 0 and the last column are the frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

const uint16_t k_textbox_attr = 0x70;        // black on grey
const uint16_t k_textbox_focus_attr = 0x1F;  // white on blue: the focused control
const uint16_t k_textbox_field_attr = 0x0F;  // white on black: an edit field

struct TextBox {
    int left = 0, top = 0, width = 0, height = 0;  // buffer cells
    uint16_t attr = k_textbox_attr;
    bool is_open = false;
    // What the box covered.
    std::vector<char> chars;
    std::vector<uint16_t> attrs;
    int cursor_x = 0, cursor_y = 0;
    bool cursor_visible = true;
    int cursor_size = 25;
    uint16_t text_attr = 7;
};

// Opens a box of the size (cut to the console window) at (x, y) of the
// window, centred on an axis whose coordinate is negative, and moved inside
// the window where it would stick out. The frame carries the caption. False
// (and nothing drawn) when the window is smaller than min_width by min_height.
bool textbox_open(TextBox& box, int x, int y, int width, int height, int min_width, int min_height,
                  uint16_t attr, const char* caption);
// Puts the box's cells back and the cursor and text attribute as they were.
void textbox_close(TextBox& box);

// Writes n characters (-1: the whole text) at a box cell, cut at the frame.
void textbox_put(TextBox& box, int col, int row, const char* text, int n, uint16_t attr);
// Shows the cursor on a box cell, or hides it (col < 0).
void textbox_cursor(TextBox& box, int col, int row);

// A row of buttons "[ label ]" two cells apart, centred on the row; the
// focused one (index; -1 for none) in the focus attribute.
int textbox_buttons_width(const char* const* labels, int count);
void textbox_buttons(TextBox& box, int row, const char* const* labels, int count, int focus);

// The text as lines of at most width characters: it breaks at line feeds
// (carriage returns are dropped) and, within a line, after the last blank
// that lets a piece fit; a word longer than the width is cut.
std::vector<std::string> textbox_wrap(const char* text, int width);
