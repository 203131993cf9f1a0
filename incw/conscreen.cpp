// The screen buffer: reading characters and attributes back, writing
// attributes, the buffer's size and resizing the window with it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/conlocal.h"
#include "platform/console.h"

namespace {

// Cells read from the top-left, in row order.
const int k_screen_text_cells = 4000;

// The caller frees the copy with free; NULL when allocation fails.
char* heap_copy(const std::string& s) {
    char* out = (char*)malloc(s.size() + 1);
    if (!out) return nullptr;
    memcpy(out, s.data(), s.size());
    out[s.size()] = 0;
    return out;
}

}  // namespace

// The string stops at the first NUL read. With wrap, trailing spaces are trimmed and "\r\n" goes
// before every 80th character, whatever the console's width; 170 characters get breaks before 80
// and 160.
char* GetScreenText(int wrap) {
    if (!console_query_ok()) return nullptr;
    char buf[k_screen_text_cells + 1];
    memset(buf, 0, sizeof buf);
    int read = console_read_chars(0, 0, buf, k_screen_text_cells);
    if (read <= 0) return nullptr;
    std::string text(buf);
    if (!wrap) return heap_copy(text);
    size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    std::string wrapped;
    wrapped.reserve(text.size() + text.size() / 40 + 2);
    for (size_t i = 0; i < text.size(); i++) {
        if (i > 0 && i % 80 == 0) wrapped += "\r\n";
        wrapped += text[i];
    }
    return heap_copy(wrapped);
}

// Allocates n 16-bit words plus one byte, all zeroed. count gets the words actually read, or 0 on
// any failure; the caller frees the result.
uint16_t* GetScreenAttrs(int32_t* count) {
    int n = ConsoleWidth() * ConsoleHeight();
    if (count) *count = 0;
    if (n <= 0 || !console_query_ok()) return nullptr;
    uint16_t* words = (uint16_t*)calloc((size_t)n * 2 + 1, 1);
    if (!words) return nullptr;
    int read = console_read_attrs(0, 0, words, n);
    if (read <= 0) {
        free(words);
        return nullptr;
    }
    if (count) *count = read;
    return words;
}

// Writes from the top-left cell and answers the platform's count.
int32_t SetScreenAttrs(const uint16_t* words, int32_t n) {
    if (!words || n <= 0 || !console_query_ok()) return 0;
    return console_write_attrs(0, 0, words, n);
}

int SetBufferSize(int columns, int rows) {
    if (!console_query_ok()) return 0;
    if (columns <= 0) columns = 1;
    if (rows <= 0) rows = 1;
    return console_set_buffer_size(columns, rows) ? 1 : 0;
}

// Only the current output handle is resized; the window is clipped to the largest one, so columns
// 200 with a largest width of 160 gives right 159. Fewer cells than the buffer: the window is set
// before the buffer; more: the buffer first. Both steps always run and 1 means both succeeded. An
// equal cell count changes nothing and answers 1.
int ResizeConsoleHandle(ConsoleHandle handle, int columns, int rows) {
    if (!console_handle_valid(handle) || handle != console_out_handle()) return 0;
    // A terminal that can grow its window is asked to first.
    console_request_window(columns, rows);
    int bw, bh, lw, lh;
    console_buffer_size(&bw, &bh);
    console_largest_window(&lw, &lh);
    int right = (columns < lw ? columns : lw) - 1, bottom = (rows < lh ? rows : lh) - 1;
    int64_t wanted = (int64_t)columns * rows, have = (int64_t)bw * bh;
    if (wanted < have) {
        bool ok = console_set_window(0, 0, right, bottom);
        return console_set_buffer_size(columns, rows) && ok ? 1 : 0;
    }
    if (wanted > have) {
        bool ok = console_set_buffer_size(columns, rows);
        return console_set_window(0, 0, right, bottom) && ok ? 1 : 0;
    }
    return 1;
}

int ResizeConsole(int columns, int rows) { return ResizeConsoleHandle(console_std_handle(1), columns, rows); }
