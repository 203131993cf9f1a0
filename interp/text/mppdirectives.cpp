// The preprocessor's directives and built-in macro words: what a "#" outside
// double quotes starts (a comment, #define, #if and the rest).
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "incw/chars.h"
#include "incw/console.h"
#include "incw/dates.h"
#include "incw/files.h"
#include "incw/stdout.h"
#include "interp/evaluator.h"
#include "interp/listtext.h"
#include "interp/text/mpp.h"
#include "interp/numread.h"
#include "interp/options.h"
#include "platform/account.h"
#include "platform/clock.h"

namespace {

// Most times a #define value that names a macro is followed.
constexpr int MPP_DEFINE_CHAIN = 1000;

// Error messages that go through this test print only in verbose or debug mode; echo's
// unclosed-comment message prints regardless.
bool reporting() { return _opt_verbose || _debug_mode; }

const char* skip_blanks(const char* p) {
    while (is_blank(*p)) p++;
    return p;
}

// A name runs to the first line end, tab or blank.
const char* name_end(const char* p) {
    while (*p && !strchr("\r\n\t ", *p)) p++;
    return p;
}

// The end of the line that p stands in: its first CR or LF.
const char* line_end(const char* p) {
    while (*p && *p != '\r' && *p != '\n') p++;
    return p;
}

// When every character of s is in set, find_last_not_of gives npos and s is cleared.
void rtrim(std::string& s, const char* set) {
    size_t e = s.find_last_not_of(set);
    s.erase(e == std::string::npos ? 0 : e + 1);
}

void cut_at(std::string& s, char c) {
    size_t at = s.find(c);
    if (at != std::string::npos) s.resize(at);
}

// The built-in macro words, as they follow the "#".
enum Builtin { BI_NONE, BI_LINE, BI_FILE, BI_DATE, BI_TIME, BI_USER, BI_HOST };

// Compares exactly 8 characters without regard to case, so "__line__" also matches; the index plus
// one gives the enum value because BI_NONE is 0.
Builtin builtin_at(const char* w) {
    static const char* const words[] = {"__LINE__", "__FILE__", "__DATE__", "__TIME__", "__USER__", "__HOST__"};
    for (int i = 0; i < 6; i++)
        if (strncasecmp(w, words[i], 8) == 0) return (Builtin)(i + 1);
    return BI_NONE;
}

std::string now_text(const char* format) {
    char buf[FORMATDATE_SIZE];
    // The clock reads in milliseconds, so dividing by 1000 gives the whole seconds that
    // formatdatev formats.
    formatdatev(format, buf, (time_t)(clock_epoch_ms() / 1000));
    return buf;
}

// The user name, at most 24 characters; empty when it cannot be had.
std::string user_name() {
    // Room for 24 characters and the terminator; a false return from account_user_name gives the
    // empty text.
    char buf[25];
    return account_user_name(buf, sizeof buf) ? buf : "";
}

// The full path of the running script; empty when there is none.
std::string script_full_path() {
    if (!_script_path[0]) return "";
    char buf[PATHBUF + 1];
    fullpath(_script_path, buf);
    return buf;
}

// The value of a built-in word in running text.
std::string builtin_text(MppRun& run, Builtin b) {
    // BI_HOST has no case and falls to the default, so it always reads "<unknown>".
    switch (b) {
    case BI_LINE: return std::to_string(run.line1());
    case BI_FILE: {
        if (!_script_path[0]) return "<unknown>";
        std::string path = script_full_path();
        // Falls back to the path as the script gave it when no full path comes back, and to the
        // unescaped full path when EscapeString returns NULL.
        if (path.empty()) return _script_path;
        char* escaped = EscapeString(path.c_str());
        std::string text = escaped ? escaped : path;
        free(escaped);
        return text;
    }
    case BI_DATE: return now_text("Ymd");
    case BI_TIME: return now_text("H:i:s");
    case BI_USER: {
        std::string user = user_name();
        return user.empty() ? "<unknown>" : user;
    }
    default: return "<unknown>";
    }
}

// Expands the macros of text in place.
void expand(MppRun& run, std::string& text) {
    // A heap copy is needed because the expander may swap in a new buffer through held; when the
    // expansion comes out empty it leaves held as it was, so text keeps its old value.
    char* held = strdup(text.c_str());
    if (!held) return;
    oxlinMppExpandMacros(&held, &run.defs);
    text = held;
    free(held);
}

void define(MppRun& run, const char* p) {
    const char* t = run.text;
    p = skip_blanks(p);
    const char* end = name_end(p);
    std::string name(p, (size_t)(end - p));
    if (name.empty()) {
        mpp_drop_line(run);
        return;
    }
    const char* q = skip_blanks(end);
    std::string value;
    if (*q == '"') {
        // A quoted value: to the next unescaped quote, or the line end; a
        // backslash at a line end joins the next line.
        value += '"';
        run.quotes++;
        for (q++; *q;) {
            // A backslash before a line end skips every CR and LF after it, counting each LF as a
            // line.
            if (*q == '\\' && (q[1] == '\r' || q[1] == '\n')) {
                for (q++; *q == '\r' || *q == '\n'; q++) run.line += *q == '\n';
                continue;
            }
            // An escaped quote is kept with its backslash here so the closing-quote test skips it;
            // the backslash is taken out further down.
            if (*q == '\\' && q[1] == '"') {
                value += "\\\"";
                q += 2;
                continue;
            }
            if (*q == '"') {
                value += '"';
                run.quotes++;
                q++;
                break;
            }
            // An unclosed quote stops at the LF without taking it, so the quote count stays odd.
            if (*q == '\n') break;
            value += *q++;
        }
    } else {
        const char* e = q;
        while (*e && *e != '\n') e++;
        value.assign(q, (size_t)(e - q));
        // Starts at 1 so a leading "#" survives for the built-in test below; any later unescaped
        // "#" starts a comment.
        for (size_t k = 1; k < value.size(); k++)
            if (value[k] == '#' && value[k - 1] != '\\') {
                value.resize(k);
                break;
            }
        q = e;
    }
    // The scan moves to the value's end; mpp_drop_line then drops whatever is left of that line.
    run.pos = (size_t)(q - t);

    rtrim(value, " \t\r\n");
    // A value that is a built-in word ("#__DATE__", 9 characters) is spared the comment cut; any
    // other value starting with "#" is cut to nothing and then becomes "1".
    Builtin builtin = value.size() >= 9 && value[0] == '#' ? builtin_at(value.c_str() + 1) : BI_NONE;
    for (size_t k = builtin ? 9 : 0; k < value.size(); k++)
        if (value[k] == '#' && (k == 0 || value[k - 1] != '\\')) {
            value.resize(k);
            break;
        }
    rtrim(value, " \t\r\n");
    // Two bare quotes stay as they are rather than becoming an empty value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"' && value != "\"\"")
        value = value.substr(1, value.size() - 2);

    if (value.empty()) {
        // "#define DEBUG" with no value defines DEBUG as 1.
        value = "1";
    } else if (builtin && value.size() == 9) {
        // BI_HOST, and an empty file path or user name, leave the value empty, so the name is not
        // defined.
        switch (builtin) {
        case BI_LINE: value = std::to_string(run.line1()); break;
        case BI_DATE: value = now_text("Ymd"); break;
        case BI_TIME: value = now_text("H:i:s"); break;
        case BI_FILE: value = script_full_path(); break;
        case BI_USER: value = user_name(); break;
        default: value.clear(); break;
        }
    } else {
        // k++ after the erase steps past the quote the backslash stood before.
        for (size_t k = 0; (k = value.find("\\\"", k)) != std::string::npos; k++) value.erase(k, 1);
        // A value naming a macro takes that macro's value, step by step; a cycle stops after
        // MPP_DEFINE_CHAIN steps.
        for (int i = 0; i < MPP_DEFINE_CHAIN; i++) {
            const char* next = run.defs.getstr(value.c_str());
            if (!next) break;
            value = next;
        }
    }
    if (!value.empty()) {
        run.defs.setstr(name.c_str(), value.c_str());
        if (strcasecmp(name.c_str(), "ndebug") == 0) _ndebug = 1;
    }
    mpp_drop_line(run);
}

void undefine(MppRun& run, const char* p) {
    p = skip_blanks(p);
    std::string name(p, (size_t)(name_end(p) - p));
    if (!name.empty()) {
        run.defs.remove(name.c_str(), 0);
        if (strcasecmp(name.c_str(), "ndebug") == 0) _ndebug = 0;
    }
    mpp_drop_line(run);
}

// The block is counted before the test so its #endif balances whichever way the test goes.
void ifdef(MppRun& run, const char* p, bool wanted) {
    run.depth++;
    run.if_count++;
    run.directive_line = run.line1();
    p = skip_blanks(p);
    std::string name(p, (size_t)(name_end(p) - p));
    // For #ifdef (wanted true) a defined name keeps the block; an empty name keeps it either way.
    if (name.empty() || (run.defs.find(name.c_str(), 0) != nullptr) == wanted) {
        mpp_drop_line(run);
        return;
    }
    run.skip = true;
    // The scan resumes at the name in skip mode, so the rest of the directive line is passed over
    // with its line end counted.
    run.pos = (size_t)(p - run.text);
}

// The text of an #if, #exec or #echo up to end, cut before its first "#";
// a "/*" in it is cut off too. False when the "/*" is never closed.
bool directive_text(const char* p, const char* end, std::string& text) {
    text.assign(p, (size_t)(end - p));
    cut_at(text, '#');
    size_t open = text.find("/*");
    if (open == std::string::npos) return true;
    if (text.find("*/", open + 2) == std::string::npos) return false;
    text.resize(open);
    return true;
}

void condition(MppRun& run, const char* p, bool is_if) {
    // Only #if opens a block; #exec evaluates without one.
    if (is_if) {
        run.depth++;
        run.if_count++;
    }
    // Set before expanding so __LINE__ in the expression gives the directive's own line.
    mpp_set_line_macro(run);
    run.directive_line = run.line1();
    const char* end = line_end(p);
    std::string expr;
    if (!directive_text(p, end, expr)) {
        if (reporting()) out_printf("Error: Mismatched /* ... */ comment\r\n");
        run.error_line = run.line1();
        run.ended = true;
        return;
    }
    mpp_trim(expr, " \t\r\n");
    if (expr.size() >= 2) {
        char a = expr.front(), z = expr.back();
        // "#if {$x > 1}" evaluates "$x > 1".
        if ((a == '"' && z == '"') || (a == '{' && z == '}') || (a == '[' && z == ']'))
            expr = expr.substr(1, expr.size() - 2);
    }
    mpp_trim(expr, " \t\r\n");
    expand(run, expr);
    // The scan stops before the line end, so the first pass takes the line end itself.
    run.pos = (size_t)(end - run.text);
    // With evaluation off or nothing left to evaluate, the block is kept.
    if (!run.evaluate || expr.empty()) return;
    OxlinInterp* priv = oxlinMppInterp(run);
    int code = priv ? oxlinEval(priv, expr.c_str()) : OXLIN_ERROR;
    if (code != OXLIN_OK) {
        if (reporting()) out_printf("Error: Error in #if or #exec macro expression '%s'\r\n", expr.c_str());
        run.error_line = run.line1();
        run.ended = true;
        return;
    }
    const char* result = priv->result ? priv->result : "";
    // Only a non-empty result whose leading number is 0 skips the block; #exec results are
    // dropped.
    if (is_if && *result && oxlinLeadingNumber(result) == 0) run.skip = true;
}

void echo(MppRun& run, const char* p) {
    const char* end = p;
    while (*end && *end != '\n') end++;
    std::string text;
    if (!directive_text(p, end, text)) {
        out_printf("Error: Mismatched /* ... */ comment\r\n");
        run.error_line = run.line1();
        run.ended = true;
        return;
    }
    mpp_trim(text, " \t\r\n");
    std::string plain;
    for (size_t k = 0; k < text.size(); k++) {
        char c = text[k];
        // \r, \n and \t become their control characters; any other backslash is kept as written.
        if (c == '\\' && k + 1 < text.size() && strchr("rnt", text[k + 1])) {
            char n = text[++k];
            plain += n == 'r' ? '\r' : n == 'n' ? '\n' : '\t';
            continue;
        }
        plain += c;
    }
    if (!plain.empty() && plain.front() == '"') plain.erase(0, 1);
    if (!plain.empty() && plain.back() == '"') plain.pop_back();
    mpp_set_line_macro(run);
    expand(run, plain);
    // The text goes to the console, not into the output.
    out_printf("%s\r\n", plain.c_str());
    mpp_drop_line(run);
}

void deflist(MppRun& run) {
    SetTextAttr(13);
    out_puts("MPP deflist:\r\n------------\r\n");
    ResetColour();
    for (VariantListNode* n = run.defs.head; n; n = n->next) {
        // A key or value that is not a string prints as empty.
        const char* name = variant_type(n->key) == VT_LPSTR ? n->key.pszVal : "";
        const char* value = variant_type(n->value) == VT_LPSTR ? n->value.pszVal : "";
        out_printf("%-15.15s\t%s\r\n", name, value);
    }
    out_puts("\n");
}

}  // namespace

// The line count only grows when an LF is found; at the end of the text the scan stops at the
// length.
void mpp_drop_line(MppRun& run) {
    size_t j = run.pos;
    while (j < run.length && run.text[j] != '\n') j++;
    if (j < run.length) {
        j++;
        run.line++;
    }
    // Nothing is emitted before any output, and after a line end only prev is reset to it.
    if (run.prev != '\n' && run.prev != 0) run.emit("\r\n", 2);
    run.prev = '\n';
    run.pos = j;
}

void mpp_directive(MppRun& run) {
    const char* w = run.text + run.pos + 1;
    // The word at w, followed by a blank or a tab (or a CR where allowed).
    auto word = [w](const char* name, bool cr_too) {
        size_t n = strlen(name);
        if (strncasecmp(w, name, n) != 0) return false;
        return is_blank(w[n]) || (cr_too && w[n] == '\r');
    };
    auto prefix = [w](const char* name) { return strncasecmp(w, name, strlen(name)) == 0; };
    // "##" and "# " start comment lines.
    if (*w == '#' || is_blank(*w)) {
        mpp_drop_line(run);
    } else if (word("define", false)) {
        define(run, w + 6);
    } else if (word("undef", false)) {
        undefine(run, w + 5);
    } else if (word("ifdef", false)) {
        ifdef(run, w + 5, true);
    } else if (word("ifndef", false)) {
        ifdef(run, w + 6, false);
    } else if (word("if", false)) {
        condition(run, w + 3, true);
    } else if (word("exec", false)) {
        condition(run, w + 5, false);
    } else if (word("echo", true)) {
        echo(run, w + 4);
    } else if (prefix("exit")) {
        // The index just past "#exit"; status -12 when at least two characters follow it.
        size_t after = run.pos + 5;
        if (run.length - after >= 2) run.status = -12;
        run.if_count = 0;
        run.ended = true;
    } else if (prefix("deflist")) {
        deflist(run);
        // Skips only "#deflist"; the rest of its line goes through the first pass.
        run.pos += 8;
    } else if (Builtin b = builtin_at(w)) {
        run.emit(builtin_text(run, b));
        // Skips the 9 characters of "#__LINE__" and the like; __LINE__ also drops the rest of its
        // line.
        run.pos += 9;
        if (b == BI_LINE) mpp_drop_line(run);
    } else {
        // The first pass has already acted on #else and #endif by the time they arrive here, so
        // only their line is dropped.
        mpp_drop_line(run);  // #else, #endif, an unknown directive
    }
}
