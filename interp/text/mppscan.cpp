// The preprocessor's first pass: one walk over the text, each step tried in
// a fixed order at every position (block comments, {*}, blank runs, macros,
// #else and #endif, skipping, line continuations, escapes, line ends,
// directives, and plain characters with their counts).
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/chars.h"
#include "incw/numbers.h"
#include "incw/stdout.h"
#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/text/mpp.h"
#include "interp/options.h"

namespace {

// Longest word compared against the macro names.
constexpr size_t MPP_MACRO_WORD = 1024;
// Most times a macro value that names a macro is followed.
constexpr int MPP_MACRO_CHAIN = 100;

inline bool is_word_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// One of the built-in macro words, in capitals, stands at p (after its "#").
bool is_builtin_caps(const char* p) {
    static const char* const words[] = {"__LINE__", "__FILE__", "__DATE__", "__TIME__", "__USER__", "__HOST__"};
    for (const char* w : words)
        if (strncmp(p, w, 8) == 0) return true;
    return false;
}

[[noreturn]] void char_count_mismatch(const MppRun& run) {
    out_printf("MPP@%li: FATAL Char count mismatch (diff:%li)", (int32_t)2111, (int32_t)(run.pos - run.length));
    errexit("", 1);
}

// A defined name at the scan position, replaced by its value. False when
// the word there names no macro (or its value expands to nothing).
bool expand_word(MppRun& run) {
    const char* start = run.text + run.pos;
    const char* p = start;
    size_t n = 0;
    while (*p && !strchr("'\r\n\t}]) ", *p)) {
        if (++n > MPP_MACRO_WORD) return false;
        p++;
    }
    if (!*p) return false;
    std::string word(start, n);
    mpp_set_line_macro(run);
    const char* value = run.defs.getstr(word.c_str());
    if (!value) return false;
    for (int i = 0; i < MPP_MACRO_CHAIN; i++) {
        const char* next = run.defs.getstr(value);
        if (!next) break;
        value = next;
    }
    char* expanded = strdup(value);
    if (!expanded) return false;
    bool replaced = oxlinMppExpandMacros(&expanded, &run.defs) != nullptr;
    if (replaced) {
        run.emit(expanded, strlen(expanded));
        run.pos += n;
    }
    free(expanded);
    return replaced;
}

// A backslash escape at the scan position. False when the backslash is an
// ordinary character.
bool escape(MppRun& run) {
    const char* p = run.text + run.pos;
    char next = p[1];
    switch (next) {
    case '"':
    case '\\':
        run.emit(p, 2);
        run.pos += 2;
        return true;
    case 'x':
    case 'X': {
        if (run.length - run.pos - 2 < 2) return false;
        int used = 0;
        int byte = parsehexbyte(p + 2, &used);
        if (used == 0) {
            // The flag holds the line of the fault.
            run.escape_fault = (int16_t)(run.line1() < INT16_MAX ? run.line1() : INT16_MAX);
            run.ended = true;
            return true;
        }
        if (byte == 0) run.emit("\\x00", 4);
        else if (byte == 34) run.emit("\\x22", 4);
        else {
            char c = (char)byte;
            run.emit(&c, 1);
        }
        run.pos += 2 + (size_t)used;
        return true;
    }
    case 'a': case 'b': case 'f': case 'n': case 'r': case 't': case 'v': {
        static const char from[] = "abfnrtv", to[] = "\a\b\f\n\r\t\v";
        run.emit(&to[strchr(from, next) - from], 1);
        run.pos += 2;
        return true;
    }
    default:
        break;
    }
    if (next >= '0' && next <= '9') {
        int used = 0;
        int byte = octalescape(p + 1, &used);
        if (used == 0) return false;
        char c = byte == 0 ? '?' : (char)byte;
        run.emit(&c, 1);
        run.pos += 1 + (size_t)used;
        return true;
    }
    return false;
}

// The LFs of text[from, to).
int32_t count_lines(const char* from, const char* to) {
    int32_t n = 0;
    for (const char* p = from; p < to; p++) n += *p == '\n';
    return n;
}

// A plain character, copied and counted.
void copy_char(MppRun& run, char c) {
    run.emit(&c, 1);
    run.pos++;
    if (c == '"') {
        run.quotes++;
        run.in_quote = !run.in_quote;
        return;
    }
    if (run.in_quote) return;
    switch (c) {
    case '(': run.parens_open++; break;
    case ')': run.parens_close++; break;
    case '[':
        run.brackets_open++;
        run.open_bracket_line = run.line1();
        break;
    case ']':
        run.brackets_close++;
        run.close_bracket_line = run.line1();
        break;
    case '{':
        run.braces_open++;
        if (run.brace_lines.size() >= MPP_BRACE_LINES) {
            // Deeper than the run keeps track of: it ends as an unhandled error.
            run.error_line = run.line1();
            run.counts_valid = false;
            run.ended = true;
            break;
        }
        run.brace_lines.push_back(run.line1());
        break;
    case '}':
        run.braces_close++;
        run.close_brace_line = run.line1();
        if (run.brace_lines.empty()) {
            run.unmatched_brace_line = run.popped_brace_line;
            run.ended = true;
            break;
        }
        run.popped_brace_line = run.brace_lines.back();
        run.brace_lines.pop_back();
        break;
    default: break;
    }
}

// A line end: counted, checked for an odd number of quotes, copied unless
// it only repeats the line end before it.
void take_line_end(MppRun& run) {
    run.line++;
    if (!run.in_quote && !run.error_line && (run.quotes & 1)) {
        out_printf("Error: Quote mismatch near line %li (Count:%li)\r\n", run.line, run.quotes);
        out_printf("       Check \\\\path escapes, \\\" combinations and mismatched \"quotes\r\n");
        run.error_line = run.line;
        run.failed = true;
        run.ended = true;
        return;
    }
    run.pos++;
    // Empty lines of LF-only texts go, but not inside quotes or braces.
    if (run.prev == '\n' && !run.in_quote && run.braces_open <= run.braces_close) return;
    run.emit("\n", 1);
}

}  // namespace

void mpp_set_line_macro(MppRun& run) { run.defs.setstr("__LINE__", std::to_string(run.line1()).c_str()); }

void mpp_first_pass(MppRun& run) {
    const char* t = run.text;
    while (!run.ended) {
        if (run.pos > run.length) char_count_mismatch(run);
        if (run.pos == run.length) break;
        size_t i = run.pos;
        char c = t[i];
        // Block comments, line ends and all.
        if (!run.in_quote && c == '/' && t[i + 1] == '*') {
            const char* end = strstr(t + i + 2, "*/");
            const char* stop = end ? end + 2 : t + run.length;
            run.line += count_lines(t + i, stop);
            run.pos = (size_t)(stop - t);
            continue;
        }
        if (c == '{' && i > 0 && t[i - 1] != '\\' && t[i + 1] == '*' && t[i + 2] == '}') _expand_line = run.line;
        // Blanks before a line end or a comment go.
        if (!run.in_quote && is_blank(c)) {
            size_t j = i;
            while (is_blank(t[j])) j++;
            char e = t[j];
            bool dropped = e == '\r' || e == '\n' || (e == '#' && !is_builtin_caps(t + j + 1));
            if (!dropped && !run.skip) run.emit(t + i, j - i);
            run.pos = j;
            continue;
        }
        if (run.defs.count > 1 && !run.in_quote && !run.skip && is_word_start(c) && expand_word(run)) continue;
        if (c == '#' && !run.in_quote) {
            if (strncasecmp(t + i, "#else", 5) == 0) {
                run.skip = !run.skip;
                run.directive_line = run.line1();
            } else if (strncasecmp(t + i, "#endif", 6) == 0) {
                run.depth--;
                run.if_count--;
                run.skip = false;
                run.directive_line = run.line1();
                if (run.depth != 0) {
                    run.error_line = run.line1();
                    run.ended = true;
                    continue;
                }
            }
        }
        if (run.skip) {
            if (c == '\n') run.line++;
            run.pos++;
            continue;
        }
        // A backslash at a line end joins the next non-empty line.
        if (c == '\\' && (t[i + 1] == '\r' || t[i + 1] == '\n')) {
            size_t j = i + 1;
            for (; t[j] == '\r' || t[j] == '\n'; j++) run.line += t[j] == '\n';
            run.pos = j;
            continue;
        }
        if (c == '\\') {
            if (!_opt_escape) {
                size_t n = t[i + 1] ? 2 : 1;
                run.emit(t + i, n);
                run.pos += n;
                continue;
            }
            if (escape(run)) continue;
        }
        if (c == '\n') {
            take_line_end(run);
            continue;
        }
        if (c == '#' && !run.in_quote && run.prev != '#') {
            mpp_directive(run);
            continue;
        }
        copy_char(run, c);
    }
}
