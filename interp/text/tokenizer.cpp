// The tokenizer and its scanners: word pieces, braced texts, bracketed
// commands, variable references and command ends. Every scan is bounded by
// the end of the text; nothing is copied.
#include "interp/text/tokenizer.h"

#include <cstring>

const char* const _token_type_name[11] = {"PT_ESC", "PT_STR",  "PT_CMD",    "PT_VAR",
                                          "PT_SEP", "PT_EOL",  "PT_EOF",    "PT_FLOAT",
                                          "PT_NONE", "PT_EXPAND", "PT_UNKNOWN"};

static inline bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

// Characters a backslash protects inside double quotes.
static inline bool is_quoted_escape(char c) {
    switch (c) {
    case '$': case '"': case '{': case '}': case '[': case '(': case ')': case ']': case '\\': case ' ':
        return true;
    default:
        return false;
    }
}

static inline int token(OxlinTokenizer* t, int type, const char* start, const char* end,
                        const char* next, const char* limit) {
    t->type = type;
    t->start = start;
    t->end = end;
    t->p = next;
    t->remaining = (int32_t)(limit - next);
    return 0;
}

static inline int parse_error(OxlinTokenizer* t, const char* at) {
    t->start = at;
    t->end = at;
    return 1;
}

// A run of blanks, tabs, line ends and ";" as one command end.
static int oxlinScanLineEnd(OxlinTokenizer* t, const char* e) {
    const char* p = t->p;
    while (p < e && (*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ' || *p == ';')) p++;
    return token(t, PT_EOL, t->p, p, p, e);
}

// Blanks, tabs, CRs and LFs between words: a command end when they hold a
// line end or follow one.
static int scan_separator(OxlinTokenizer* t, const char* e) {
    const char* p = t->p;
    bool line_end = t->type == PT_EOL;
    while (p < e && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) {
        if (*p == '\r' || *p == '\n') line_end = true;
        p++;
    }
    return token(t, line_end ? PT_EOL : PT_SEP, t->p, p, p, e);
}


static int oxlinScanBraced(OxlinTokenizer* t, const char* e);

// A plain or quoted word piece.
static int oxlinScanWord(OxlinTokenizer* t, const char* e) {
    const char* p = t->p;
    int prev = t->type;
    // Where a word may begin. Inside quotes no word begins: a double quote
    // there (after a lone "$") is the closing one.
    if (!t->in_quote &&
        (prev == PT_SEP || prev == PT_EOL || prev == PT_STR || prev == PT_EXPAND || prev == PT_ESC)) {
        if (*p == '{') return oxlinScanBraced(t, e);
        if (*p == '"') {
            t->in_quote = 1;
            p++;
        }
    }
    const char* start = p;
    while (p < e) {
        char c = *p;
        if (c == '\\' && p + 1 < e) {
            if (!t->in_quote) {
                // Whatever follows is taken; after an escaped blank, one more.
                p += 2;
                if (p[-1] == ' ' && p < e) p++;
                continue;
            }
            if (is_quoted_escape(p[1])) {
                p += 2;
                continue;
            }
            p++;  // an ordinary backslash; what follows is examined as usual
            continue;
        }
        switch (c) {
        case ' ': case '\t': case '\r': case '\n': case ';':
            if (!t->in_quote) return token(t, PT_ESC, start, p, p, e);
            break;
        case '"':
            if (t->in_quote) {
                // The closing quote; kept before ")" so a quoted subscript
                // keeps both its quotes.
                t->in_quote = 0;
                const char* end = (p + 1 < e && p[1] == ')') ? p + 1 : p;
                return token(t, PT_ESC, start, end, p + 1, e);
            }
            t->in_quote = 1;
            break;
        case '$': case '[':
            if (!(p + 1 < e && p[1] == '"')) return token(t, PT_ESC, start, p, p, e);
            break;
        default:
            break;
        }
        p++;
    }
    return token(t, PT_ESC, start, e, e, e);
}

// Nesting from this depth on is worth noting the inner ends for.
static const int k_deep_nesting = 32;

// The end of the command at open (its "[") within the limit e, when known.
static bool known_end(const OxlinBracketEnds* ends, const char* open, const char* e, const char** close) {
    if (!ends || ends->ends.empty()) return false;
    int64_t at = open - ends->base, limit = e - ends->base;
    if (at < 0 || at >= ends->length) return false;
    int32_t v = ends->ends[(size_t)at];
    if (v > 0 && v - 1 < limit) {
        *close = ends->base + (v - 1);
        return true;
    }
    if (v < 0 && -(int64_t)v - 1 == limit) {
        *close = e;
        return true;
    }
    return false;
}

// Notes the ends of the commands nested in the one whose text runs from
// start to e, walking it as oxlinScanCommand does. An inner command's own
// scan starts outside quotes and braces; the walk's state agrees with it from
// an inner "[" met outside braces and quotes; met inside quotes it agrees
// until the next brace (the two then count that brace differently), so only
// inner commands that close before any brace are noted.
static void note_inner_ends(OxlinBracketEnds* ends, const char* start, const char* e) {
    struct Open {
        int32_t at;         // offset of the "["
        bool in_quote;      // met inside quotes
        int32_t braces_at;  // braces met before it
    };
    if (ends->ends.empty()) ends->ends.assign((size_t)ends->length, 0);
    std::vector<Open> open;
    int braces = 0;
    int32_t brace_chars = 0;
    bool quoted = false;
    const char* p = start;
    for (; p < e; p++) {
        char c = *p;
        if (c == '\\') {
            if (p + 1 < e) p++;
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (braces == 0) {
            if (c == '[') {
                open.push_back({(int32_t)(p - ends->base), quoted, brace_chars});
            } else if (c == ']') {
                if (open.empty()) return;  // the outer command's own end
                Open o = open.back();
                open.pop_back();
                if (!o.in_quote || o.braces_at == brace_chars)
                    ends->ends[(size_t)o.at] = (int32_t)(p - ends->base) + 1;
            }
        }
        if (c == '{' || c == '}') {
            brace_chars++;
            if (!quoted) {
                if (c == '{') braces++;
                else if (braces > 0) braces--;
            }
        }
    }
    // Not closed before the end: the same holds for a scan with that end.
    for (const Open& o : open)
        if (!o.in_quote || o.braces_at == brace_chars) ends->ends[(size_t)o.at] = -(int32_t)(e - ends->base) - 1;
}

// Notes the ends of the braced texts nested in the one whose text runs from
// start to e (its closing "}" or the end), walking it as oxlinScanBraced
// does. An inner text's own scan starts at its "{" outside quotes; the walk
// agrees with it from every "{" it counts, met outside quotes.
static void note_inner_brace_ends(OxlinBracketEnds* ends, const char* start, const char* e) {
    if (ends->ends.empty()) ends->ends.assign((size_t)ends->length, 0);
    std::vector<int32_t> open;  // offsets of the "{" not closed yet
    bool quoted = false;
    for (const char* p = start; p < e; p++) {
        char c = *p;
        if (c == '\\') {
            if (p + 1 < e) p++;
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '{') {
                open.push_back((int32_t)(p - ends->base));
            } else if (c == '}') {
                if (open.empty()) return;  // the outer text's own end
                ends->ends[(size_t)open.back()] = (int32_t)(p - ends->base) + 1;
                open.pop_back();
            }
        }
    }
    // Not closed before the end: the same holds for a scan with that end.
    for (int32_t at : open) ends->ends[(size_t)at] = -(int32_t)(e - ends->base) - 1;
}

// At an opening "{" where a word may begin: a braced text, or "{*}".
static int oxlinScanBraced(OxlinTokenizer* t, const char* e) {
    const char* p = t->p;
    if (e - p >= 3 && p[1] == '*' && p[2] == '}') {
        if (e - p >= 4 && (p[3] == ' ' || p[3] == '\t')) return parse_error(t, p);
        return token(t, PT_EXPAND, p + 3, p + 3, p + 3, e);
    }
    const char* start = ++p;
    const char* close = nullptr;
    if (known_end(t->ends, t->p, e, &close))
        return close < e ? token(t, PT_STR, start, close, close + 1, e) : token(t, PT_STR, start, e, e, e);
    int depth = 1, deepest = 1;
    bool quoted = false;
    while (p < e) {
        char c = *p;
        if (c == '\\') {
            p += p + 1 < e ? 2 : 1;  // the escaped character counts for nothing
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (c == '{') {
                if (++depth > deepest) deepest = depth;
            } else if (c == '}' && --depth == 0) {
                if (deepest >= k_deep_nesting && t->ends) note_inner_brace_ends(t->ends, start, p);
                return token(t, PT_STR, start, p, p + 1, e);
            }
        }
        p++;
    }
    if (p > e) p = e;
    if (deepest >= k_deep_nesting && t->ends) note_inner_brace_ends(t->ends, start, p);
    return token(t, PT_STR, start, e, e, e);  // unclosed: runs to the end
}

// At "[": the text up to the matching "]".
static int oxlinScanCommand(OxlinTokenizer* t, const char* e) {
    const char* p = t->p + 1;
    const char* start = p;
    const char* close = nullptr;
    if (known_end(t->ends, t->p, e, &close))
        return close < e ? token(t, PT_CMD, start, close, close + 1, e) : token(t, PT_CMD, start, e, e, e);
    int brackets = 1, braces = 0, deepest = 1;
    bool quoted = false;
    while (p < e) {
        char c = *p;
        if (c == '\\') {
            p += p + 1 < e ? 2 : 1;
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else {
            if (braces == 0) {
                if (c == '[') {
                    if (++brackets > deepest) deepest = brackets;
                } else if (c == ']' && --brackets == 0) {
                    break;
                }
            }
            if (!quoted) {
                if (c == '{')
                    braces++;
                else if (c == '}' && braces > 0)
                    braces--;
            }
        }
        p++;
    }
    if (p > e) p = e;
    if (deepest >= k_deep_nesting && t->ends) note_inner_ends(t->ends, start, p);
    return p < e ? token(t, PT_CMD, start, p, p + 1, e) : token(t, PT_CMD, start, e, e, e);
}

// At "$": a variable reference with an optional subscript, or a lone "$".
static int oxlinScanVariable(OxlinTokenizer* t, const char* e) {
    const char* dollar = t->p;
    const char* start = dollar + 1;
    const char* p = start;
    while (p < e && *p == '$') p++;  // further dollars stay in the token
    if (p < e && (*p == '(' || *p == ')')) return parse_error(t, dollar);
    const char* name = p;
    if (e - p >= 2 && p[0] == ':' && p[1] == ':') p += 2;
    int depth = 0;
    while (p < e) {
        char c = *p;
        if (c == '{') {
            depth++;
        } else if (depth > 0) {
            if (c == '}' && --depth == 0) {
                p++;
                break;
            }
        } else if (is_name_char(c)) {
            // taken
        } else if (c == ':' && p + 1 < e && p[1] == ':' && !(p + 2 < e && p[2] == ':')) {
            p++;
        } else {
            break;
        }
        p++;
    }
    if (depth > 0) return parse_error(t, dollar);
    if (p == name) return token(t, PT_STR, dollar, dollar + 1, dollar + 1, e);
    token(t, PT_VAR, start, p, p, e);
    if (p < e && *p == '(') {
        // The matching ")", nested parentheses counted.
        int open = 0;
        for (const char* q = p; q < e; q++) {
            if (*q == '(') {
                open++;
            } else if (*q == ')' && --open <= 0) {
                t->has_subscript = 1;
                t->sub_start = p + 1;
                t->sub_end = q;
                t->sub_len = (int32_t)(q - (p + 1));
                t->p = q + 1;
                t->remaining = (int32_t)(e - t->p);
                break;
            }
        }
    }
    return 0;
}

void oxlinTokenInit(OxlinTokenizer* t, const char* text) {
    oxlinTokenInitRange(t, text, text ? (int32_t)strlen(text) : 0, nullptr);
}

void oxlinTokenInitRange(OxlinTokenizer* t, const char* text, int32_t length, OxlinBracketEnds* ends) {
    t->text = text;
    t->p = text;
    t->remaining = text ? length : 0;
    t->ends = ends;
    t->start = text;
    t->end = text;
    t->type = PT_EOL;
    t->in_quote = 0;
    t->has_subscript = 0;
    t->sub_start = nullptr;
    t->sub_end = nullptr;
    t->sub_len = 0;
}

int oxlinNextToken(OxlinTokenizer* t) {
    t->has_subscript = 0;
    t->sub_start = nullptr;
    t->sub_end = nullptr;
    t->sub_len = 0;
    if (!t->p) {
        t->type = PT_EOF;
        t->start = t->end;
        return 0;
    }
    const char* e = t->p + t->remaining;
    while (t->p < e) {
        switch (*t->p) {
        case ' ': case '\t': case '\r':
            return t->in_quote ? oxlinScanWord(t, e) : scan_separator(t, e);
        case '\n': case ';':
            return t->in_quote ? oxlinScanWord(t, e) : oxlinScanLineEnd(t, e);
        case '#':
            if (t->type != PT_EOL) return oxlinScanWord(t, e);
            // A comment runs to the line end, which then ends the command.
            while (t->p < e && *t->p != '\n') t->p++;
            t->remaining = (int32_t)(e - t->p);
            continue;
        case '$':
            return oxlinScanVariable(t, e);
        case '[':
            return oxlinScanCommand(t, e);
        default:
            return oxlinScanWord(t, e);
        }
    }
    // The text ends with a command end; every call after it gives the end.
    token(t, PT_EOL, e, e, e, e);
    t->p = nullptr;
    t->remaining = 0;
    return 0;
}
