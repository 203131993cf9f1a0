// The console line editor. Echo goes to standard output at the cursor; keys
// are read with the unbuffered console read.
#include <cstring>
#include <string>

#include "incw/console.h"
#include "incw/lineedit.h"
#include "incw/stdout.h"
#include "platform/keyboard.h"

namespace {

const int k_key_enter = 13, k_key_tab = 9, k_key_ctrl_z = 26, k_key_ctrl_c = 3, k_key_esc = 27;
const int k_key_backspace = 8;
// The byte that follows a 0 lead byte for F10.
const int k_scan_f10 = 'D';

}  // namespace

// n is clamped to 1..255, and the buffer must hold n + 1 bytes. A prefilled buffer is echoed, and
// its trailing blanks are dropped by backing the cursor over them.
int ConsoleGetLine(char* buffer, int n, int mask_on, char mask) {
    if (n <= 0) n = 1;
    if (n > 254) n = 255;
    std::string text;
    if (buffer && buffer[0]) {
        text.assign(buffer, strnlen(buffer, (size_t)n));
        out_write(text.data(), text.size());
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            text.pop_back();
            out_putchar('\b');
        }
    }
    int key;
    for (;;) {
        key = keyboard_getch();
        if (key == k_key_enter || key == k_key_tab || key == k_key_ctrl_z || key == k_key_ctrl_c ||
            key == k_key_esc)
            break;
        if (key == 0) {
            // A function key ends the input; F10 counts as Esc.
            key = keyboard_getch() == k_scan_f10 ? k_key_esc : 0;
            break;
        }
        // The lead byte of a two-byte key; its second byte is read and dropped.
        if (key == 224) {
            keyboard_getch();  // arrows and the like: ignored
            continue;
        }
        if (key == k_key_backspace) {
            if (text.empty()) {
                out_putchar('\a');
            } else {
                out_write("\b \b", 3);
                text.pop_back();
            }
            continue;
        }
        if (key < 32) continue;
        // At most n characters are taken; each extra one rings the bell.
        if ((int)text.size() >= n) {
            out_putchar('\a');
            continue;
        }
        text += (char)key;
        out_putchar(mask_on ? mask : (char)key);
    }
    // Esc and Ctrl-C, or a NULL buffer, leave the buffer untouched.
    if (key == k_key_esc || key == k_key_ctrl_c || !buffer) return key;
    // An empty line zeroes the first n bytes and answers 10 instead of the ending key.
    if (text.empty()) {
        memset(buffer, 0, (size_t)n);
        return 10;
    }
    memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return key;
}

// Captures the cursor when constructed; the saved position starts at 0, 0.
CursorState::CursorState() : x(CursorX()), y(CursorY()), saved_x(0), saved_y(0) {}
