/*
 * Shows a message box as a framed text box on the console and waits for keys. The type's low bits
 * pick a fixed button set, and the box is sized from the buttons' row, the caption and the text
 * wrapped to the window. A loop redraws the buttons with the focus and reads one key at a time
 * until a key presses a button. The box is then closed and the pressed button's id is answered.
 * The answer is 0 when the type names no buttons, when the box cannot open, or when Esc has no
 * button and the input has ended.
 */
#include "incw/msgbox.h"

#include <string>
#include <vector>

#include "incw/textbox.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

struct Button {
    const char* label;
    int id;
    char hotkey;  // lower case; 0 for none
};

const Button k_ok = {"OK", IDOK, 0}, k_cancel = {"Cancel", IDCANCEL, 0};
const Button k_abort = {"Abort", IDABORT, 'a'}, k_retry = {"Retry", IDRETRY, 'r'};
const Button k_ignore = {"Ignore", IDIGNORE, 'i'}, k_yes = {"Yes", IDYES, 'y'};
const Button k_no = {"No", IDNO, 'n'}, k_try = {"Try Again", IDTRYAGAIN, 't'};
const Button k_continue = {"Continue", IDCONTINUE, 'c'};

// Type values 7 to 15 give no buttons, and MessageBoxA answers those with 0.
std::vector<Button> buttons_of(uint32_t type) {
    switch (type & 0xF) {
        case MB_OK: return {k_ok};
        case MB_OKCANCEL: return {k_ok, k_cancel};
        case MB_ABORTRETRYIGNORE: return {k_abort, k_retry, k_ignore};
        case MB_YESNOCANCEL: return {k_yes, k_no, k_cancel};
        case MB_YESNO: return {k_yes, k_no};
        case MB_RETRYCANCEL: return {k_retry, k_cancel};
        case MB_CANCELTRYCONTINUE: return {k_cancel, k_try, k_continue};
    }
    return {};
}

// The button Esc presses; 0 when Esc does nothing.
int escape_id(const std::vector<Button>& b) {
    for (const Button& x : b)
        if (x.id == IDCANCEL) return IDCANCEL;
    return b.size() == 1 && b[0].id == IDOK ? IDOK : 0;
}

}  // namespace

int MessageBoxA(void*, const char* text, const char* caption, uint32_t type) {
    std::vector<Button> buttons = buttons_of(type);
    if (buttons.empty()) return 0;
    // Bits 8 to 11 pick the default button, and a value past the set falls back to the first:
    // MB_YESNO with 0x200 gives 2, which becomes 0.
    int focus = (int)((type >> 8) & 0xF);
    if (focus >= (int)buttons.size()) focus = 0;
    std::vector<const char*> labels;
    for (const Button& b : buttons) labels.push_back(b.label);
    int count = (int)buttons.size();

    int wl, wt, wr, wb;
    console_window(&wl, &wt, &wr, &wb);
    int ww = wr - wl + 1, wh = wb - wt + 1;
    int buttons_width = textbox_buttons_width(labels.data(), count);
    // frame and two blanks on each side of the text; the text's rows, a blank
    // row, the buttons and the frame
    int text_width = ww - 6 > buttons_width ? ww - 6 : buttons_width;
    std::vector<std::string> lines = textbox_wrap(text, text_width);
    // Rows beyond the window's height minus 4 (frame, blank row, buttons) are cut off; a window of
    // 5 rows or fewer keeps one row.
    if ((int)lines.size() > wh - 4) lines.resize(wh > 5 ? (size_t)(wh - 4) : 1);
    int width = buttons_width + 4;
    std::string cap = caption ? caption : "";
    if ((int)cap.size() + 6 > width) width = (int)cap.size() + 6;
    for (const std::string& l : lines)
        if ((int)l.size() + 6 > width) width = (int)l.size() + 6;
    int height = (int)lines.size() + 4;

    TextBox box;
    if (!textbox_open(box, -1, -1, width, height, buttons_width + 2, 5, k_textbox_attr, cap.c_str())) return 0;
    for (size_t i = 0; i < lines.size(); i++) textbox_put(box, 3, 1 + (int)i, lines[i].c_str(), -1, box.attr);
    int esc = escape_id(buttons);
    int answer = 0;
    while (!answer) {
        textbox_buttons(box, box.height - 2, labels.data(), count, focus);
        int key = keyboard_getch();
        int ext = 0;
        // 0 and 224 come before an extended key, whose scan code is read next. key becomes -1 so
        // that the scan code is never taken for a character.
        if (key == 0 || key == 224) {
            ext = keyboard_getch();
            key = -1;
        }
        if (key == 9 || ext == 77 || ext == 80) focus = (focus + 1) % count;
        else if (ext == 15 || ext == 75 || ext == 72) focus = (focus + count - 1) % count;
        else if (key == 13 || key == 10 || key == ' ') answer = buttons[(size_t)focus].id;
        else if (key == 27) {
            // When Esc has no button, ended input leaves the loop with the answer 0.
            if (esc) answer = esc;
            else if (keyboard_at_end()) break;
        } else if (key > 0) {
            // Upper-case ASCII letters are lowered, so either case matches a hotkey.
            char c = (char)(key >= 'A' && key <= 'Z' ? key + 32 : key);
            for (const Button& b : buttons)
                if (b.hotkey && b.hotkey == c) answer = b.id;
        }
    }
    textbox_close(box);
    return answer;
}
