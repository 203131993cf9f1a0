/*
 * Keeps an in-memory console: a width-by-height cell grid, a cursor, a visible window over the
 * grid, a title, a bell count and per-row dirty flags. Text goes through conmodel_write, which
 * acts on control bytes and scrolls the grid; the run functions read and write characters and
 * attributes directly at a position. Every change marks rows dirty or sets all_dirty, and
 * view_scrolled counts rows the window's content moved up, for the drawing to read. Foreign cells
 * hold content the model treats as unknown; has_foreign tells whether any exist.
 */
#include "platform/conmodel.h"

#include <algorithm>

namespace {

void mark_row(ConsoleModel& m, int y) {
    // Rows outside the dirty vector are ignored, so callers mark without range checks.
    if (y >= 0 && y < (int)m.dirty.size()) m.dirty[(size_t)y] = 1;
}

void mark_all(ConsoleModel& m) { m.all_dirty = true; }

// The foreign cells become blanks the model knows (and the drawing draws).
void forget_foreign(ConsoleModel& m) {
    if (!m.has_foreign) return;
    for (ConCell& c : m.cells) c.foreign = false;
    m.has_foreign = false;
    mark_all(m);
}

// The window scrolls so that the cursor stays inside it. A move down is the
// window's content scrolling up; any other move puts the foreign cells where
// the terminal does not show them.
void follow_cursor(ConsoleModel& m) {
    int left = m.win_left, top = m.win_top;
    if (m.cx < left) left = m.cx;
    if (m.cx >= left + m.win_w) left = m.cx - m.win_w + 1;
    if (m.cy < top) top = m.cy;
    // The window moves the least needed: with the cursor at row 30, top 0 and height 25, top
    // becomes 6.
    if (m.cy >= top + m.win_h) top = m.cy - m.win_h + 1;
    if (left != m.win_left || top != m.win_top) {
        if (left == m.win_left && top > m.win_top) m.view_scrolled += top - m.win_top;
        else forget_foreign(m);
        m.win_left = left;
        m.win_top = top;
        mark_all(m);
    }
}

void scroll_up_one(ConsoleModel& m) {
    size_t w = (size_t)m.width;
    // Each row moves up one, the top row is lost, and the bottom row is blanked in the current
    // attribute.
    std::copy(m.cells.begin() + (ptrdiff_t)w, m.cells.end(), m.cells.begin());
    std::fill(m.cells.end() - (ptrdiff_t)w, m.cells.end(), ConCell{' ', m.attr});
    m.view_scrolled++;
    mark_all(m);
}

void next_line(ConsoleModel& m) {
    m.cx = 0;
    // On the bottom row a newline scrolls the whole grid instead of moving the cursor.
    if (m.cy + 1 >= m.height)
        scroll_up_one(m);
    else
        m.cy++;
}

void put_glyph(ConsoleModel& m, uint8_t b) {
    m.cells[(size_t)m.cy * (size_t)m.width + (size_t)m.cx] = ConCell{b, m.attr};
    mark_row(m, m.cy);
    // Writing the last column wraps at once to the next line, scrolling if needed.
    if (++m.cx >= m.width) next_line(m);
}

// The first cell of a run and how many cells remain from it to the end.
int run_start(const ConsoleModel& m, int x, int y, int n, size_t* at) {
    // Runs cross row ends but stop at the grid's end: width 80, x 70, y 0, n 20 covers 10 cells on
    // row 0 and 10 on row 1. A bad start or n <= 0 gives 0 and leaves *at unset.
    if (n <= 0 || x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
    *at = (size_t)y * (size_t)m.width + (size_t)x;
    size_t left = m.cells.size() - *at;
    return (size_t)n < left ? n : (int)left;
}

// A cell written by the program is the model's again.
void set_char(ConCell& c, uint8_t ch) {
    c.ch = ch;
    c.foreign = false;
}

void set_attr(ConCell& c, uint16_t attr) {
    c.attr = attr;
    c.foreign = false;
}

void mark_run(ConsoleModel& m, size_t at, int n) {
    // Marks every row from the row of the run's first cell to that of its last.
    for (int y = (int)(at / (size_t)m.width); y <= (int)((at + (size_t)n - 1) / (size_t)m.width); y++)
        mark_row(m, y);
}

}  // namespace

void conmodel_reset(ConsoleModel& m, int width, int height) {
    m.width = width;
    m.height = height;
    // Cells start as blanks in attribute 7, which later writes also use until attr changes.
    m.cells.assign((size_t)width * (size_t)height, ConCell{' ', 7});
    m.dirty.assign((size_t)height, 0);
    m.cx = m.cy = 0;
    m.cursor_visible = true;
    m.cursor_size = 25;
    m.attr = 7;
    m.win_left = m.win_top = 0;
    m.win_w = width;
    m.win_h = height;
    m.title.clear();
    m.all_dirty = true;
    m.title_changed = false;
    m.bells = 0;
    m.view_scrolled = 0;
    m.has_foreign = false;
}

void conmodel_write(ConsoleModel& m, const char* s, size_t n) {
    for (size_t i = 0; i < n; i++) {
        uint8_t b = (uint8_t)s[i];
        switch (b) {
            case '\r':
                m.cx = 0;
                break;
            case '\n':
                next_line(m);
                break;
            case '\b':
                if (m.cx > 0) m.cx--;
                break;
            case '\t': {
                // Tabs stop every 8 columns: at cx 5 three blanks are written, at cx 8 a full
                // eight.
                int blanks = 8 - m.cx % 8;
                while (blanks-- > 0) put_glyph(m, ' ');
                break;
            }
            // A bell is only counted; no cell or cursor changes.
            case '\a':
                m.bells++;
                break;
            default:
                put_glyph(m, b);
        }
    }
    // The window follows the cursor once per call, after all bytes, not after each.
    follow_cursor(m);
}

bool conmodel_set_cursor(ConsoleModel& m, int x, int y) {
    if (x < 0 || y < 0 || x >= m.width || y >= m.height) return false;
    m.cx = x;
    m.cy = y;
    follow_cursor(m);
    return true;
}

int conmodel_read_chars(const ConsoleModel& m, int x, int y, char* out, int n) {
    size_t at = 0;
    int count = run_start(m, x, y, n, &at);
    for (int i = 0; i < count; i++) out[i] = (char)m.cells[at + (size_t)i].ch;
    return count;
}

int conmodel_read_attrs(const ConsoleModel& m, int x, int y, uint16_t* out, int n) {
    size_t at = 0;
    int count = run_start(m, x, y, n, &at);
    for (int i = 0; i < count; i++) out[i] = m.cells[at + (size_t)i].attr;
    return count;
}

int conmodel_write_chars(ConsoleModel& m, int x, int y, const char* s, int n) {
    size_t at = 0;
    int count = run_start(m, x, y, n, &at);
    for (int i = 0; i < count; i++) set_char(m.cells[at + (size_t)i], (uint8_t)s[i]);
    if (count) mark_run(m, at, count);
    return count;
}

int conmodel_write_attrs(ConsoleModel& m, int x, int y, const uint16_t* a, int n) {
    size_t at = 0;
    int count = run_start(m, x, y, n, &at);
    for (int i = 0; i < count; i++) set_attr(m.cells[at + (size_t)i], a[i]);
    if (count) mark_run(m, at, count);
    return count;
}

int conmodel_fill_chars(ConsoleModel& m, int x, int y, char ch, int n) {
    size_t at = 0;
    int count = run_start(m, x, y, n, &at);
    for (int i = 0; i < count; i++) set_char(m.cells[at + (size_t)i], (uint8_t)ch);
    if (count) mark_run(m, at, count);
    return count;
}

int conmodel_fill_attrs(ConsoleModel& m, int x, int y, uint16_t attr, int n) {
    size_t at = 0;
    int count = run_start(m, x, y, n, &at);
    for (int i = 0; i < count; i++) set_attr(m.cells[at + (size_t)i], attr);
    if (count) mark_run(m, at, count);
    return count;
}

bool conmodel_scroll(ConsoleModel& m, int left, int top, int right, int bottom, int dx, int dy,
                     ConCell fill) {
    // The rectangle is clipped to the grid first; one wholly outside answers false and changes
    // nothing.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m.width - 1);
    bottom = std::min(bottom, m.height - 1);
    if (left > right || top > bottom) return false;
    int w = right - left + 1, h = bottom - top + 1;
    // The source is copied before anything is written, so an overlapping destination still reads
    // the old cells.
    std::vector<ConCell> copy((size_t)w * (size_t)h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            ConCell c = m.cells[(size_t)(top + y) * (size_t)m.width + (size_t)(left + x)];
            c.foreign = false;
            copy[(size_t)y * (size_t)w + (size_t)x] = c;
        }
    fill.foreign = false;
    // The source cells not covered by the destination get the fill.
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++) {
            // Coverage uses the unclipped destination: with left 0, w 10 and dx 5, columns 0 to 4
            // get the fill and 5 to 9 are overwritten by the copy.
            bool covered = x >= dx && x < dx + w && y >= dy && y < dy + h;
            if (!covered) m.cells[(size_t)y * (size_t)m.width + (size_t)x] = fill;
        }
    for (int y = 0; y < h; y++) {
        int ty = dy + y;
        // Destination cells off the grid are dropped, so part of the source can scroll out.
        if (ty < 0 || ty >= m.height) continue;
        for (int x = 0; x < w; x++) {
            int tx = dx + x;
            if (tx < 0 || tx >= m.width) continue;
            m.cells[(size_t)ty * (size_t)m.width + (size_t)tx] = copy[(size_t)y * (size_t)w + (size_t)x];
        }
    }
    mark_all(m);
    return true;
}

bool conmodel_set_buffer_size(ConsoleModel& m, int width, int height) {
    // The buffer may not shrink below the window's right or bottom edge.
    if (width < m.win_left + m.win_w || height < m.win_top + m.win_h) return false;
    if (width > k_conmodel_max_side || height > k_conmodel_max_side) return false;
    // The product is taken in 64 bits so that it cannot overflow before the limit check.
    if ((int64_t)width * height > k_conmodel_max_cells) return false;
    std::vector<ConCell> cells((size_t)width * (size_t)height, ConCell{' ', m.attr});
    // Content keeps its top-left anchor: the overlap of the old and new sizes is copied, and new
    // cells are blank in the current attribute.
    for (int y = 0; y < std::min(height, m.height); y++)
        for (int x = 0; x < std::min(width, m.width); x++)
            cells[(size_t)y * (size_t)width + (size_t)x] = m.cells[(size_t)y * (size_t)m.width + (size_t)x];
    m.cells.swap(cells);
    m.width = width;
    m.height = height;
    m.dirty.assign((size_t)height, 0);
    // The cursor is pulled back inside the new grid.
    m.cx = std::min(m.cx, width - 1);
    m.cy = std::min(m.cy, height - 1);
    mark_all(m);
    return true;
}

bool conmodel_set_window(ConsoleModel& m, int left, int top, int right, int bottom, int max_w,
                         int max_h) {
    // The window must lie inside the grid and fit max_w by max_h; any failure leaves the model
    // unchanged.
    if (left < 0 || top < 0 || right < left || bottom < top) return false;
    if (right >= m.width || bottom >= m.height) return false;
    if (right - left + 1 > max_w || bottom - top + 1 > max_h) return false;
    // Only a change of origin discards foreign cells; a change of size alone keeps them.
    if (left != m.win_left || top != m.win_top) forget_foreign(m);
    m.win_left = left;
    m.win_top = top;
    m.win_w = right - left + 1;
    m.win_h = bottom - top + 1;
    mark_all(m);
    return true;
}

void conmodel_fit_window(ConsoleModel& m, int width, int height) {
    if (width < 1 || height < 1) return;
    // The buffer only grows to hold the asked window; if growing fails, the window shrinks to the
    // current buffer instead.
    int grown_w = std::max(m.width, width), grown_h = std::max(m.height, height);
    if ((grown_w != m.width || grown_h != m.height) && !conmodel_set_buffer_size(m, grown_w, grown_h)) {
        width = std::min(width, m.width);
        height = std::min(height, m.height);
    }
    // The origin is kept inside the buffer, then moved so the cursor shows: with cy 40, height 25
    // and top 0, top becomes 16.
    int left = std::min(m.win_left, m.width - width), top = std::min(m.win_top, m.height - height);
    left = std::min(std::max(left, m.cx - width + 1), m.cx);
    top = std::min(std::max(top, m.cy - height + 1), m.cy);
    if (left != m.win_left || top != m.win_top) forget_foreign(m);
    m.win_left = left;
    m.win_top = top;
    m.win_w = width;
    m.win_h = height;
    // Any scroll counted so far is dropped by a fit.
    m.view_scrolled = 0;
    mark_all(m);
}

void conmodel_mark_foreign(ConsoleModel& m, int x, int first, int last) {
    // Rows and the start column are clamped to the grid; the first row is marked from column x to
    // its end, and later rows whole.
    first = std::max(first, 0);
    last = std::min(last, m.height - 1);
    x = std::max(x, 0);
    for (int y = first; y <= last; y++)
        for (int col = y == first ? x : 0; col < m.width; col++) {
            ConCell& c = m.cells[(size_t)y * (size_t)m.width + (size_t)col];
            // Foreign cells are blanked without marking any row dirty.
            c.ch = ' ';
            c.foreign = true;
            m.has_foreign = true;
        }
}
