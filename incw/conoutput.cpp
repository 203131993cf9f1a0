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
const size_t k_printf_buffer = 10204;

}  // namespace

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

void ClearToEol(char ch) {
    TextInfo info;
    memset(&info, 0, sizeof info);
    GetTextInfo(&info);
    int count = info.width == 0 ? 79 - info.curx : info.curx < info.width ? info.width - info.curx : 0;
    if (count <= 0) return;
    std::string blanks((size_t)count, ch ? ch : ' ');
    out_write(blanks.data(), blanks.size());
}

void ScrollRegion(int x, int y, int w, int h, int n) {
    int left = x - 1 > 0 ? x - 1 : 0, top = y - 1 > 0 ? y - 1 : 0;
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    TextInfo info;
    memset(&info, 0, sizeof info);
    GetTextInfo(&info);
    int width = info.width, height = info.height;
    int src_right = left + w - 1 < width - 1 ? left + w - 1 : width - 1;
    int src_top, src_bottom, dest_row;
    if (n >= 0) {
        src_top = top;
        src_bottom = top + h - n - 1 < height - 1 ? top + h - n - 1 : height - 1;
        dest_row = src_bottom < top + n ? src_bottom : top + n;
    } else {
        // Moving up by |n|: the rows below the first |n| move, to the
        // region's last row.
        src_top = top - n;
        src_bottom = top + h - 1 < height - 1 ? top + h - 1 : height - 1;
        dest_row = top;
    }
    if (src_top > src_bottom || left > src_right) return;
    console_scroll(left, src_top, src_right, src_bottom, left, dest_row, ' ', 8);
}
