// The console handles, the snapshot of the console, the cursor.
#include "incw/conlocal.h"
#include "platform/console.h"
#include "platform/keyboard.h"

// Starts closed, with null handles, a remembered cursor size of 20 and window style 0.
ConsoleState console_state = {0, 0, nullptr, nullptr, nullptr, nullptr, 20, 0};

// The token is stream + 1, so even stream 0 yields a non-null handle that console_handle_valid
// accepts.
ConsoleHandle console_std_handle(int stream) {
    if (!console_std_open(stream)) return k_console_invalid_handle;
    return (ConsoleHandle)(intptr_t)(stream + 1);
}

// Null means no handle was fetched yet; both it and the invalid handle fail.
bool console_handle_valid(ConsoleHandle h) { return h != nullptr && h != k_console_invalid_handle; }

ConsoleHandle console_out_handle() {
    return console_state.output ? console_state.output : console_std_handle(1);
}

bool console_query_ok() { return console_handle_valid(console_out_handle()); }

// A console program keeps the terminal it was started in: no console of its
// own can be allocated, and freeing the console leaves the terminal in place.
static bool allocate_console() { return false; }
static void free_console() {}

// An open console returns its kept output unless force is set. allocate_console here always
// answers false, so allocated stays 0. The window and all three standard handles are fetched again
// on each opening call. The keyboard is opened only when input is valid. An invalid output leaves
// the console closed and returns NULL.
ConsoleHandle OpenConsole(int force) {
    if (console_state.open && !force) return console_state.output;
    bool allocated = allocate_console();
    if (!allocated && force) {
        free_console();
        allocated = allocate_console();
    }
    if (allocated) console_state.allocated = 1;
    console_state.window = GetConsoleHwnd();
    console_state.input = console_std_handle(0);
    console_state.output = console_std_handle(1);
    console_state.error = console_std_handle(2);
    if (console_handle_valid(console_state.input)) keyboard_open();
    if (console_state.output == k_console_invalid_handle) {
        console_state.open = 0;
        return nullptr;
    }
    console_state.open = 1;
    return console_state.output;
}

// Only the flags are cleared; the handles stay, so routines that test output rather than open do
// not reopen.
void CloseConsole() {
    console_state.open = 0;
    console_state.allocated = 0;
    free_console();
}

// Opens the console when needed. The platform's 0-based window edges and cursor are copied, and
// height, width and a 1-based cursor are derived from them. Answers 0 when no valid output handle
// exists.
int GetTextInfo(TextInfo* info) {
    if (!info) return 0;
    if (!console_state.open) OpenConsole(0);
    if (!console_query_ok()) return 0;
    int left, top, right, bottom, x, y;
    console_window(&left, &top, &right, &bottom);
    console_get_cursor(&x, &y);
    info->left = (uint8_t)left;
    info->top = (uint8_t)top;
    info->right = (uint8_t)right;
    info->bottom = (uint8_t)bottom;
    info->attribute = (uint8_t)console_attribute();
    info->normal_attribute = 0;
    info->mode = 255;
    info->height = (uint8_t)(bottom - top + 1);
    info->width = (uint8_t)(right - left + 1);
    info->curx = (uint8_t)(x + 1);
    info->cury = (uint8_t)(y + 1);
    return 1;
}

// Falls back to 80 columns without a usable output; ConsoleHeight falls back to 24 rows.
int ConsoleWidth() {
    if (!console_state.output) OpenConsole(0);
    if (!console_query_ok()) return 80;
    int left, top, right, bottom;
    console_window(&left, &top, &right, &bottom);
    return right - left + 1;
}

int ConsoleHeight() {
    if (!console_state.output) OpenConsole(0);
    if (!console_query_ok()) return 24;
    int left, top, right, bottom;
    console_window(&left, &top, &right, &bottom);
    return bottom - top + 1;
}

// Answers 0, never a valid column, when the console cannot be queried; CursorY does the same.
int CursorX() {
    if (!console_query_ok()) return 0;
    int x, y;
    console_get_cursor(&x, &y);
    return x + 1;
}

int CursorY() {
    if (!console_query_ok()) return 0;
    int x, y;
    console_get_cursor(&x, &y);
    return y + 1;
}

// Takes 1-based positions, clamps them to at least 1 and converts them to 0-based.
void GotoXY(int x, int y) {
    if (!console_query_ok()) return;
    if (x < 1) x = 1;
    if (y < 1) y = 1;
    console_set_cursor(x - 1, y - 1);
}

// The size is recorded only while the cursor is visible, so hiding twice keeps the earlier size.
void HideTextCursor() {
    if (!console_handle_valid(console_std_handle(1))) return;
    bool visible;
    int size;
    console_get_cursor_info(&visible, &size);
    if (visible) console_state.saved_cursor_size = (uint32_t)size;
    console_set_cursor_info(false, size);
}

void ShowTextCursor() {
    if (!console_handle_valid(console_std_handle(1))) return;
    // A recorded size of 0 falls back to 50.
    int size = console_state.saved_cursor_size ? (int)console_state.saved_cursor_size : 50;
    console_set_cursor_info(true, size);
}
