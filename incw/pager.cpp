// The pager: lines a screen at a time, with a More prompt after every page and
// an End prompt after the last line.
#include "incw/pager.h"

#include "incw/console.h"
#include "incw/highlight.h"
#include "incw/stdout.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

const char k_more_prompt[] = "-- More (PgUp, PgDn, Home, End, Esc quits) --";
const char k_end_prompt[] = "-- End - ESC to Close --";
const int k_end_colour = 112;
const int k_key_esc = 27;
// Second codes of the extended keys
const int k_scan_home = 71, k_scan_up = 72, k_scan_pgup = 73, k_scan_end = 79, k_scan_down = 80,
          k_scan_pgdn = 81;

// Lines per page: the window's height less two, no more than the lines and
// never less than one.
int page_size(int count) {
    int page = ConsoleHeight() - 2;
    if (count < page) page = count;
    return page < 1 ? 1 : page;
}

// The header's attribute: its foreground forced to white, unless the low
// byte has bit 7 set and bits 3 and 4 clear.
int header_attribute(int attr) {
    if ((attr & 0x80) && !(attr & 0x18)) return attr;
    return (attr & ~0x0F) | 15;
}

// A key; an extended key answers its second code plus 256.
int read_key(int first) {
    if (first == 0 || first == 224) return 256 + keyboard_getch();
    return first;
}

// Esc: the prompt's line is cleared and the pager ends.
int close_pager() {
    out_write("\r", 1);
    ClearToEol(' ');
    return k_key_esc;
}

// The start of the last page: the lines after the last full page, or the
// last full page itself when the count fills its pages exactly.
int last_page_start(int count, int page) {
    int rest = count % page;
    int start = count - (rest ? rest : page);
    return start < 0 ? 0 : start;
}

struct Pager {
    const char* const* lines;     // the lines shown
    int count;                    // how many
    int header_attr;              // line 0's attribute when header is set
    int16_t trailer, header;      // the highlighter's trailer; line 0 is a header
    const char* const* keywords;  // highlight words, or NULL
    int keyword_count;            // entries in keywords

    void show(int i) const {
        const char* line = lines[i] ? lines[i] : "";
        if (header && i == 0) {
            SetTextAttr(header_attribute(header_attr));
            out_printf("%-79s", line);
            ResetColour();
            out_write("\r\n", 2);
        } else if (keywords && keyword_count > 0) {
            HighlightRequest r = {0, keywords, keyword_count, line, trailer, 11, 0, 14, 0};
            PrintHighlighted(&r);
        } else {
            out_printf("%s\r\n", line);
        }
    }
};

// Blanks the prompt that WaitForKeyNl left on the line above the cursor and
// puts the cursor at that line's start.
void blank_prompt_line() {
    int y = CursorY() - 1;
    GotoXY(1, y);
    ClearToEol(' ');
    GotoXY(1, y);
}

void clear_screen() { ClearScreen(' ', 7); }

}  // namespace

int PageLines(const char* const* lines, int count, int header_attr, int, int, int16_t trailer,
              int16_t paging, int16_t header, const char* const* keywords, int keyword_count) {
    if (!lines) return 0;
    if (count < 0) count = 0;
    // Into a file or a pipe the lines go out whole: no page waits for a key.
    if (!console_is_terminal()) paging = 0;
    Pager pager = {lines, count, header_attr, trailer, header, keywords, keyword_count};
    ResetColour();
    clear_screen();
    HighlightRequest reset = {1, nullptr, 0, nullptr, 0, 0, 0, 0, 0};
    PrintHighlighted(&reset);
    int start = 0;  // the line the screen was last cleared for
    for (;;) {
        int i = start, page_start = start, shown = 0;
        bool restarted = false;
        while (i < count && !restarted) {
            pager.show(i++);
            shown++;
            int page = page_size(count);
            if (!paging || shown < page) continue;
            int key = read_key(WaitForKeyNl(k_more_prompt));
            blank_prompt_line();
            shown = 0;
            if (key == k_key_esc) return close_pager();
            int next = i;
            if (key == 256 + k_scan_home) {
                next = 0;
            } else if (key == 256 + k_scan_up || key == 256 + k_scan_pgup) {
                next = page_start - page < 0 ? 0 : page_start - page;
            } else if (key == 256 + k_scan_end) {
                next = last_page_start(count, page);
            } else if (key != 256 + k_scan_down && key != 256 + k_scan_pgdn) {
                page_start = i;  // any other key: on without clearing
                continue;
            }
            clear_screen();
            start = i = page_start = next;
            restarted = true;
        }
        if (restarted) continue;
        if (!paging) return 0;
        SetTextAttr(k_end_colour);
        int key = read_key(WaitForKey(k_end_prompt, 0));
        ResetColour();
        if (key == k_key_esc) return close_pager();
        if (key == 256 + k_scan_up || key == 256 + k_scan_pgup) {
            int page = page_size(count);
            start = page_start - page < 0 ? 0 : page_start - page;
        } else if (key == 256 + k_scan_home) {
            start = 0;
        }
        clear_screen();
    }
}
