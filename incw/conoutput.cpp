// Writing to the console: the console's own write, formatted writes, clearing,
// the cursor's visibility and scrolling a rectangle.
#include <cstdarg>
#include <cstring>
#include <string>

#include "incw/conlocal.h"
#include "incw/format.h"
#include "incw/stdout.h"
#include "incw/winsys.h"
#include "platform/console.h"

namespace {

const size_t k_write_piece = 52224;  // the most one console write takes
// ConsolePrintf's format buffer, in bytes.
const size_t k_printf_buffer = 10204;

}  // namespace

// Opens the console when needed. The text is written in pieces of at most k_write_piece, so 120000
// characters go as 52224, 52224 and 15552. A failed piece stops the write after the earlier ones
// are out. An empty text still makes one zero-length write.
int SafeWriteFile(const char* text) {
    if (!console_handle_valid(console_state.output)) OpenConsole(0);
    if (!console_handle_valid(console_state.output)) {
        ReportLastError("Failed to open the console", 0);
        return 0;
    }
    if (!text) return 0;
    size_t len = strlen(text);
    size_t at = 0;
    do {
        size_t piece = len - at < k_write_piece ? len - at : k_write_piece;
        if (!console_write(text + at, piece)) {
            ReportLastError("SafeWriteFile: Console not open", 0);
            return 0;
        }
        at += piece;
    } while (at < len);
    return 1;
}

// The formatted buffer is written in every case. The answer is n only when n is below the buffer
// size, else -1; a negative result from the formatter is returned before anything is written.
int ConsolePrintf(const char* fmt, ...) {
    if (!console_handle_valid(console_state.output)) OpenConsole(0);
    if (!console_handle_valid(console_state.output)) {
        ReportLastError("Failed to open the console", 0);
        return 0;
    }
    if (!fmt) return 0;
    char buf[k_printf_buffer];
    va_list ap;
    va_start(ap, fmt);
    int n = vformatbuf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return n;
    SafeWriteFile(buf);
    return (size_t)n < sizeof buf ? n : -1;
}

// Fills the whole buffer, not just the window, with ch in the current attribute and puts the
// cursor top-left. A non-negative attr is used for the fill and then reset to 7.
void ClearScreen(char ch, int attr) {
    if (attr >= 0) SetTextAttr(attr);
    if (console_query_ok()) {
        int w, h;
        console_buffer_size(&w, &h);
        console_fill_chars(0, 0, ch, w * h);
        console_fill_attrs(0, 0, console_attribute(), w * h);
        console_set_cursor(0, 0);
    }
    if (attr >= 0) ResetColour();
}

// Width 80 at curx 75 writes 5 blanks. Without a window width it assumes 79 - curx. A NUL ch
// writes spaces.
void ClearToEol(char ch) {
    TextInfo info;
    memset(&info, 0, sizeof info);
    GetTextInfo(&info);
    int count = info.width == 0 ? 79 - info.curx : info.curx < info.width ? info.width - info.curx : 0;
    if (count <= 0) return;
    std::string blanks((size_t)count, ch ? ch : ' ');
    out_write(blanks.data(), blanks.size());
}

// x and y are 1-based, and negative sizes count as 0. With y 1, h 10 and n 3, rows 0..6 move to
// row 3. With n -3, rows 3..9 move to row 0. Rows are clipped to the window, vacated cells get
// spaces in attribute 8, and an empty source does nothing.
void ScrollRegion(int x, int y, int w, int h, int n) {
    // In 64 bits: the script's numbers may be any 32-bit values. Every side
    // that survives the checks lies inside the window.
    int64_t left = x - (int64_t)1 > 0 ? x - (int64_t)1 : 0, top = y - (int64_t)1 > 0 ? y - (int64_t)1 : 0;
    int64_t cols = w < 0 ? 0 : w, rows = h < 0 ? 0 : h, by = n;
    TextInfo info;
    memset(&info, 0, sizeof info);
    GetTextInfo(&info);
    int64_t width = info.width, height = info.height;
    int64_t src_right = left + cols - 1 < width - 1 ? left + cols - 1 : width - 1;
    int64_t src_top, src_bottom, dest_row;
    if (by >= 0) {
        src_top = top;
        src_bottom = top + rows - by - 1 < height - 1 ? top + rows - by - 1 : height - 1;
        dest_row = src_bottom < top + by ? src_bottom : top + by;
    } else {
        // Moving up by |n|: the rows below the first |n| move, to the
        // region's last row.
        src_top = top - by;
        src_bottom = top + rows - 1 < height - 1 ? top + rows - 1 : height - 1;
        dest_row = top;
    }
    if (src_top > src_bottom || left > src_right) return;
    console_scroll((int)left, (int)src_top, (int)src_right, (int)src_bottom, (int)left, (int)dest_row, ' ', 8);
}
