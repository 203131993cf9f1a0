// Values spliced into a command text as literal words: whatever a value
// holds, it arrives as one word and nothing in it runs.
#include <cstring>
#include <string>

#include "interp/listtext.h"

namespace {

// Characters that make a bare word something else: word and command ends,
// groupings, substitutions and backslashes.
bool needs_quoting(const char* text) {
    if (!*text || *text == '#') return true;  // empty, or a comment where a command begins
    return strpbrk(text, " \t\r\n;{}[]$\"\\") != nullptr;
}

// Whether a pair of braces around the text gives back the text itself: the
// braced scanner, started inside the opening brace, must reach the closing
// one at depth 0 and nowhere before (backslash pairs and quoted braces count
// as the scanner counts them).
bool braces_hold(const char* text) {
    int depth = 1;
    bool quoted = false;
    for (const char* p = text; *p; p++) {
        if (*p == '\\') {
            if (!p[1]) return false;  // it would take the closing brace
            p++;
            continue;
        }
        if (*p == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            if (*p == '{') depth++;
            else if (*p == '}' && --depth == 0) return false;
        }
    }
    return depth == 1 && !quoted;
}

// Characters a backslash protects inside double quotes.
bool quoted_escape(char c) {
    switch (c) {
    case '$': case '"': case '{': case '}': case '[': case '(': case ')': case ']': case '\\': case ' ':
        return true;
    default:
        return false;
    }
}

}  // namespace

void oxlinAppendLiteralWord(std::string& out, const char* text) {
    if (!text) text = "";
    if (!needs_quoting(text)) {
        out += text;
        return;
    }
    if (braces_hold(text)) {
        out += '{';
        out += text;
        out += '}';
        return;
    }
    // A quoted word: a backslash before each "$", "[" and double quote, and
    // before a last backslash, which would take the closing quote; backslash
    // pairs stay as they are.
    out += '"';
    for (const char* p = text; *p; p++) {
        if (*p == '\\') {
            out += '\\';
            if (!p[1]) out += '\\';
            else if (quoted_escape(p[1])) out += *++p;
            continue;
        }
        if (*p == '$' || *p == '[' || *p == '"') out += '\\';
        out += *p;
    }
    out += '"';
}
