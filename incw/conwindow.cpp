// The console window. On Linux the window is the terminal that the program
// draws on: it exists while standard output is a terminal. A terminal cannot
// be hidden, moved, sized or stripped of its frame from inside, so the verbs
// keep the window's state (visibility, style) and answer as the console does.
#include <string>

#include "incw/conlocal.h"
#include "incw/format.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sysinfo.h"

namespace {

const uint32_t k_overlapped_visible = 0x10CF0000;  // visible, caption, frame, boxes
const uint32_t k_strip_mask = 0xFF30FFFF;

struct ConsoleWindow {
    bool visible = true;
    uint32_t style = k_overlapped_visible;
};

ConsoleWindow g_window;

// ShowWindow: answers whether the window was visible before.
int show_window(bool visible) {
    bool was = g_window.visible;
    g_window.visible = visible;
    return was ? 1 : 0;
}

void* console_window_handle() { return console_is_terminal() ? &g_window : nullptr; }

void* open_and_find() {
    OpenConsole(0);
    return GetConsoleHwnd();
}

}  // namespace

void* GetConsoleHwnd() { return console_window_handle(); }

void* FindConsoleByTitle() {
    std::string old = std::string(console_title()).substr(0, 1024);
    std::string probe = formatstr("%d-%d", (int)clock_ticks(), (int)sysinfo_process_id());
    console_set_title(probe.c_str());
    clock_sleep(40);
    // No list of top-level windows to search on Linux: no window has the title.
    void* found = nullptr;
    console_set_title(old.c_str());
    return found;
}

int MaximiseConsole() {
    if (!open_and_find()) return 0;
    show_window(true);
    show_window(true);
    return show_window(true);
}

int MinimiseConsole() {
    if (!open_and_find()) return 0;
    show_window(true);
    return show_window(true);
}

int FocusConsole() {
    if (!open_and_find()) return 0;
    show_window(true);
    return show_window(true);
}

int ShowConsole() {
    if (!open_and_find()) return 0;
    show_window(true);
    return show_window(true);
}

void HideConsole() {
    if (GetConsoleHwnd()) show_window(false);
}

int IsConsoleVisible() {
    if (!GetConsoleHwnd()) return 0;
    return g_window.visible ? 1 : 0;
}

int FullScreenConsole() {
    // There is no display mode to switch on Linux: the entry point is missing.
    return 0;
}

int SetConsoleBorders(int restore) {
    if (!open_and_find()) return 0;
    if (restore != 1) {
        console_state.saved_window_style = g_window.style;
        g_window.style &= k_strip_mask;
        return 1;
    }
    if (!console_state.saved_window_style) return 0;
    g_window.style = console_state.saved_window_style;
    return 1;
}

void CentreConsole() {
    if (!console_state.window) console_state.window = GetConsoleHwnd();
    // A terminal's place on the desktop is not the program's to change.
}

void ResetConsoleTitle() {
    if (!console_handle_valid(console_std_handle(1))) return;
    console_set_title("Oxlin");
    clock_sleep(20);
    // A terminal has no window icons to clear.
}
