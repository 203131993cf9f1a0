// A small program for the terminal tests: it draws a scene through the
// console layer, writes what the screen model holds to a file, and waits for
// a key; or it compares such a file with what a terminal showed.
//
//   console_demo draw MODELFILE [wait]
//   console_demo check MODELFILE CAPTUREFILE
//
// The model file holds the window's size, the cursor and its visibility, the
// title, then one line per row: the row's attributes in hex, a blank, and the
// row's text as UTF-8. The capture is tmux's capture-pane -e -N output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "incw/console.h"
#include "incw/stdout.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace {

void draw_scene() {
    OpenConsole(0);
    console_set_title("Kesmoor terminal test");
    ClearScreen(' ', 0);
    SetTextAttr(0x1E);
    GotoXY(3, 2);
    ConsolePrintf("Yellow on blue");
    SetTextAttr(0x4F);
    GotoXY(1, 4);
    out_puts("White on red ");
    const char glyphs[] = {1, 2, 3, 4, 0x10, 0x11, 0x18, 0x19, 0x1A, 0x1B, 0x7F, (char)0xB0, (char)0xDB, 0};
    out_puts(glyphs);
    SetTextAttr(0x07);
    GotoXY(1, 5);
    SafeWriteFile("\xC9\xCD\xCD\xBB\r\n\xBA  \xBA\r\n\xC8\xCD\xCD\xBC");
    // A line that runs past the last column goes on in the next row.
    int width = ConsoleWidth();
    GotoXY(width - 4, 9);
    SetTextAttr(0x2A);
    ConsolePrintf("wrapped-line");
    for (int c = 0; c < 16; c++) {
        GotoXY(1 + 2 * c, 11);
        SetTextAttr(c);
        ConsolePrintf("%X%X", c, c);
        GotoXY(1 + 2 * c, 12);
        SetTextAttr(c << 4 | (15 - c));
        ConsolePrintf("%X%X", c, c);
    }
    // Writing the bottom-right cell scrolls the whole buffer up by one row.
    GotoXY(width, ConsoleHeight());
    SetTextAttr(0x5D);
    out_puts("!");
    SetTextAttr(0x70);
    GotoXY(5, 14);
    out_puts("tab\tend\x07");
    GotoXY(7, 15);
    HideTextCursor();
    ResetColour();
}

bool write_model(const char* path) {
    FILE* f = fopen(path, "w");
    if (!f) return false;
    int left, top, right, bottom, x, y, size;
    bool visible;
    console_window(&left, &top, &right, &bottom);
    console_get_cursor(&x, &y);
    console_get_cursor_info(&visible, &size);
    int w = right - left + 1, h = bottom - top + 1;
    fprintf(f, "%d %d\n%d %d %d\n%s\n", w, h, x - left, y - top, visible ? 1 : 0, console_title());
    for (int row = 0; row < h; row++) {
        std::vector<char> chars((size_t)w);
        std::vector<uint16_t> attrs((size_t)w);
        console_read_chars(left, top + row, chars.data(), w);
        console_read_attrs(left, top + row, attrs.data(), w);
        std::string line;
        for (int c = 0; c < w; c++) {
            char hex[4];
            snprintf(hex, sizeof hex, "%02x", attrs[(size_t)c] & 0xFF);
            line += hex;
        }
        line += ' ';
        for (int c = 0; c < w; c++) cp437_append_utf8(line, (uint8_t)chars[(size_t)c]);
        fprintf(f, "%s\n", line.c_str());
    }
    fclose(f);
    return true;
}

// The console colour of a terminal colour number 0 to 7.
int console_colour(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }

// Turns one captured line into attributes and text like the model file's.
std::string decode_capture_line(const std::string& in, int* fg, int* bg, int width) {
    std::string attrs, text;
    int cells = 0;
    for (size_t i = 0; i < in.size();) {
        unsigned char b = (unsigned char)in[i];
        if (b == 0x1b && i + 1 < in.size() && in[i + 1] == '[') {
            size_t j = i + 2;
            std::vector<int> params{0};
            while (j < in.size() && ((in[j] >= '0' && in[j] <= '9') || in[j] == ';')) {
                if (in[j] == ';')
                    params.push_back(0);
                else
                    params.back() = params.back() * 10 + (in[j] - '0');
                j++;
            }
            if (j < in.size() && in[j] == 'm') {
                for (int p : params) {
                    if (p == 0) *fg = *bg = -1;
                    else if (p >= 30 && p <= 37) *fg = console_colour(p - 30);
                    else if (p >= 90 && p <= 97) *fg = 8 | console_colour(p - 90);
                    else if (p >= 40 && p <= 47) *bg = console_colour(p - 40);
                    else if (p >= 100 && p <= 107) *bg = 8 | console_colour(p - 100);
                    else if (p == 39) *fg = -1;
                    else if (p == 49) *bg = -1;
                }
            }
            i = j + 1;
            continue;
        }
        size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        text.append(in, i, len);
        i += len;
        char hex[8];
        if (*fg < 0 || *bg < 0)
            snprintf(hex, sizeof hex, "--");
        else
            snprintf(hex, sizeof hex, "%02x", (*bg << 4) | *fg);
        attrs += hex;
        cells++;
    }
    while (cells++ < width) {
        attrs += "--";
        text += ' ';
    }
    return attrs + " " + text;
}

int check(const char* model_path, const char* capture_path) {
    FILE* m = fopen(model_path, "r");
    FILE* c = fopen(capture_path, "r");
    if (!m || !c) {
        fprintf(stderr, "cannot open the files\n");
        return 2;
    }
    char buf[65536];
    int w = 0, h = 0;
    if (!fgets(buf, sizeof buf, m) || sscanf(buf, "%d %d", &w, &h) != 2) return 2;
    for (int skip = 0; skip < 2; skip++)
        if (!fgets(buf, sizeof buf, m)) return 2;
    int fg = -1, bg = -1, faults = 0;
    for (int row = 0; row < h; row++) {
        std::string want = fgets(buf, sizeof buf, m) ? buf : "";
        std::string got = fgets(buf, sizeof buf, c) ? buf : "";
        while (!want.empty() && want.back() == '\n') want.pop_back();
        while (!got.empty() && got.back() == '\n') got.pop_back();
        std::string shown = decode_capture_line(got, &fg, &bg, w);
        if (shown != want) {
            fprintf(stderr, "row %d differs\n model: %s\n shown: %s\n", row + 1, want.c_str(), shown.c_str());
            faults++;
        }
    }
    fclose(m);
    fclose(c);
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "draw") == 0) {
        draw_scene();
        if (!write_model(argv[2])) return 2;
        if (argc >= 4 && strcmp(argv[3], "wait") == 0) keyboard_getch();
        return 0;
    }
    if (argc >= 4 && strcmp(argv[1], "check") == 0) return check(argv[2], argv[3]);
    fprintf(stderr, "usage: console_demo draw MODELFILE [wait] | check MODELFILE CAPTUREFILE\n");
    return 2;
}
