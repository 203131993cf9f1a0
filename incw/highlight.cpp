// The syntax highlighter. Text is written in runs: a run of one colour goes
// out in one write, so a line costs a few writes and attribute changes.
#include "incw/highlight.h"

#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "incw/console.h"
#include "incw/stdout.h"

namespace {

// Carried from one call to the next until a reset.
int16_t g_in_string = 0;         // inside a double-quoted string
int16_t g_in_block_comment = 0;  // inside a /* */ comment

const int k_comment_colour = 2, k_number_colour = 6, k_bracket_colour = 15;
const int k_variable_colour = 10, k_operator_colour = 11, k_name_colour = 13;
const int k_trailer_colour = 15, k_reset_colour = 7;
const char k_operators[] = "+-*/%^~!<>=?";
const char k_brackets[] = "[]{}();";
const char k_number_start[] = "01234567890.";
const char k_number_rest[] = "0123456789abcdefABCDEF.xob";

// Collects text of one attribute and writes it when the attribute changes.
struct Painter {
    int attr;          // the attribute the pending text is written in
    std::string text;  // written but not yet sent

    explicit Painter(int start) : attr(start) {}
    void put(int colour, const char* s, size_t n) {
        if (colour != attr) {
            flush();
            attr = colour;
            SetTextAttr(colour);
        }
        text.append(s, n);
    }
    void put(int colour, char c) { put(colour, &c, 1); }
    void flush() {
        if (!text.empty()) out_write(text.data(), text.size());
        text.clear();
    }
};

bool is_word_char(char c) { return isalnum((unsigned char)c) || c == '_'; }

bool in_set(const char* set, char c) { return c && strchr(set, c); }

// The length of the highlight word that the text continues with at s, or 0;
// *shown receives what to print for it and *colour its attribute.
size_t match_keyword(const HighlightRequest* r, const char* s, const char** shown, size_t* shown_len,
                     int* colour) {
    for (int k = 0; k < r->keyword_count; k++) {
        const char* word = r->keywords[k];
        if (!word) continue;
        bool name = word[0] == '#';
        if (name) word++;
        size_t n = strlen(word);
        if (!n) continue;
        if (r->nocase ? strncasecmp(s, word, n) != 0 : strncmp(s, word, n) != 0) continue;
        if (!in_set(k_operators, word[0]) && (is_word_char(s[n]) || s[n] == '.')) continue;
        *shown = name ? word : s;
        *shown_len = n;
        *colour = (name ? k_name_colour : r->keyword_colour) | r->background;
        return n;
    }
    return 0;
}

// The end of the variable whose "$" stands at i: letters, digits and "$.:_"
// follow it, and braces enclose anything but a line end.
size_t variable_end(const char* s, size_t i, size_t n) {
    size_t j = i + 1;
    int depth = 0;
    while (j < n) {
        char d = s[j];
        if (depth > 0) {
            if (d == '\r' || d == '\n') break;
            if (d == '{') depth++;
            if (d == '}') depth--;
        } else if (d == '{') {
            depth++;
        } else if (!isalnum((unsigned char)d) && !in_set("$.:_", d)) {
            break;
        }
        j++;
    }
    return j;
}

}  // namespace

int PrintHighlighted(const HighlightRequest* r) {
    if (!r) return 0;
    if (r->reset) {
        g_in_string = 0;
        g_in_block_comment = 0;
        return 0;
    }
    const int base = GetTextAttr();
    const int strings = r->string_colour;
    Painter p(base);
    const char* s = r->text ? r->text : "";
    size_t n = strlen(s), i = 0;
    char prev = 0;
    bool escaped = false;
    while (i < n) {
        char c = s[i];
        if (g_in_block_comment) {
            const char* close = strstr(s + i, "*/");
            size_t stop = close ? (size_t)(close - s) + 2 : n;
            p.put(k_comment_colour, s + i, stop - i);
            if (close) g_in_block_comment = 0;
            prev = s[stop - 1];
            i = stop;
            escaped = false;
            continue;
        }
        if (g_in_string) {
            if (c == '"' && !escaped) {
                p.put(strings, c);
                g_in_string = 0;
            } else if (c == '\r') {
                p.put(strings, "\\r", 2);
            } else if (c == '\n') {
                p.put(strings, "\\n", 2);
            } else {
                p.put(strings, c);
            }
            escaped = c == '\\' ? !escaped : false;
            prev = c;
            i++;
            continue;
        }
        if (c == '#') {
            size_t stop = i;
            while (stop < n && s[stop] != '\r' && s[stop] != '\n') stop++;
            p.put(k_comment_colour, s + i, stop - i);
            while (stop < n && (s[stop] == '\r' || s[stop] == '\n')) stop++;
            prev = 0;
            i = stop;
            escaped = false;
            continue;
        }
        if (c == '/' && s[i + 1] == '*') {
            g_in_block_comment = 1;
            continue;
        }
        if (c == '"' && !escaped) {
            g_in_string = 1;
            p.put(strings, c);
            prev = c;
            i++;
            continue;
        }
        bool word_start = !is_word_char(prev);
        size_t stop = i + 1;
        if (word_start && in_set(k_number_start, c)) {
            while (stop < n && in_set(k_number_rest, s[stop])) stop++;
            p.put(k_number_colour, s + i, stop - i);
        } else if (in_set(k_brackets, c)) {
            p.put(k_bracket_colour, c);
        } else if (c == '$') {
            stop = variable_end(s, i, n);
            p.put(k_variable_colour, s + i, stop - i);
        } else {
            const char* shown = nullptr;
            size_t shown_len = 0;
            int colour = base;
            size_t len = word_start ? match_keyword(r, s + i, &shown, &shown_len, &colour) : 0;
            if (len) {
                stop = i + len;
                p.put(colour, shown, shown_len);
            } else if (in_set(k_operators, c)) {
                p.put(k_operator_colour | r->background, c);
            } else {
                p.put(base, c);
            }
        }
        escaped = stop == i + 1 && c == '\\' ? !escaped : false;
        prev = s[stop - 1];
        i = stop;
    }
    if (r->trailer) p.put(k_trailer_colour, "\x11\xD9", 2);
    p.flush();
    SetTextAttr(k_reset_colour);
    out_write("\r\n", 2);
    return 0;
}
