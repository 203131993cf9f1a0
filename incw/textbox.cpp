/*
 * Draws framed dialog boxes straight into the console's cells and keeps in the TextBox everything
 * needed to undo them. textbox_open clamps and places the box inside the console window, saves the
 * covered characters and attributes row by row, the cursor position and shape and the current text
 * attribute, then hides the cursor and draws the frame with its caption. textbox_put,
 * textbox_cursor and textbox_buttons draw inside that frame and do nothing once the box is not
 * open. textbox_close writes the saved cells back and restores the cursor and attribute.
 * textbox_wrap works without the console and splits a text into lines that fit a width.
 */
#include "incw/textbox.h"

#include <cstring>

#include "platform/console.h"

namespace {

// Code-page-437 frame characters.
const char k_top_left = (char)218, k_top_right = (char)191;
const char k_bottom_left = (char)192, k_bottom_right = (char)217;
const char k_horizontal = (char)196, k_vertical = (char)179;

// Characters go first, then the attribute for the same n cells; n <= 0 writes nothing, which
// textbox_put relies on when a text is cut away entirely.
void put_cells(int x, int y, const char* s, int n, uint16_t attr) {
    if (n <= 0) return;
    console_write_chars(x, y, s, n);
    console_fill_attrs(x, y, attr, n);
}

void draw_frame(TextBox& box, const char* caption) {
    int w = box.width, h = box.height;
    // textbox_open keeps w and h at 3 or more, so the two corners and at least one inner cell are
    // distinct.
    std::string line(w, k_horizontal);
    line[0] = k_top_left;
    line[w - 1] = k_top_right;
    // The caption sits in the top line, centred, with a blank on each side.
    std::string cap = caption ? caption : "";
    // E.g. w = 10: the caption is cut to 6 characters, padded to 8 and placed at (10 - 8) / 2 = 1,
    // which leaves both corners visible.
    if ((int)cap.size() > w - 4) cap.resize(w > 4 ? w - 4 : 0);
    if (!cap.empty()) {
        cap = " " + cap + " ";
        line.replace((size_t)(w - (int)cap.size()) / 2, cap.size(), cap);
    }
    put_cells(box.left, box.top, line.data(), w, box.attr);
    std::string middle(w, ' ');
    middle[0] = k_vertical;
    middle[w - 1] = k_vertical;
    // Rows 1 to h-2 get side bars and blanks, which clears whatever the box covers.
    for (int r = 1; r < h - 1; r++) put_cells(box.left, box.top + r, middle.data(), w, box.attr);
    std::string bottom(w, k_horizontal);
    bottom[0] = k_bottom_left;
    bottom[w - 1] = k_bottom_right;
    put_cells(box.left, box.top + h - 1, bottom.data(), w, box.attr);
}

// Places one side: centred when negative, else from pos, kept inside the window.
int place(int pos, int size, int window_size) {
    // E.g. a window 80 wide, a size of 30 and pos -1 give column 25.
    if (pos < 0) return (window_size - size) / 2;
    // E.g. pos 60 and size 30 in a window 80 wide give 50, so the box ends at the window's edge.
    if (pos + size > window_size) return window_size - size;
    return pos;
}

}  // namespace

bool textbox_open(TextBox& box, int x, int y, int width, int height, int min_width, int min_height,
                  uint16_t attr, const char* caption) {
    int wl, wt, wr, wb;
    console_window(&wl, &wt, &wr, &wb);
    // The window bounds are inclusive, hence the +1.
    int ww = wr - wl + 1, wh = wb - wt + 1;
    // At least 3 by 3, so the frame always has an inside cell.
    if (min_width < 3) min_width = 3;
    if (min_height < 3) min_height = 3;
    // This is checked before the size is clamped, so a window below the minimums opens nothing and
    // leaves the box untouched.
    if (ww < min_width || wh < min_height) return false;
    if (width < min_width) width = min_width;
    if (height < min_height) height = min_height;
    if (width > ww) width = ww;
    if (height > wh) height = wh;
    box.width = width;
    box.height = height;
    box.left = wl + place(x, width, ww);
    box.top = wt + place(y, height, wh);
    box.attr = attr;
    // Row r of the saved cells starts at r * width in both buffers.
    box.chars.assign((size_t)width * height, ' ');
    box.attrs.assign((size_t)width * height, 7);
    for (int r = 0; r < height; r++) {
        console_read_chars(box.left, box.top + r, box.chars.data() + (size_t)r * width, width);
        console_read_attrs(box.left, box.top + r, box.attrs.data() + (size_t)r * width, width);
    }
    // The cursor is saved before it is hidden, so textbox_close can bring back its visibility.
    console_get_cursor(&box.cursor_x, &box.cursor_y);
    console_get_cursor_info(&box.cursor_visible, &box.cursor_size);
    box.text_attr = console_attribute();
    box.is_open = true;
    console_set_cursor_info(false, box.cursor_size);
    draw_frame(box, caption);
    return true;
}

void textbox_close(TextBox& box) {
    if (!box.is_open) return;
    // is_open is cleared first, so a second close does nothing.
    box.is_open = false;
    for (int r = 0; r < box.height; r++) {
        size_t at = (size_t)r * box.width;
        console_write_chars(box.left, box.top + r, box.chars.data() + at, box.width);
        console_write_attrs(box.left, box.top + r, box.attrs.data() + at, box.width);
    }
    // The attribute and cursor are restored after the cells.
    console_set_attribute(box.text_attr);
    console_set_cursor(box.cursor_x, box.cursor_y);
    console_set_cursor_info(box.cursor_visible, box.cursor_size);
}

void textbox_put(TextBox& box, int col, int row, const char* text, int n, uint16_t attr) {
    // Rows 0 and height-1 are frame, so only rows 1 to height-2 take text.
    if (!box.is_open || !text || row < 1 || row > box.height - 2) return;
    if (n < 0) n = (int)strlen(text);
    if (col < 1) {
        // Text left of column 1 is dropped: col -2 with n 10 skips 3 characters and writes 7 from
        // column 1.
        int skip = 1 - col;
        if (skip >= n) return;
        text += skip;
        n -= skip;
        col = 1;
    }
    // The last writable column is width-2; e.g. width 20, col 15 and n 10 cut n to 4. A col at the
    // right frame makes n zero or less, so nothing is written.
    if (col + n > box.width - 1) n = box.width - 1 - col;
    put_cells(box.left + col, box.top + row, text, n, attr);
}

void textbox_cursor(TextBox& box, int col, int row) {
    if (!box.is_open) return;
    if (col < 0) {
        console_set_cursor_info(false, box.cursor_size);
        return;
    }
    // Box offsets are added to the box corner and are not checked against the frame.
    console_set_cursor(box.left + col, box.top + row);
    console_set_cursor_info(true, box.cursor_size);
}

int textbox_buttons_width(const char* const* labels, int count) {
    int w = 0;
    // Each button takes its label plus 4 cells for "[ " and " ]", and each one after the first
    // adds a gap of 2: "OK" and "Cancel" need 6 + 10 + 2 = 18.
    for (int i = 0; i < count; i++) w += (int)strlen(labels[i]) + 4 + (i ? 2 : 0);
    return w;
}

void textbox_buttons(TextBox& box, int row, const char* const* labels, int count, int focus) {
    // E.g. a box 30 wide and 18 cells of buttons start at column 6.
    int col = (box.width - textbox_buttons_width(labels, count)) / 2;
    // A row wider than the box starts at column 1, and textbox_put cuts it at the right frame.
    if (col < 1) col = 1;
    for (int i = 0; i < count; i++) {
        std::string b = std::string("[ ") + labels[i] + " ]";
        textbox_put(box, col, row, b.data(), (int)b.size(), i == focus ? k_textbox_focus_attr : box.attr);
        col += (int)b.size() + 2;
    }
}

std::vector<std::string> textbox_wrap(const char* text, int width) {
    std::vector<std::string> lines;
    if (width < 1) width = 1;
    std::string line;
    auto flush_line = [&](std::string& s) {
        while ((int)s.size() > width) {
            // Searching back from index width finds a blank at or before it, so the piece before
            // the blank has at most width characters, and the blank itself is dropped.
            size_t cut = s.rfind(' ', (size_t)width);
            // With no blank, or only one at index 0, the piece is cut hard: width 4 turns
            // "abcdefg" into "abcd" and "efg".
            if (cut == std::string::npos || cut == 0) {
                lines.push_back(s.substr(0, (size_t)width));
                s.erase(0, (size_t)width);
            } else {
                lines.push_back(s.substr(0, cut));
                s.erase(0, cut + 1);
            }
        }
        // The remainder is pushed even when empty, so blank lines survive and an empty text gives
        // one empty line.
        lines.push_back(s);
        s.clear();
    };
    for (const char* p = text ? text : ""; *p; p++) {
        // Carriage returns are dropped, so a CR LF pair breaks the line once.
        if (*p == '\r') continue;
        if (*p == '\n') flush_line(line);
        else line += *p;
    }
    flush_line(line);
    return lines;
}
