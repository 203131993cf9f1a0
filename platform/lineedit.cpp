#include "platform/lineedit.h"

#include <histedit.h>
#include <locale.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/keyseq.h"
#include "platform/modules.h"
#include "platform/terminal.h"

namespace {

// The editor library's routines. The library is loaded at the first line
// read from a terminal, so that a run that never reads one (every script run
// from a file) does not map it and the terminal libraries it needs.
struct EditorLibrary {
    bool tried = false;                          // the library was looked for
    bool ready = false;                          // every routine below was found
    decltype(&::el_init) el_init = nullptr;      // makes an editor
    decltype(&::el_set) el_set = nullptr;        // sets one of its options
    decltype(&::el_gets) el_gets = nullptr;      // reads one edited line
    decltype(&::history_init) history_init = nullptr;  // makes a history
    decltype(&::history) history = nullptr;      // works on a history
    decltype(&::el_wline) el_wline = nullptr;    // the line being edited
    decltype(&::el_cursor) el_cursor = nullptr;  // moves the cursor in it
    decltype(&::el_deletestr) el_deletestr = nullptr;  // deletes before the cursor
    decltype(&::el_resize) el_resize = nullptr;  // takes in the terminal's size
};
EditorLibrary g_lib;

bool library() {
    if (g_lib.tried) return g_lib.ready;
    g_lib.tried = true;
    void* lib = module_open("libedit.so.2");
    if (!lib) return false;
    bool ok = module_bind(lib, "el_init", g_lib.el_init) && module_bind(lib, "el_set", g_lib.el_set) &&
              module_bind(lib, "el_gets", g_lib.el_gets) &&
              module_bind(lib, "history_init", g_lib.history_init) && module_bind(lib, "history", g_lib.history) &&
              module_bind(lib, "el_wline", g_lib.el_wline) && module_bind(lib, "el_cursor", g_lib.el_cursor) &&
              module_bind(lib, "el_deletestr", g_lib.el_deletestr) &&
              module_bind(lib, "el_resize", g_lib.el_resize);
    if (!ok) {
        module_close(lib);
        return false;
    }
    // The library stays loaded for the rest of the run.
    g_lib.ready = true;
    return true;
}

// The editor, made at the first line read and kept for the whole run.
struct LineEditor {
    EditLine* el = nullptr;   // the editor
    History* history = nullptr;  // the lines typed in this run
    std::string prompt;       // the text before the line, in UTF-8
    std::string pending;      // typed bytes given back, read before the terminal's
    mbstate_t shift{};        // the decoding of a character cut between reads
};
LineEditor g_ed;

const int k_history_lines = 500;
// How long the rest of an escape sequence may take to arrive: an Esc with
// nothing after it by then is the Esc key.
const int k_edit_sequence_wait_ms = 30;
// The character a lone Esc is handed to the editor as: bound to clearing the
// line, as the console's line input clears it on Esc.
const wchar_t k_clear_key = 0x1E;

void redraw_line();

// The next byte typed: those given back first, then the terminal's. -1 at
// the end of input, -2 after a read error.
int next_byte() {
    if (!g_ed.pending.empty()) {
        unsigned char b = (unsigned char)g_ed.pending[0];
        g_ed.pending.erase(0, 1);
        return b;
    }
    for (;;) {
        if (terminal_wait_input() == TerminalWait::changed) {
            redraw_line();
            continue;
        }
        unsigned char b = 0;
        ssize_t n = read(0, &b, 1);
        if (n == 1) return b;
        if (n == 0) return -1;
        if (errno != EINTR) return -2;
    }
}

// More bytes follow at once.
bool byte_follows() {
    if (!g_ed.pending.empty()) return true;
    struct pollfd pfd = {0, POLLIN, 0};
    int r;
    do r = poll(&pfd, 1, k_edit_sequence_wait_ms);
    while (r < 0 && errno == EINTR);
    return r > 0;
}

// The editor's reader of characters, in the editor's locale. Answers 1 with
// a character, 0 at the end of input, -1 after an error.
int read_char(EditLine*, wchar_t* out) {
    for (;;) {
        int b = next_byte();
        if (b < 0) {
            g_ed.shift = mbstate_t{};
            return b == -1 ? 0 : -1;
        }
        if (b == 27 && mbsinit(&g_ed.shift) && !byte_follows()) {
            *out = k_clear_key;
            return 1;
        }
        char c = (char)b;
        wchar_t wc = 0;
        size_t r = mbrtowc(&wc, &c, 1, &g_ed.shift);
        if (r == (size_t)-2) continue;
        if (r == (size_t)-1) {
            // A byte of no character: dropped.
            g_ed.shift = mbstate_t{};
            continue;
        }
        *out = wc;
        return 1;
    }
}

// Ctrl+D: on an empty line the end of the read (and nothing shown, as for
// any line end the program then writes), else the character under the
// cursor deleted.
unsigned char end_or_delete(EditLine* el, int) {
    const LineInfoW* line = g_lib.el_wline(el);
    if (line->buffer == line->lastchar) return CC_EOF;
    if (line->cursor == line->lastchar) return CC_NORM;
    g_lib.el_cursor(el, 1);
    g_lib.el_deletestr(el, 1);
    return CC_REFRESH;
}

// Clears the line being typed.
unsigned char clear_line(EditLine* el, int) {
    const LineInfoW* line = g_lib.el_wline(el);
    g_lib.el_cursor(el, (int)(line->lastchar - line->cursor));
    line = g_lib.el_wline(el);
    g_lib.el_deletestr(el, (int)(line->cursor - line->buffer));
    return CC_REFRESH;
}

// Ctrl+L: the screen cleared as the console clears it, the prompt kept on
// its top row. The editor then draws the prompt and the line again there.
unsigned char clear_screen(EditLine*, int) {
    int x = 0, y = 0, w = 0, h = 0;
    console_get_cursor(&x, &y);
    console_buffer_size(&w, &h);
    std::vector<char> chars(x);
    std::vector<uint16_t> attrs(x);
    int n = x > 0 ? console_read_chars(0, y, chars.data(), x) : 0;
    if (n > 0) console_read_attrs(0, y, attrs.data(), n);
    console_fill_chars(0, 0, ' ', w * h);
    console_fill_attrs(0, 0, console_attribute(), w * h);
    if (n > 0) {
        console_write_chars(0, 0, chars.data(), n);
        console_write_attrs(0, 0, attrs.data(), n);
    }
    console_set_cursor(n, 0);
    // The terminal also shows the line being typed, which the model does not
    // hold yet: the whole window is drawn again, so that none of it stays.
    console_line_echoed("", 0, false);
    return CC_REDISPLAY;
}

char* prompt_text(EditLine*) { return g_ed.prompt.data(); }

// A key the console's line input does not use: nothing happens, and none of
// its sequence reaches the line.
unsigned char ignore_key(EditLine*, int) { return CC_NORM; }

// Keys the terminal may send in more than one form, and keys left unused.
void bind_keys(EditLine* el) {
    struct Binding {
        const char* keys;      // the sequence the terminal sends
        const char* function;  // the editor's function
    };
    static const Binding bindings[] = {
        {"\033[H", "ed-move-to-beg"},       {"\033OH", "ed-move-to-beg"},
        {"\033[1~", "ed-move-to-beg"},      {"\033[7~", "ed-move-to-beg"},
        {"\033[F", "ed-move-to-end"},       {"\033OF", "ed-move-to-end"},
        {"\033[4~", "ed-move-to-end"},      {"\033[8~", "ed-move-to-end"},
        {"\033[3~", "ed-delete-next-char"}, {"\033[C", "ed-next-char"},
        {"\033[D", "ed-prev-char"},         {"\033OC", "ed-next-char"},
        {"\033OD", "ed-prev-char"},         {"\033[A", "ed-prev-history"},
        {"\033[B", "ed-next-history"},      {"\033OA", "ed-prev-history"},
        {"\033OB", "ed-next-history"},
    };
    for (const Binding& b : bindings) g_lib.el_set(el, EL_BIND, b.keys, b.function, nullptr);
    g_lib.el_set(el, EL_ADDFN, "kesmoor-ignore", "key without use in the line", ignore_key);
    static const char* const unused[] = {
        "\033[2~",  "\033[5~",  "\033[6~",  "\033OP",   "\033OQ",   "\033OR",   "\033OS",
        "\033[11~", "\033[12~", "\033[13~", "\033[14~", "\033[15~", "\033[17~", "\033[18~",
        "\033[19~", "\033[20~", "\033[21~", "\033[23~", "\033[24~", "\033[Z",   "\033[E",
        "\033[G",   "\033OE",
    };
    for (const char* keys : unused) g_lib.el_set(el, EL_BIND, keys, "kesmoor-ignore", nullptr);
    // Tab goes into the line, as the console's line input keeps it.
    g_lib.el_set(el, EL_BIND, "^I", "ed-insert", nullptr);
    // The characters U+00A0 to U+00FF are characters to insert, not Meta
    // keys; U+0080 to U+009F are controls nobody types.
    for (int c = 0x80; c <= 0xFF; c++) {
        char key[8];
        snprintf(key, sizeof key, "\\%03o", c);
        g_lib.el_set(el, EL_BIND, key, c >= 0xA0 ? "ed-insert" : "kesmoor-ignore", nullptr);
    }
    g_lib.el_set(el, EL_ADDFN, "kesmoor-clear-line", "clear the line (Esc)", clear_line);
    const char clear[] = {(char)k_clear_key, 0};
    g_lib.el_set(el, EL_BIND, clear, "kesmoor-clear-line", nullptr);
    g_lib.el_set(el, EL_ADDFN, "kesmoor-end-or-delete", "end of input or delete (Ctrl+D)", end_or_delete);
    g_lib.el_set(el, EL_BIND, "^D", "kesmoor-end-or-delete", nullptr);
    g_lib.el_set(el, EL_ADDFN, "kesmoor-clear-screen", "clear the screen (Ctrl+L)", clear_screen);
    g_lib.el_set(el, EL_BIND, "^L", "kesmoor-clear-screen", nullptr);
    // The arrows, Home and End with Shift, Alt or Ctrl held.
    for (int mod = 2; mod <= 8; mod++)
        for (const char* key : {"A", "B", "C", "D", "H", "F"}) {
            std::string seq = "\033[1;" + std::to_string(mod) + key;
            g_lib.el_set(el, EL_BIND, seq.c_str(), "kesmoor-ignore", nullptr);
        }
}

// The locale the editor reads and shows characters by: UTF-8, as the program
// writes whatever the user's locale (the user's own where the system has no
// C.UTF-8). Only its character handling; 0 when none could be made.
locale_t editor_locale() {
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
        return l ? l : newlocale(LC_CTYPE_MASK, "", (locale_t)0);
    }();
    return loc;
}

// The editor's locale for this thread while the scope lasts.
struct EditorLocaleScope {
    locale_t saved = (locale_t)0;  // the thread's locale before
    EditorLocaleScope() {
        if (locale_t l = editor_locale()) saved = uselocale(l);
    }
    ~EditorLocaleScope() {
        if (saved) uselocale(saved);
    }
};

bool ready() {
    if (g_ed.el) return true;
    EditorLocaleScope scope;
    g_ed.el = g_lib.el_init("kesmoor", stdin, stdout, stderr);
    if (!g_ed.el) return false;
    HistEvent ev;
    g_ed.history = g_lib.history_init();
    if (g_ed.history) {
        g_lib.history(g_ed.history, &ev, H_SETSIZE, k_history_lines);
        g_lib.history(g_ed.history, &ev, H_SETUNIQUE, 1);
        g_lib.el_set(g_ed.el, EL_HIST, g_lib.history, g_ed.history);
    }
    g_lib.el_set(g_ed.el, EL_EDITOR, "emacs");
    g_lib.el_set(g_ed.el, EL_PROMPT, prompt_text);
    g_lib.el_set(g_ed.el, EL_GETCFN, read_char);
    bind_keys(g_ed.el);
    return true;
}

// The run went on from a stop, or the terminal's size changed, while a line
// was being typed: the screen model is drawn again (the prompt with it),
// then the editor draws the line after the prompt again, for the terminal's
// size, from the start of the prompt's row.
void redraw_line() {
    if (!console_is_terminal()) return;
    console_repaint();
    g_lib.el_resize(g_ed.el);
    fputs("\r", stdout);
    g_lib.el_set(g_ed.el, EL_REFRESH);
}

// The screen model's text before its cursor on the cursor's row, as the
// terminal shows it.
std::string text_before_cursor() {
    int x = 0, y = 0;
    console_get_cursor(&x, &y);
    std::vector<char> cells(x > 0 ? x : 0);
    int n = x > 0 ? console_read_chars(0, y, cells.data(), x) : 0;
    std::string out;
    for (int i = 0; i < n; i++) cp437_append_utf8(out, (uint8_t)cells[i]);
    return out;
}

// Hands the line read (n bytes of UTF-8, then its line end when ended is
// set) to the reader in the code page, and to the screen model as the
// terminal shows it.
void take_line(std::string* out, const char* line, size_t n, bool ended) {
    std::string shown = keyseq_text_to_code_page(line, n);
    out->append(shown);
    if (ended) out->push_back('\n');
    console_line_echoed(shown.data(), shown.size(), ended);
}

// Without the editor (its library missing, or no editor to be made) the
// terminal's own line input reads the line, as it stands after the text the
// screen already shows.
bool plain_read(std::string* out) {
    fflush(stdout);
    std::string line;
    // Keys typed ahead come first; what follows their line end stays for
    // the next read.
    std::string ahead = keyboard_take_unread();
    size_t end = ahead.find('\n');
    if (end != std::string::npos) {
        keyboard_unread(ahead.substr(end + 1));
        ahead.resize(end + 1);
    }
    line = ahead;
    int c = 0;
    while ((line.empty() || line.back() != '\n') && (c = fgetc(stdin)) != EOF) line += (char)c;
    if (line.empty()) return false;
    bool ended = line.back() == '\n';
    take_line(out, line.data(), line.size() - (ended ? 1 : 0), ended);
    return true;
}

}  // namespace

bool lineedit_read(std::string* out) {
    if (!library() || !ready()) return plain_read(out);
    g_ed.prompt = text_before_cursor();
    g_ed.pending += keyboard_take_unread();
    // The editor draws the prompt again from the row's start, so that it
    // knows the columns the line starts in. Without a terminal on standard
    // output the editor draws nothing, and standard output gets only what
    // the program writes.
    if (!g_ed.prompt.empty() && console_is_terminal()) fputs("\r", stdout);
    fflush(stdout);
    int n = 0;
    const char* line = nullptr;
    {
        EditorLocaleScope scope;
        line = g_lib.el_gets(g_ed.el, &n);
    }
    if (!line || n <= 0) return false;
    bool ended = line[n - 1] == '\n';
    size_t text = ended ? (size_t)n - 1 : (size_t)n;
    if (text > 0 && g_ed.history) {
        HistEvent ev;
        std::string entry(line, text);
        g_lib.history(g_ed.history, &ev, H_ENTER, entry.c_str());
    }
    take_line(out, line, text, ended);
    return true;
}
