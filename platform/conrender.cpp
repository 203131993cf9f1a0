/*
 * Turns the screen model into terminal output, keeping a shadow of what each terminal cell shows
 * so that a frame sends only the cells that differ. conrender_frame is the main path: it prepares
 * the terminal (a first push into scrollback, a full clear, or erasing what a changed window no
 * longer covers), replays the model's upward scrolling, draws the changed runs, then the bells,
 * title and cursor. The child functions bracket a child process writing on the same terminal:
 * begin hands it the cursor, and the ended calls mark what it may have written as foreign in both
 * model and shadow so later frames leave it alone. Shadow, SGR and cursor fields set to unknown or
 * -1 make the next frame send them again.
 */
#include "platform/conrender.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"

namespace {

// Shadow markers. pack never yields more than 0xFFFF, so none of these equals any model cell, and
// a shadow cell holding one is always drawn when its row is drawn.
const uint32_t k_unknown = 0xFFFFFFFFu;
const uint32_t k_blank_default = 0xFFFFFFFEu;  // erased in the terminal's own colours
const uint32_t k_foreign = 0xFFFFFFFDu;        // what a child process left there

// The shadow form of a cell: the glyph in the low byte, the attribute's low eight bits above it;
// attribute bits above the eighth never change what is drawn.
uint32_t pack(const ConCell& c) { return (uint32_t)c.ch | ((uint32_t)(c.attr & 0xFF) << 8); }

// Rows and columns here are 0-based and the terminal's are 1-based, so (0, 0) becomes ESC[1;1H.
void move_to(std::string& out, int row, int col) {
    char seq[32];
    int n = snprintf(seq, sizeof seq, "\x1b[%d;%dH", row + 1, col + 1);
    out.append(seq, (size_t)n);
}

// The console's bit order is blue 1, green 2, red 4; the terminal's red 1, green 2, blue 4.
int ansi_colour(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2); }

// Blanks what lies outside the window when the window is smaller than the terminal.
void clear_outside(ConsoleRender& r, int vis_w, int vis_h, std::string& out) {
    // The attributes are reset first so the erased cells take the terminal's default colours,
    // which is what k_blank_default records.
    out += "\x1b[0m";
    r.sgr = -1;
    // Each row in view is erased from the window's right edge to the line end; a 60-column window
    // on an 80-column terminal clears columns 60 to 79.
    if (vis_w < r.term_w)
        for (int row = 0; row < vis_h; row++) {
            move_to(out, row, vis_w);
            out += "\x1b[K";
            std::fill(r.shadow.begin() + (ptrdiff_t)row * r.term_w + vis_w,
                      r.shadow.begin() + (ptrdiff_t)(row + 1) * r.term_w, k_blank_default);
        }
    // Everything from the row below the window to the terminal's end is erased.
    if (vis_h < r.term_h) {
        move_to(out, vis_h, 0);
        out += "\x1b[J";
        std::fill(r.shadow.begin() + (ptrdiff_t)vis_h * r.term_w, r.shadow.end(), k_blank_default);
    }
}

// The window's content moved up by the model's count of rows: the terminal's
// rows in view scroll alike (inside a scrolling region when the window is
// shorter than the terminal), and so does what the renderer keeps of them.
void scroll_terminal(ConsoleModel& m, ConsoleRender& r, int vis_h, std::string& out) {
    // No more than the rows in view can scroll; with view_scrolled 3 and vis_h 24, three newlines
    // are sent from row 23.
    int k = std::min(m.view_scrolled, vis_h);
    if (k <= 0) return;
    // With the attributes reset, the lines that come in are blank in the terminal's default
    // colours, matching the k_blank_default written below.
    out += "\x1b[0m";
    r.sgr = -1;
    bool region = vis_h < r.term_h;
    // A region of rows 1 to vis_h keeps the rows below the window from scrolling with it.
    if (region) {
        char seq[32];
        int n = snprintf(seq, sizeof seq, "\x1b[1;%dr", vis_h);
        out.append(seq, (size_t)n);
    }
    // Each newline sent on the region's bottom row scrolls the region up by one row.
    move_to(out, vis_h - 1, 0);
    out.append((size_t)k, '\n');
    if (region) out += "\x1b[r";
    // The shadow follows: with k 3 and vis_h 24, rows 3 to 23 move to 0 to 20 and rows 21 to 23
    // become default blanks.
    size_t w = (size_t)r.term_w;
    std::copy(r.shadow.begin() + (ptrdiff_t)((size_t)k * w), r.shadow.begin() + (ptrdiff_t)((size_t)vis_h * w),
              r.shadow.begin());
    std::fill(r.shadow.begin() + (ptrdiff_t)((size_t)(vis_h - k) * w), r.shadow.begin() + (ptrdiff_t)((size_t)vis_h * w),
              k_blank_default);
    // The newlines and the region change moved the terminal's cursor, so its place is forgotten
    // and the frame places it again.
    r.cursor_x = r.cursor_y = -1;
}

// Every cell in view that the model holds as foreign: the renderer keeps it
// as the child's.
void note_foreign(const ConsoleModel& m, ConsoleRender& r) {
    // The view is clipped to both the window and the terminal; a foreign cell's shadow entry
    // becomes k_foreign, which the frame neither compares nor draws over.
    int vis_w = std::min(m.win_w, r.term_w), vis_h = std::min(m.win_h, r.term_h);
    for (int row = 0; row < vis_h; row++) {
        const ConCell* line = &m.cells[(size_t)(m.win_top + row) * (size_t)m.width + (size_t)m.win_left];
        for (int col = 0; col < vis_w; col++)
            if (line[col].foreign) r.shadow[(size_t)row * (size_t)r.term_w + (size_t)col] = k_foreign;
    }
}

// A blank or NUL on a black background counts as empty; the foreground is ignored since it shows
// nothing on a blank, and a foreign cell always counts as used.
bool shows_nothing(const ConCell& c) {
    return !c.foreign && (c.ch == ' ' || c.ch == 0) && (c.attr & 0xF0) == 0;
}

}  // namespace

// Every sequence starts with 0 so no earlier state carries over, and bit 3 of each nibble picks
// the bright range: attr 0x1E gives 90 + ansi_colour(6) = 93 and 40 + ansi_colour(1) = 44, so
// ESC[0;93;44m.
void conrender_sgr(std::string& out, uint16_t attr) {
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
    char seq[32];
    int n = snprintf(seq, sizeof seq, "\x1b[0;%d;%dm", (fg & 8 ? 90 : 30) + ansi_colour(fg),
                     (bg & 8 ? 100 : 40) + ansi_colour(bg));
    out.append(seq, (size_t)n);
}

void conrender_begin(ConsoleRender& r, int term_w, int term_h) {
    // A default renderer has started false, so the first frame pushes the terminal's content into
    // scrollback, and every cell unknown makes it draw them all.
    r = ConsoleRender();
    r.term_w = term_w;
    r.term_h = term_h;
    r.shadow.assign((size_t)term_w * (size_t)term_h, k_unknown);
}

void conrender_invalidate(ConsoleRender& r) {
    std::fill(r.shadow.begin(), r.shadow.end(), k_unknown);
    r.sgr = -1;
    // Sizes of -1 make the next frame treat the window as resized: it erases outside the window
    // and redraws every row.
    r.drawn_w = r.drawn_h = -1;
    r.cursor_shown = -1;
    r.cursor_x = r.cursor_y = -1;
}

void conrender_resize(ConsoleRender& r, int term_w, int term_h) {
    r.term_w = term_w;
    r.term_h = term_h;
    r.shadow.assign((size_t)term_w * (size_t)term_h, k_unknown);
    conrender_invalidate(r);
    // After a change of size the terminal's content cannot be predicted, so the next frame erases
    // all of it first.
    r.clear_first = true;
}

void conrender_frame(ConsoleModel& m, ConsoleRender& r, std::string& out) {
    size_t before = out.size();
    // A fresh frame redraws everything, so there are no terminal rows worth scrolling and
    // scroll_terminal is skipped for it.
    bool fresh = r.clear_first || !r.started;
    if (!r.started) {
        // What the terminal showed moves up into its scrollback.
        r.started = true;
        out += "\x1b[0m";
        move_to(out, r.term_h - 1, 0);
        // term_h newlines from the bottom row scroll every shown line into scrollback and leave
        // the terminal blank.
        out.append((size_t)r.term_h, '\n');
        conrender_invalidate(r);
    } else if (r.clear_first) {
        // Nothing of what the terminal kept of the old frame is trusted.
        out += "\x1b[0m\x1b[H\x1b[2J";
        std::fill(r.shadow.begin(), r.shadow.end(), k_blank_default);
    }
    r.clear_first = false;
    int vis_w = std::min(m.win_w, r.term_w), vis_h = std::min(m.win_h, r.term_h);
    // A window of another size, or the -1 sizes left by conrender_invalidate, makes every row
    // dirty and erases what the window no longer covers.
    if (m.win_w != r.drawn_w || m.win_h != r.drawn_h) {
        clear_outside(r, vis_w, vis_h, out);
        r.drawn_w = m.win_w;
        r.drawn_h = m.win_h;
        m.all_dirty = true;
        fresh = true;
    }
    if (!fresh) scroll_terminal(m, r, vis_h, out);
    m.view_scrolled = 0;
    for (int row = 0; row < vis_h; row++) {
        int by = m.win_top + row;
        // Rows unchanged since the last frame are skipped.
        if (!m.all_dirty && !m.dirty[(size_t)by]) continue;
        const ConCell* line = &m.cells[(size_t)by * (size_t)m.width + (size_t)m.win_left];
        uint32_t* shown = &r.shadow[(size_t)row * (size_t)r.term_w];
        int col = 0;
        while (col < vis_w) {
            // A foreign cell is recorded, not drawn, and it ends a run, so the next cell to draw
            // gets its own cursor move.
            if (line[col].foreign) {
                shown[col++] = k_foreign;
                continue;
            }
            if (shown[col] == pack(line[col])) {
                col++;
                continue;
            }
            // One cursor move per run of differing cells; inside the run the terminal's cursor is
            // relied on to advance one column per glyph.
            move_to(out, row, col);
            while (col < vis_w && !line[col].foreign && shown[col] != pack(line[col])) {
                int attr = line[col].attr & 0xFF;
                // An SGR is sent only when the attribute changes, so a run in one colour costs one
                // sequence.
                if (attr != r.sgr) {
                    conrender_sgr(out, (uint16_t)attr);
                    r.sgr = attr;
                }
                cp437_append_utf8(out, line[col].ch);
                shown[col] = pack(line[col]);
                col++;
            }
        }
    }
    // The marks of rows out of the terminal's view are cleared too; they are drawn again once
    // marked anew or once the window's size changes.
    std::fill(m.dirty.begin(), m.dirty.end(), 0);
    m.all_dirty = false;
    if (m.bells > 0) {
        // One BEL byte for each bell counted since the last frame.
        out.append((size_t)m.bells, '\a');
        m.bells = 0;
    }
    if (m.title_changed) {
        // OSC 2 sets the window title and BEL closes it; control bytes and DEL are dropped so none
        // can end or break the sequence.
        out += "\x1b]2;";
        for (unsigned char c : m.title)
            if (c >= 32 && c != 127) cp437_append_utf8(out, c);
        out += "\x07";
        m.title_changed = false;
    }
    int x = m.cx - m.win_left, y = m.cy - m.win_top;
    bool in_view = x >= 0 && y >= 0 && x < vis_w && y < vis_h;
    int show = m.cursor_visible && in_view ? 1 : 0;
    // cursor_shown keeps the hide sequence from being sent on every frame.
    if (!show && r.cursor_shown != 0) {
        out += "\x1b[?25l";
        r.cursor_shown = 0;
    }
    // A hidden cursor waits at the start of the window's last row in view:
    // whatever the terminal's next writer is (a shell reporting the program
    // stopped, say), it starts on a fresh line below the picture.
    bool place = in_view;
    if (!show) {
        x = 0;
        y = vis_h - 1;
        place = vis_h > 0;
    }
    // Any output moved the terminal's cursor, so it is placed again whenever the frame wrote
    // something, otherwise only when its place changed.
    if (place && (out.size() != before || x != r.cursor_x || y != r.cursor_y)) {
        move_to(out, y, x);
        r.cursor_x = x;
        r.cursor_y = y;
    }
    // The cursor is shown only after it is placed, so it appears at its final place.
    if (show && r.cursor_shown != 1) {
        out += "\x1b[?25h";
        r.cursor_shown = 1;
    }
}

// The place is taken relative to the window's top-left and must lie in the part the terminal
// shows.
bool conrender_cursor_place(const ConsoleModel& m, const ConsoleRender& r, int* row, int* column) {
    int x = m.cx - m.win_left, y = m.cy - m.win_top;
    int vis_w = std::min(m.win_w, r.term_w), vis_h = std::min(m.win_h, r.term_h);
    if (x < 0 || y < 0 || x >= vis_w || y >= vis_h) return false;
    *row = y;
    *column = x;
    return true;
}

int conrender_used_rows(const ConsoleModel& m, const ConsoleRender& r) {
    int vis_w = std::min(m.win_w, r.term_w), vis_h = std::min(m.win_h, r.term_h);
    int row = 0, column = 0;
    // Rows down to the cursor's always count: cursor on row 5 with the last used cell on row 10
    // answers 11, with nothing used below the cursor it answers 6.
    int least = conrender_cursor_place(m, r, &row, &column) ? row + 1 : 0;
    // The scan runs upward from the bottom row in view and stops at the first row that shows
    // anything.
    for (int used = vis_h; used > least; used--) {
        const ConCell* line = &m.cells[(size_t)(m.win_top + used - 1) * (size_t)m.width + (size_t)m.win_left];
        for (int col = 0; col < vis_w; col++)
            if (!shows_nothing(line[col])) return used;
    }
    return least;
}

void conrender_child_begin(const ConsoleModel& m, ConsoleRender& r, std::string& out) {
    int row = 0, column = 0;
    if (!conrender_cursor_place(m, r, &row, &column)) {
        // The max with 0 gives row 0 when nothing is in view.
        row = std::max(std::min(m.win_h, r.term_h) - 1, 0);
        column = 0;
    }
    // The child starts in the terminal's default colours.
    out += "\x1b[0m";
    r.sgr = -1;
    move_to(out, row, column);
    out += "\x1b[?25h";
    r.cursor_shown = 1;
    r.cursor_x = column;
    r.cursor_y = row;
    // conrender_child_ended compares the terminal's later cursor with this place to tell how far
    // the child wrote.
    r.child_row = row;
    r.child_column = column;
}

void conrender_child_ended(ConsoleModel& m, ConsoleRender& r, int row, int column) {
    int vis_w = std::min(m.win_w, r.term_w), vis_h = std::min(m.win_h, r.term_h);
    int row0 = r.child_row, col0 = r.child_column;
    // A cursor on the terminal's bottom row may mean the child scrolled, so only above it can the
    // written area be bounded.
    bool above_bottom = row < r.term_h - 1;
    if (above_bottom && row == row0 && column == col0) {
        // Nothing written, or only taken back to where it began.
    } else if (above_bottom && (row > row0 || (row == row0 && column > col0))) {
        // A child that began at row 3 column 10 and ended on row 5 leaves the cells from column 10
        // of row 3 through the end of row 5 foreign; rows past the view are clipped at vis_h - 1.
        conmodel_mark_foreign(m, m.win_left + col0, m.win_top + row0, m.win_top + std::min(row, vis_h - 1));
    } else {
        // The child may have scrolled the terminal or moved about on it.
        conmodel_mark_foreign(m, 0, m.win_top, m.win_top + vis_h - 1);
    }
    // The marks are copied into the shadow so the next frame neither compares nor draws those
    // cells.
    note_foreign(m, r);
    // The model's cursor takes the terminal's place, clamped into the view.
    m.cx = m.win_left + std::max(std::min(column, vis_w - 1), 0);
    m.cy = m.win_top + std::max(std::min(row, vis_h - 1), 0);
    m.view_scrolled = 0;
    // The child may have changed the colours and the cursor's visibility, so both become unknown,
    // while the cursor's place is the one the terminal reported.
    r.sgr = -1;
    r.cursor_shown = -1;
    r.cursor_x = column;
    r.cursor_y = row;
}

void conrender_child_ended_unknown(ConsoleModel& m, ConsoleRender& r, std::string& out) {
    int vis_h = std::min(m.win_h, r.term_h);
    out += "\x1b[0m";
    // A newline on the bottom row scrolls the terminal up one row and puts the cursor at the start
    // of a fresh line, whatever the child left.
    move_to(out, r.term_h - 1, 0);
    out += "\n";
    conmodel_mark_foreign(m, 0, m.win_top, m.win_top + vis_h - 1);
    note_foreign(m, r);
    // Only when the window reaches the terminal's bottom is that fresh line a model row: it
    // becomes known blanks in the text attribute, and since the shadow's default blank differs
    // from them, the next frame draws them in that attribute.
    if (vis_h > 0 && vis_h == r.term_h) {
        // The fresh line at the bottom is blank.
        int y = m.win_top + vis_h - 1;
        std::fill(m.cells.begin() + (ptrdiff_t)((size_t)y * (size_t)m.width),
                  m.cells.begin() + (ptrdiff_t)((size_t)(y + 1) * (size_t)m.width), ConCell{' ', m.attr});
        std::fill(r.shadow.begin() + (ptrdiff_t)((size_t)(vis_h - 1) * (size_t)r.term_w),
                  r.shadow.begin() + (ptrdiff_t)((size_t)vis_h * (size_t)r.term_w), k_blank_default);
        m.dirty[(size_t)y] = 1;
    }
    // The model's cursor goes to the start of the last row in view; the terminal's is at column 0
    // of its bottom row.
    m.cx = m.win_left;
    m.cy = m.win_top + std::max(vis_h - 1, 0);
    m.view_scrolled = 0;
    r.sgr = -1;
    r.cursor_shown = -1;
    r.cursor_x = 0;
    r.cursor_y = r.term_h - 1;
}
