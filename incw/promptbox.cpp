/*
 * Builds and runs a modal prompt box on the text console. promptbox_size works out the cell size
 * from the caption, lines and button labels. promptbox_run opens a TextBox of that size, draws the
 * lines once and then loops, redrawing the edit field and the buttons before each key. An Editor
 * holds the field's text, caret and scroll offset: draw_field moves the scroll so the caret stays
 * within the visible width, and edit changes the text and caret. Keys are routed by a focus that
 * Tab cycles through field, OK and Cancel, and out is written only after the box is closed and
 * accepted.
 */
#include "incw/promptbox.h"

#include "incw/textbox.h"
#include "platform/keyboard.h"

namespace {

// Key codes: plain keys as read, the extended ones (after a 0 or 224 prefix)
// as 256 + scan code.
const int k_ext = 256;
const int k_left = k_ext + 75, k_right = k_ext + 77, k_home = k_ext + 71, k_end = k_ext + 79;
const int k_delete = k_ext + 83, k_alt_o = k_ext + 24, k_alt_c = k_ext + 46;

// A 0 or 224 prefix means the second read is a scan code: the left arrow, read as 0 then 75,
// answers 331, which is k_left.
int read_box_key() {
    int k = keyboard_getch();
    if (k == 0 || k == 224) return k_ext + keyboard_getch();
    return k;
}

// The narrowest field. The box is never narrower than this plus four cells of frame and margin, so
// 12.
const int k_min_field = 8;

struct Layout {
    int field_row, button_row, field_col, field_width;
};

// Row 0 is the frame, so the field sits under the text lines. With 2 lines and the minimum height
// 7, field_row is 3 and button_row is max(4, 5) = 5. A height of 10 moves the buttons to row 7.
Layout layout_of(const PromptBox& p, int width, int height) {
    Layout l;
    l.field_row = 1 + (int)p.lines.size();
    // Below the field after a blank row; a taller box keeps a blank row under them too.
    l.button_row = height - 3 > l.field_row + 2 ? height - 3 : l.field_row + 2;
    l.field_col = 2;
    l.field_width = width - 4;
    return l;
}

enum Focus { field, ok, cancel };

struct Editor {
    std::string text;
    size_t caret = 0;
    size_t scroll = 0;  // the first character shown
};

void draw_field(TextBox& box, const PromptBox& p, const Layout& l, Editor& e, bool focused) {
    // The scroll follows the caret. With a field 8 wide, scroll 0 and the caret at 10, scroll
    // becomes 3 and the caret shows in the field's last cell.
    if (e.caret < e.scroll) e.scroll = e.caret;
    if (e.caret >= e.scroll + (size_t)l.field_width) e.scroll = e.caret - (size_t)l.field_width + 1;
    std::string shown = e.text.substr(e.scroll, (size_t)l.field_width);
    // Only the visible slice is masked, one "*" per character, before padding with blanks to the
    // full width.
    if (p.password) shown.assign(shown.size(), '*');
    shown.resize((size_t)l.field_width, ' ');
    textbox_put(box, l.field_col, l.field_row, shown.data(), l.field_width, k_textbox_field_attr);
    if (focused) textbox_cursor(box, l.field_col + (int)(e.caret - e.scroll), l.field_row);
    else textbox_cursor(box, -1, 0);
}

void draw_buttons(TextBox& box, const PromptBox& p, const Layout& l, Focus f) {
    const char* labels[2] = {p.ok_label.c_str(), p.cancel_label.c_str()};
    // While the field has focus, -1 is passed so that neither button is shown as focused.
    textbox_buttons(box, l.button_row, labels, 2, f == ok ? 0 : f == cancel ? 1 : -1);
}

// Applies a key to the field; false when the field does not take it.
bool edit(Editor& e, int key, int max_length) {
    switch (key) {
        case k_left: if (e.caret > 0) e.caret--; return true;
        case k_right: if (e.caret < e.text.size()) e.caret++; return true;
        case k_home: e.caret = 0; return true;
        case k_end: e.caret = e.text.size(); return true;
        case k_delete: if (e.caret < e.text.size()) e.text.erase(e.caret, 1); return true;
        case 8:
            if (e.caret > 0) e.text.erase(--e.caret, 1);
            return true;
    }
    // Control codes, 127 and extended keys not listed above are refused. A printable key at
    // max_length is swallowed without inserting anything.
    if (key < 32 || key == 127 || key >= k_ext) return false;
    if ((int)e.text.size() < max_length) e.text.insert(e.caret++, 1, (char)key);
    return true;
}

}  // namespace

// The width is the largest of the buttons plus 4, 12, the caption plus 6 and each line plus 4. A
// 10-character caption alone gives 16. The given width and height win only when they are larger.
void promptbox_size(const PromptBox& p, int* width, int* height) {
    const char* labels[2] = {p.ok_label.c_str(), p.cancel_label.c_str()};
    int w = textbox_buttons_width(labels, 2) + 4;
    if (w < k_min_field + 4) w = k_min_field + 4;
    if ((int)p.caption.size() + 6 > w) w = (int)p.caption.size() + 6;
    for (const std::string& line : p.lines)
        if ((int)line.size() + 4 > w) w = (int)line.size() + 4;
    // frame, the lines, the field, a blank row, the buttons, frame
    int h = (int)p.lines.size() + 5;
    *width = p.width > w ? p.width : w;
    *height = p.height > h ? p.height : h;
}

bool promptbox_run(const PromptBox& p, std::string& out) {
    int width, height;
    promptbox_size(p, &width, &height);
    int min_height = (int)p.lines.size() + 5;
    TextBox box;
    if (!textbox_open(box, p.x, p.y, width, height, k_min_field + 4, min_height, p.attr, p.caption.c_str()))
        return false;
    Layout l = layout_of(p, box.width, box.height);
    for (size_t i = 0; i < p.lines.size(); i++) textbox_put(box, 2, 1 + (int)i, p.lines[i].c_str(), -1, box.attr);
    Editor e;
    // The first text is cut to max_length. A max_length of zero or less starts the field empty.
    e.text = p.text.substr(0, (size_t)(p.max_length > 0 ? p.max_length : 0));
    e.caret = e.text.size();
    Focus focus = field;
    bool accepted = false;
    for (;;) {
        draw_field(box, p, l, e, focus == field);
        draw_buttons(box, p, l, focus);
        int key = read_box_key();
        // Esc and Alt+C leave with accepted still false, whatever has focus.
        if (key == 27 || key == k_alt_c) break;
        if (key == k_alt_o) {
            accepted = true;
            break;
        }
        if (key == 9) {
            focus = focus == field ? ok : focus == ok ? cancel : field;
            continue;
        }
        bool enter = key == 13 || key == 10;
        if (focus == field) {
            if (enter) {
                accepted = true;
                break;
            }
            // edit's answer is not used: a key the field refuses simply does nothing.
            edit(e, key, p.max_length);
            continue;
        }
        // On a button, Enter or Space ends the box, and accepts only when OK has focus.
        if (enter || key == ' ') {
            accepted = focus == ok;
            break;
        }
    }
    // The box is closed on every path out of the loop. On cancel, out keeps whatever it held.
    textbox_close(box);
    if (accepted) out = e.text;
    return accepted;
}
