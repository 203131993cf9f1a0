/*
 * Joins the screen model and the renderer to standard output through one lazily made global
 * service. Each public call that changes the model goes through conmodel and then draw, which
 * takes in a stop and resume or a new terminal size, renders a frame, writes it and tells the
 * terminal layer where the cursor is and how many rows are in use. Without a terminal, text goes
 * out as written and draw does nothing, while the model still answers reads. Test mode keeps
 * output in a string and skips terminal queries, flushing and reports to the terminal layer.
 */
#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "platform/conmodel.h"
#include "platform/conrender.h"
#include "platform/terminal.h"

namespace {

struct ConsoleService {
    bool ready = false;
    bool terminal = false;
    bool testing = false;
    ConsoleModel model;
    ConsoleRender render;
    // Reused for each frame's bytes.
    std::string frame;
    // Test mode's output, kept in place of standard output.
    std::string captured;
    std::vector<size_t> writes;
    bool title_sent = false;  // a title has been drawn (a resumed run draws it again)
    bool window_follows = true;  // the window is the terminal's size (none set by a
                                 // script): it follows the terminal's changes
};

// One service for the process; console_test_end puts it back to these defaults.
ConsoleService g_con;

void catch_up();

// Every public entry calls this first, so the first call of any kind sizes the model: the
// terminal's size when standard output is a terminal (80 by 24 when it cannot be read), else 80 by
// 30; with a terminal the renderer starts at that size and the terminal layer can ask for a
// drawing through catch_up.
ConsoleModel& model() {
    if (!g_con.ready) {
        g_con.ready = true;
        g_con.terminal = terminal_is_output();
        int w = 80, h = 30;
        if (g_con.terminal && !terminal_size(&w, &h)) {
            w = 80;
            h = 24;
        }
        conmodel_reset(g_con.model, w, h);
        if (g_con.terminal) {
            conrender_begin(g_con.render, w, h);
            terminal_output_begin();
            terminal_set_catch_up(catch_up);
        }
    }
    return g_con.model;
}

// Succeeds only when every byte reached standard output.
bool emit(const char* s, size_t n) {
    if (g_con.testing) {
        g_con.captured.append(s, n);
        return true;
    }
    return fwrite(s, 1, n, stdout) == n;
}

// After a stop the terminal shows what the shell left, after a change of
// size what the terminal made of the old frame: either way the whole window
// is drawn again, the title with it. A size that changed while the run was
// stopped is a change of size too. The window a script did not set takes the
// terminal's new size.
void take_terminal_changes() {
    bool resumed = terminal_take_resumed();
    bool resized = terminal_take_resized();
    // A new size always resizes the renderer; a resume does so only when the size it reads
    // differs, so a stop at 80 by 24 resumed at 80 by 24 only forgets what the terminal shows.
    int w = 0, h = 0;
    if ((resized || resumed) && terminal_size(&w, &h) &&
        (resized || w != g_con.render.term_w || h != g_con.render.term_h)) {
        conrender_resize(g_con.render, w, h);
        // A window a script set keeps its size and place; only the renderer takes the new size.
        if (g_con.window_follows) conmodel_fit_window(g_con.model, w, h);
    } else if (resumed) {
        conrender_invalidate(g_con.render);
    }
    // The title is sent again only when one was drawn before, so a run that never set one sends
    // none.
    if (resumed && g_con.title_sent) g_con.model.title_changed = true;
}

// Brings the terminal up to the model.
bool draw() {
    if (!g_con.terminal) return true;
    if (!g_con.testing) take_terminal_changes();
    // Noted before the frame, which clears title_changed.
    if (g_con.model.title_changed) g_con.title_sent = true;
    g_con.frame.clear();
    conrender_frame(g_con.model, g_con.render, g_con.frame);
    // An empty frame sends nothing and reports nothing.
    if (g_con.frame.empty()) return true;
    bool ok = emit(g_con.frame.data(), g_con.frame.size());
    if (!g_con.testing) {
        fflush(stdout);
        const ConsoleRender& r = g_con.render;
        int row = -1, column = -1;
        // A cursor out of view is reported as -1, -1.
        if (!conrender_cursor_place(g_con.model, r, &row, &column)) row = column = -1;
        terminal_output_state(r.cursor_shown == 0, conrender_used_rows(g_con.model, r), r.term_h, row,
                              column);
    }
    return ok;
}

// Nothing is drawn in test mode, so captured output comes only from the calls a test makes.
void catch_up() {
    if (g_con.terminal && !g_con.testing) draw();
}

// Without a terminal the model still takes the text, so reads answer, and the bytes go out
// unchanged.
bool write_text(const char* s, size_t n) {
    if (n == 0) return true;
    conmodel_write(model(), s, n);
    if (g_con.terminal) return draw();
    return emit(s, n);
}

}  // namespace

bool console_is_terminal() {
    model();
    return g_con.terminal;
}

bool console_std_open(int stream) {
    if (g_con.testing) return true;
    // F_GETFD answers -1 for a descriptor that is not open.
    return fcntl(stream, F_GETFD) != -1;
}

void console_write_stdout(const char* s, size_t n) { write_text(s, n); }

bool console_write(const char* s, size_t n) {
    // Each call's size is recorded, empty ones included, before write_text drops them.
    if (g_con.testing) g_con.writes.push_back(n);
    return write_text(s, n);
}

void console_line_prepare() {
    model();
    // The terminal's cursor then stands at the model's, and the flush makes it show before the
    // line is read.
    if (g_con.terminal) draw();
    if (!g_con.testing) fflush(stdout);
}

void console_line_echoed(const char* s, size_t n, bool ended) {
    model();
    if (!g_con.terminal) return;
    conmodel_write(g_con.model, s, n);
    if (ended) conmodel_write(g_con.model, "\r\n", 2);
    // Where the echo scrolled, the terminal has scrolled itself.
    g_con.model.view_scrolled = 0;
    // The whole window is redrawn over whatever the echo left.
    conrender_invalidate(g_con.render);
    draw();
}

void console_repaint() {
    model();
    if (!g_con.terminal || g_con.testing) return;
    take_terminal_changes();
    conrender_invalidate(g_con.render);
    draw();
}

void console_child_begin() {
    model();
    if (!g_con.terminal || g_con.testing) return;
    // The terminal is brought up to the model before the handover, and the flush gets the handover
    // out before the child writes.
    draw();
    g_con.frame.clear();
    conrender_child_begin(g_con.model, g_con.render, g_con.frame);
    emit(g_con.frame.data(), g_con.frame.size());
    fflush(stdout);
}

void console_child_end(std::string* typed) {
    model();
    if (!g_con.terminal || g_con.testing) return;
    int row = 0, column = 0;
    g_con.frame.clear();
    // With a known cursor the model is only marked and the frame stays empty; otherwise the frame
    // holds the fresh-line sequence that emit sends.
    if (terminal_cursor_position(&row, &column, typed))
        conrender_child_ended(g_con.model, g_con.render, row, column);
    else
        conrender_child_ended_unknown(g_con.model, g_con.render, g_con.frame);
    emit(g_con.frame.data(), g_con.frame.size());
    // The drawing puts back the model's cursor, its visibility and the attributes.
    draw();
}

void console_flush() {
    if (!g_con.testing) fflush(stdout);
}

void console_set_attribute(uint16_t attr) { model().attr = attr; }

uint16_t console_attribute() { return model().attr; }

bool console_set_cursor(int x, int y) {
    if (!conmodel_set_cursor(model(), x, y)) return false;
    draw();
    return true;
}

void console_get_cursor(int* x, int* y) {
    *x = model().cx;
    *y = model().cy;
}

bool console_set_cursor_info(bool visible, int size) {
    if (size < 1 || size > 100) return false;
    model().cursor_visible = visible;
    // model() above has made the service ready, so g_con.model is used directly.
    g_con.model.cursor_size = size;
    draw();
    return true;
}

void console_get_cursor_info(bool* visible, int* size) {
    *visible = model().cursor_visible;
    *size = g_con.model.cursor_size;
}

void console_buffer_size(int* width, int* height) {
    *width = model().width;
    *height = g_con.model.height;
}

void console_window(int* left, int* top, int* right, int* bottom) {
    ConsoleModel& m = model();
    *left = m.win_left;
    *top = m.win_top;
    *right = m.win_left + m.win_w - 1;
    *bottom = m.win_top + m.win_h - 1;
}

void console_largest_window(int* width, int* height) {
    model();
    // The terminal's live size; in test mode or when the query fails, the renderer's size.
    if (g_con.terminal && !g_con.testing && terminal_size(width, height)) return;
    if (g_con.terminal) {
        *width = g_con.render.term_w;
        *height = g_con.render.term_h;
        return;
    }
    *width = 80;
    *height = 30;
}

bool console_set_buffer_size(int width, int height) {
    if (!conmodel_set_buffer_size(model(), width, height)) return false;
    // A script's buffer size stops the window from following the terminal's size.
    g_con.window_follows = false;
    draw();
    return true;
}

void console_request_window(int columns, int rows) {
    model();
    if (!g_con.terminal) return;
    int w = g_con.render.term_w, h = g_con.render.term_h;
    // Test mode uses the renderer's size instead of asking the terminal.
    if (!g_con.testing && !terminal_size(&w, &h)) return;
    if (w >= columns && h >= rows) return;
    // Nothing the user sized larger is made smaller.
    columns = std::max(w, columns);
    rows = std::max(h, rows);
    if (g_con.testing) {
        // Test mode keeps the xterm resize sequence, CSI 8 ; rows ; columns t, instead of sending
        // a request.
        g_con.captured += "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
        return;
    }
    terminal_request_size(columns, rows);
}

bool console_set_window(int left, int top, int right, int bottom) {
    int max_w = 0, max_h = 0;
    // The window may be no larger than the terminal now is.
    console_largest_window(&max_w, &max_h);
    if (!conmodel_set_window(model(), left, top, right, bottom, max_w, max_h)) return false;
    g_con.window_follows = false;
    draw();
    return true;
}

// Reads change nothing, so nothing is drawn.
int console_read_chars(int x, int y, char* out, int n) { return conmodel_read_chars(model(), x, y, out, n); }

int console_read_attrs(int x, int y, uint16_t* out, int n) {
    return conmodel_read_attrs(model(), x, y, out, n);
}

int console_write_attrs(int x, int y, const uint16_t* attrs, int n) {
    int done = conmodel_write_attrs(model(), x, y, attrs, n);
    draw();
    return done;
}

int console_write_chars(int x, int y, const char* chars, int n) {
    int done = conmodel_write_chars(model(), x, y, chars, n);
    draw();
    return done;
}

int console_fill_chars(int x, int y, char ch, int n) {
    int done = conmodel_fill_chars(model(), x, y, ch, n);
    draw();
    return done;
}

int console_fill_attrs(int x, int y, uint16_t attr, int n) {
    int done = conmodel_fill_attrs(model(), x, y, attr, n);
    draw();
    return done;
}

bool console_scroll(int left, int top, int right, int bottom, int dx, int dy, char fill_ch,
                    uint16_t fill_attr) {
    // The fill character is taken as a code-page byte.
    if (!conmodel_scroll(model(), left, top, right, bottom, dx, dy, ConCell{(uint8_t)fill_ch, fill_attr}))
        return false;
    draw();
    return true;
}

bool console_set_title(const char* title) {
    // A null title becomes the empty one.
    model().title = title ? title : "";
    g_con.model.title_changed = true;
    clock_fake_note("title " + g_con.model.title);
    draw();
    return true;
}

const char* console_title() { return model().title.c_str(); }

void console_test_begin(int width, int height, bool terminal) {
    // Real output is flushed before capture replaces it.
    if (!g_con.testing) fflush(stdout);
    g_con.ready = true;
    g_con.testing = true;
    g_con.terminal = terminal;
    g_con.captured.clear();
    g_con.writes.clear();
    conmodel_reset(g_con.model, width, height);
    // A renderer only when drawing as on a terminal, sized like the model.
    if (terminal) conrender_begin(g_con.render, width, height);
}

std::string console_test_take_output() {
    std::string out;
    // The swap hands the captured text over and leaves the capture empty.
    out.swap(g_con.captured);
    return out;
}

std::vector<size_t> console_test_writes() { return g_con.writes; }

void console_test_end() {
    // ready becomes false again, so the next call makes the model afresh from the real standard
    // output.
    g_con = ConsoleService();
}
